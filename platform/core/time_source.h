#pragma once
// A millisecond clock for animation: steady, wrapping at 2^32 ms.
#include <chrono>
#include <cstdint>

namespace quillery::platform {

inline std::uint32_t MillisecondClock() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace quillery::platform

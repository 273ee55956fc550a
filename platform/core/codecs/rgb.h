#pragma once
// An opaque colour as the colour-key masks and the transparency scans name it.
#include <cstdint>

namespace quillery::platform {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

}  // namespace quillery::platform

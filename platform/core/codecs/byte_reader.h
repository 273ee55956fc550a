#pragma once
// Bounds checks and little- and big-endian integer reads over outside data.
// Every read must be preceded by a Has() check covering it.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quillery::platform::bytes {

// True when `count` bytes starting at `at` lie inside the data (no overflow).
inline bool Has(std::string_view data, std::size_t at, std::size_t count) {
    return at <= data.size() && count <= data.size() - at;
}

inline std::uint32_t U8(std::string_view data, std::size_t at) {
    return static_cast<unsigned char>(data[at]);
}

inline std::uint32_t Le16(std::string_view data, std::size_t at) {
    return U8(data, at) | U8(data, at + 1) << 8;
}

inline std::uint32_t Le32(std::string_view data, std::size_t at) {
    return Le16(data, at) | Le16(data, at + 2) << 16;
}

inline std::uint32_t Be32(std::string_view data, std::size_t at) {
    return U8(data, at) << 24 | U8(data, at + 1) << 16 | U8(data, at + 2) << 8 | U8(data, at + 3);
}

inline const unsigned char* Data(std::string_view data) {
    return reinterpret_cast<const unsigned char*>(data.data());
}

}  // namespace quillery::platform::bytes

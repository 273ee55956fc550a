#pragma once
// Text kept one byte a character, with the few characters beyond Latin-1
// listed aside: each of them stands in the bytes as kWideMarker, and the
// list gives its index and code point.  Measuring takes a paragraph's text
// in this form as it is kept, without widening it to code points first.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace quillery::platform {

inline constexpr unsigned char kWideMarker = 1;

struct SparseText {
    using Wide = std::pair<std::uint32_t, char32_t>;  // index, code point

    std::string_view bytes;
    std::span<const Wide> wide;  // the listed characters among `bytes`, in order
    std::uint32_t base = 0;      // the index the list gives bytes[0]

    std::size_t size() const { return bytes.size(); }
};

}  // namespace quillery::platform

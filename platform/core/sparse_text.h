#pragma once
// Text kept one byte a character, with the few characters beyond Latin-1
// listed aside: each of them stands in the bytes as kWideMarker, and the
// list gives their code points in order, the k-th marker byte standing for
// the k-th of them.  Measuring takes a paragraph's text in this form as it
// is kept, without widening it to code points first.
#include <cstddef>
#include <span>
#include <string_view>

namespace quillery::platform {

inline constexpr unsigned char kWideMarker = 1;

struct SparseText {
    std::string_view bytes;
    std::span<const char32_t> wide;  // one code point for each marker byte of `bytes`, in order

    std::size_t size() const { return bytes.size(); }
};

}  // namespace quillery::platform

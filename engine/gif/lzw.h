#pragma once
// The variable-length-code LZW of GIF89a: codes of 2 to 12 bits, least
// significant bit first, a clear code and an end code after the roots, at
// most 4096 table entries.  The code width starts one bit above the minimum
// code size and grows by one whenever the next free entry reaches 2^width.
#include <cstddef>
#include <cstdint>
#include <span>

namespace quillery::gif {

// Pixel indices are bytes, so the roots of a usable code stream fit in one:
// minimum code sizes 1 to 8.  Anything else is refused before decoding.
constexpr int kMinLzwCodeSize = 1;
constexpr int kMaxLzwCodeSize = 8;
constexpr bool LzwCodeSizeAllowed(int size) { return size >= kMinLzwCodeSize && size <= kMaxLzwCodeSize; }

// Decodes the code stream `codes` (the frame's sub-blocks joined) into `out`
// and answers how many indices were written.  Decoding stops when `out` is
// full, at the end code, when the codes run out, or at a code the table
// cannot give (beyond the next free entry, or a first code after a clear
// that is no root): the indices before it stay.  Precondition:
// LzwCodeSizeAllowed(minCodeSize).
std::size_t DecodeLzw(std::span<const std::uint8_t> codes, int minCodeSize, std::span<std::uint8_t> out);

}  // namespace quillery::gif

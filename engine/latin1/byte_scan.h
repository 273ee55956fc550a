#pragma once
// Looking at text eight bytes at a time: counting the bytes of one value,
// and finding where a stretch of plain ASCII ends.  Text is mostly ASCII
// with a few bytes that matter, so a word of eight costs about what one byte
// would, and no branch depends on where in the word they fall.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quillery {

inline constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
inline constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7FULL;

// Eight bytes from `at`, the first of them in the lowest bits.
inline std::uint64_t LoadEight(const char* at) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, at, sizeof eight);
    if constexpr (std::endian::native == std::endian::big) eight = __builtin_bswap64(eight);
    return eight;
}

// The high bit of each byte of `eight` that equals `value`, and no other.
inline std::uint64_t BytesEqual(std::uint64_t eight, unsigned char value) {
    const std::uint64_t differences = eight ^ (kEachByte * value);  // a zero byte where one matches
    const std::uint64_t nonZero = ((differences & kLowBits) + kLowBits) | differences;
    return ~nonZero & kHighBits;
}

// The index (0 to 7) of the first byte flagged in `highBits`, 8 when none
// is, without a branch on which.
inline std::size_t FirstFlaggedByte(std::uint64_t highBits) {
    constexpr std::uint64_t kLastBit = std::uint64_t{1} << 63;  // byte 7's flag: counting stops there
    return static_cast<std::size_t>(std::countr_zero(highBits | kLastBit)) / 8 + (highBits == 0 ? 1 : 0);
}

// One bit a byte, bit k for byte k, from flags in the high bit of each.
inline std::uint64_t ByteMask(std::uint64_t highBits) {
    constexpr std::uint64_t kGather = 0x0102040810204080ULL;  // byte k's low bit to bit 56 + k
    return ((highBits >> 7) * kGather) >> 56;
}

// Runs of plain bytes between the few that need more than copying are
// copied this many bytes at a time, reaching past the run's end: most runs
// take one copy and no branch on their length.
inline constexpr std::size_t kRunCopy = 32;

// Copies `count` bytes, and kRunCopy whatever the count (both sides have
// room for that).
inline void CopyRun(const char* from, char* to, std::size_t count) {
    std::memcpy(to, from, kRunCopy);
    if (count > kRunCopy) std::memcpy(to, from, count);
}

// How many bytes of `bytes` equal `value`.
inline std::size_t CountBytes(std::string_view bytes, unsigned char value) {
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t count = 0;
    std::size_t i = 0;
    while (i + 8 <= size) {
        // Up to 31 words add into the byte lanes of one sum, so that their
        // total (at most 248) still fits the top byte of the product below.
        std::uint64_t lanes = 0;
        for (int words = 0; words < 31 && i + 8 <= size; ++words, i += 8) {
            lanes += BytesEqual(LoadEight(data + i), value) >> 7;
        }
        count += static_cast<std::size_t>((lanes * kEachByte) >> 56);
    }
    if (i == size) return count;
    if (size >= 8) {
        // The last eight bytes, of which the first 8 - (size - i) were
        // counted already: their flags are shifted out.
        const std::uint64_t flags = BytesEqual(LoadEight(data + size - 8), value) >> (8 * (8 - (size - i)));
        return count + static_cast<std::size_t>(((flags >> 7) * kEachByte) >> 56);
    }
    for (; i < size; ++i) count += static_cast<unsigned char>(data[i]) == value ? 1 : 0;
    return count;
}

}  // namespace quillery

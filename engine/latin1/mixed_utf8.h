#pragma once
// Decoding UTF-8 into engine text as NarrowText keeps it: one byte a
// character, a character beyond Latin-1 (or the byte kWideByte itself)
// stored as kWideByte with its code point listed aside.
//
// Text mixing scripts changes from one to another every few characters, so
// the decoder must not branch on what a character is, and the place of the
// next character must not wait for reading the last one.  A chunk of 64
// bytes is classed into plain, lead and continuation bytes by word
// arithmetic, one 64-bit mask each; the characters that start in its first
// 56 bytes are then taken from the masks: where each starts, how long it
// is and where it goes out come from bit counts, only its value is read
// from memory, and the plain runs between them are copied 32 bytes at a
// time.  A chunk that is not plainly well-formed (or holds kWideByte) is
// read a character at a time by DecodeUtf8At, which also gives every broken
// sequence its U+FFFD; on well-formed text both read the same characters.
// The last bytes of a text are read from a padded copy.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/latin1/byte_scan.h"
#include "engine/latin1/utf8.h"
#include "engine/latin1/wide_list.h"

namespace quillery {

struct MixedDecoded {
    std::size_t characters = 0;  // bytes written to `out`
    std::size_t wide = 0;        // code points listed in `wide`
};

namespace mixed_utf8 {

// Stores `c` at out[at] as NarrowText keeps it and lists it in `wide` at
// `listed` when it is wide; returns 1 when it listed it.
inline std::size_t StoreCharacter(char32_t c, char* out, std::size_t at, char32_t* wide, std::size_t listed) {
    // c is below 2^31: a difference has its top bit set exactly when c is
    // past 255, or is kWideByte.
    const std::uint32_t isWide = ((0xFFu - c) >> 31) | (((c ^ static_cast<std::uint32_t>(kWideByte)) - 1) >> 31);
    const std::uint32_t wideMask = 0u - isWide;
    out[at] = static_cast<char>((c & ~wideMask & 0xFFu) | (static_cast<std::uint32_t>(kWideByte) & wideMask));
    wide[listed] = c;
    return isWide;
}

// The high bit of each byte of `eight` that is not kept as it is: beyond
// ASCII, or kWideByte (a character of its own, stored wide).
inline std::uint64_t NotKeptBytes(std::uint64_t eight) {
    return (eight & kHighBits) | BytesEqual(eight, static_cast<unsigned char>(kWideByte));
}

// Characters from utf8[i] one at a time, until one ends at or past `stop`
// (or the text does); returns where the next begins.
inline std::size_t DecodeEachCharacter(std::string_view utf8, std::size_t i, std::size_t stop, char* out,
                                       char32_t* wide, MixedDecoded& done) {
    const char* const in = utf8.data();
    const std::size_t size = utf8.size();
    while (i < stop) {
        if (i + 8 <= size) {
            // All eight go out (there is room: never more characters than
            // bytes), and as many as are plain are kept.
            const std::uint64_t eight = LoadEight(in + i);
            const std::uint64_t special = NotKeptBytes(eight);
            std::memcpy(out + done.characters, in + i, 8);
            const std::size_t plain = FirstFlaggedByte(special);
            i += plain;
            done.characters += plain;
            if (i >= stop) break;
        }
        char32_t c = 0;
        i += DecodeUtf8At(utf8, i, c);  // kWideByte reads as itself, and is listed
        done.wide += StoreCharacter(c, out, done.characters++, wide, done.wide);
    }
    return i;
}

// The smallest code point a sequence of each length may hold (longer forms
// are broken, as are lengths past four).
inline constexpr std::uint32_t kLeast[9] = {0, 0, 0x80, 0x800, 0x10000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};

// Characters are taken from chunks of this many bytes: the leads in a
// chunk are one 64-bit mask.
inline constexpr std::size_t kChunk = 64;
// Characters that start in the first kChunkStarts bytes of a chunk are
// decoded with it: the mask then holds every continuation byte they have.
inline constexpr std::size_t kChunkStarts = 56;

// Decodes the characters that start in the kChunkStarts bytes from in[0]
// (kBlockReach bytes from there are readable, and `out` has room for as
// many bytes from done.characters).  Returns the bytes taken (at least
// kChunkStarts: a character may end past them), with `done` moved on; 0,
// with `done` as it was, when the chunk is not plainly well-formed.
inline std::size_t DecodeBlock(const char* in, char* out, char32_t* wide, MixedDecoded& done) {
    // Continuation bytes are 10xxxxxx, leads 11xxxxxx.
    std::uint64_t continuations = 0;
    std::uint64_t leads = 0;
    std::uint64_t markers = 0;
    for (std::size_t word = 0; word < kChunk / 8; ++word) {
        const std::uint64_t eight = LoadEight(in + 8 * word);
        continuations |= ByteMask(eight & ~(eight << 1) & kHighBits) << (8 * word);
        leads |= ByteMask(eight & (eight << 1) & kHighBits) << (8 * word);
        markers |= ByteMask(BytesEqual(eight, static_cast<unsigned char>(kWideByte))) << (8 * word);
    }
    constexpr std::uint64_t kStarts = (std::uint64_t{1} << kChunkStarts) - 1;
    if ((markers & kStarts) != 0) return 0;
    leads &= kStarts;
    std::size_t to = done.characters;
    std::size_t listed = done.wide;
    std::size_t run = 0;         // where the plain bytes before the next lead start
    std::uint64_t claimed = 0;  // the continuation bytes of the leads so far
    while (leads != 0) {
        const auto at = static_cast<std::size_t>(std::countr_zero(leads));
        leads &= leads - 1;
        CopyRun(in + run, out + to, at - run);
        to += at - run;
        const auto length = static_cast<std::size_t>(std::countl_one(static_cast<unsigned char>(in[at])));
        const std::uint64_t needed = ((std::uint64_t{1} << (length - 1)) - 1) << (at + 1);
        std::uint32_t bytes = 0;
        std::memcpy(&bytes, in + at, sizeof bytes);
        if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap32(bytes);
        const std::uint32_t all = (bytes & (0x7Fu >> length)) << 18 | (bytes >> 8 & 0x3Fu) << 12 |
                                  (bytes >> 16 & 0x3Fu) << 6 | (bytes >> 24 & 0x3Fu);
        const std::uint32_t c = length <= 4 ? all >> (6 * (4 - length)) : 0;
        // Leads C0, C1 and F5 to FF read as too small or too large; the
        // careful reading gives them and overlong forms their U+FFFD.
        if ((continuations & needed) != needed || c < kLeast[length] || c > 0x10FFFF) return 0;
        listed += StoreCharacter(c, out, to++, wide, listed);
        claimed |= needed;
        run = at + length;
    }
    const std::size_t end = std::max(run, kChunkStarts);
    CopyRun(in + run, out + to, end - run);
    to += end - run;
    // A continuation byte no lead claimed is broken too.
    if ((continuations & ((std::uint64_t{1} << end) - 1)) != claimed) return 0;
    done.characters = to;
    done.wide = listed;
    return end;
}

// A chunk reads kChunk bytes, and copies kRunCopy bytes from up to three
// bytes past its starts.
inline constexpr std::size_t kBlockReach = std::max(kChunk, kChunkStarts + 3 + kRunCopy);

// The last bytes of `utf8`, from utf8[i] (fewer than kBlockReach): blocks
// would read past them, so they are read from a copy followed by plain
// bytes, into a buffer of their own.  A character cut by the end meets no
// continuation byte there, and is read a character at a time.
inline void DecodeLastBytes(std::string_view utf8, std::size_t i, char* out, char32_t* wide, MixedDecoded& done) {
    const std::size_t left = utf8.size() - i;
    char padded[2 * kBlockReach] = {};
    std::memcpy(padded, utf8.data() + i, left);
    char decoded[2 * kBlockReach];
    MixedDecoded here{0, done.wide};
    std::size_t at = 0;
    while (at < left) {
        const std::size_t taken = DecodeBlock(padded + at, decoded, wide, here);
        if (taken == 0) break;
        at += taken;
    }
    const std::size_t past = at > left ? at - left : 0;  // plain bytes after the text, one character each
    std::memcpy(out + done.characters, decoded, here.characters - past);
    done.characters += here.characters - past;
    done.wide = here.wide;
    if (at < left) DecodeEachCharacter(utf8, i + at, utf8.size(), out, wide, done);
}

}  // namespace mixed_utf8

// Decodes `utf8` into `out` (room for as many bytes as `utf8` has) and lists
// its wide characters in `wide` (room for one more than `utf8` has bytes).
inline MixedDecoded DecodeMixedUtf8(std::string_view utf8, char* out, char32_t* wide) {
    using mixed_utf8::kBlockReach;
    MixedDecoded done;
    std::size_t i = 0;
    while (i + kBlockReach <= utf8.size()) {
        const std::size_t taken = mixed_utf8::DecodeBlock(utf8.data() + i, out, wide, done);
        // A block that is not plainly well-formed is read a character at a
        // time, and the blocks go on after it.
        i = taken != 0 ? i + taken : mixed_utf8::DecodeEachCharacter(utf8, i, i + mixed_utf8::kChunkStarts, out, wide, done);
    }
    if (i < utf8.size()) mixed_utf8::DecodeLastBytes(utf8, i, out, wide, done);
    return done;
}

}  // namespace quillery

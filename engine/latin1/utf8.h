#pragma once
// Text reaches the engine as UTF-8 (the reader turns every page into it)
// and leaves it as UTF-8 (the clipboard, `--dump-text`, test messages).
// These are the one encoder and decoder they share.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace quillery {

// Writes `c` as UTF-8 and returns the bytes it takes; a value past
// U+10FFFF or a surrogate is written as U+FFFD.  All four bytes of `out`
// are written, and the length picks which form: text mixing scripts changes
// length from one character to the next, and a branch on it would mispredict.
inline std::size_t EncodeUtf8(char32_t c, char (&out)[4]) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    // c is below 2^31, so a difference from a bound has its top bit set
    // exactly when c is past it.
    const std::uint32_t past7F = (0x7Fu - c) >> 31;
    const std::uint32_t length = 1 + past7F + ((0x7FFu - c) >> 31) + ((0xFFFFu - c) >> 31);
    // The character's 6-bit groups, the highest in the lowest byte; the
    // groups a shorter form has no room for are shifted out, and the marks
    // of lead and continuation bytes put on.
    const std::uint32_t groups =
        (c >> 18) | ((c >> 12) & 0x3Fu) << 8 | ((c >> 6) & 0x3Fu) << 16 | (c & 0x3Fu) << 24;
    static constexpr std::uint32_t kMarks[5] = {0, 0, 0x80C0, 0x8080E0, 0x808080F0};
    const std::uint32_t multiByte = (groups >> (32 - 8 * length)) | kMarks[length];
    const std::uint32_t ascii = 0u - (past7F ^ 1);  // all ones for ASCII
    std::uint32_t bytes = (c & ascii) | (multiByte & ~ascii);
    if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap32(bytes);
    std::memcpy(out, &bytes, sizeof bytes);  // the first byte lowest
    return length;
}

// Appends `c` as UTF-8 (as EncodeUtf8 writes it).
inline void AppendUtf8(std::string& out, char32_t c) {
    char bytes[4];
    out.append(bytes, EncodeUtf8(c, bytes));
}

// The end of the run of ASCII bytes that starts at utf8[from]: eight bytes
// are tested at a time, as text is mostly ASCII.
inline std::size_t AsciiRunEnd(std::string_view utf8, std::size_t from) {
    std::size_t i = from;
    for (; i + 8 <= utf8.size(); i += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, utf8.data() + i, sizeof eight);
        if ((eight & 0x8080808080808080ULL) != 0) break;
    }
    while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80) ++i;
    return i;
}

// The length of the sequence a UTF-8 lead byte starts; 0 for a byte that
// starts none.
inline std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The character that starts at utf8[i], ASCII or not, as DecodeUtf8At reads
// it: the sequences the quick reading there leaves.
inline std::size_t DecodeUtf8Sequence(std::string_view utf8, std::size_t i, char32_t& c) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    const std::size_t length = Utf8SequenceLength(lead);
    bool valid = length > 1 && i + length <= utf8.size();
    c = lead & (0x7Fu >> length);
    for (std::size_t k = 1; valid && k < length; ++k) {
        const auto byte = static_cast<unsigned char>(utf8[i + k]);
        valid = (byte & 0xC0) == 0x80;
        c = (c << 6) | (byte & 0x3Fu);
    }
    if (valid) return length;
    c = 0xFFFD;
    return 1;
}

// How the quick reading in DecodeUtf8At takes a sequence of a given length
// (0: it does not): which bits of the first three bytes (lowest first) must
// be which, and where the bits of the character are in them.
struct QuickUtf8Form {
    std::uint32_t check;
    std::uint32_t expect;
    std::uint32_t leadBits;
    std::uint32_t leadShift;
    std::uint32_t secondBits;
    std::uint32_t secondShift;
    std::uint32_t thirdBits;
};
inline constexpr QuickUtf8Form kQuickUtf8Forms[4] = {
    {0, 1, 0, 0, 0, 0, 0},                         // never matches
    {0, 0, 0x7F, 0, 0, 0, 0},                      // ASCII
    {0xC000, 0x8000, 0x1F, 6, 0x3F, 0, 0},         // two bytes
    {0xC0C000, 0x808000, 0x0F, 12, 0x3F, 6, 0x3F}, // three
};
// The length of the sequence a lead byte starts, for the leads the quick
// reading takes: ASCII, and the two- and three-byte sequences of other
// scripts.  0 for the rest.
inline constexpr auto kQuickUtf8Lengths = [] {
    std::array<std::uint8_t, 256> lengths{};
    for (unsigned lead = 0; lead < 256; ++lead) {
        lengths[lead] = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : 0;
    }
    return lengths;
}();

// Decodes the character that starts at utf8[i] into `c` and returns the
// bytes it takes.  A byte that starts no complete sequence is taken alone,
// as U+FFFD.  ASCII and the two- and three-byte sequences of other scripts
// are read by tables, without a branch on which they are: text mixing
// scripts changes from one to another at every turn.
inline std::size_t DecodeUtf8At(std::string_view utf8, std::size_t i, char32_t& c) {
    if (i + 3 <= utf8.size()) {
        const std::uint32_t lead = static_cast<unsigned char>(utf8[i]);
        const std::uint32_t second = static_cast<unsigned char>(utf8[i + 1]);
        const std::uint32_t third = static_cast<unsigned char>(utf8[i + 2]);
        const std::uint32_t length = kQuickUtf8Lengths[lead];
        const QuickUtf8Form& form = kQuickUtf8Forms[length];
        if (((lead | second << 8 | third << 16) & form.check) == form.expect) {
            c = (lead & form.leadBits) << form.leadShift | (second & form.secondBits) << form.secondShift |
                (third & form.thirdBits);
            return length;
        }
    }
    return DecodeUtf8Sequence(utf8, i, c);
}

// Replaces `out` with the characters of `utf8`.  Text from the reader is
// valid UTF-8; a byte that is not is taken as U+FFFD.
inline void AssignUtf8Text(std::u32string& out, std::string_view utf8) {
    out.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        char32_t c = 0;
        i += DecodeUtf8At(utf8, i, c);
        out.push_back(c);
    }
}

inline std::u32string Utf8Text(std::string_view utf8) {
    std::u32string text;
    AssignUtf8Text(text, utf8);
    return text;
}

// The length of the longest start of `utf8` that ends on a character
// boundary: all of it, unless its last character is cut off.
inline std::size_t CompleteUtf8Length(std::string_view utf8) {
    for (std::size_t back = 1; back <= 4 && back <= utf8.size(); ++back) {
        const auto byte = static_cast<unsigned char>(utf8[utf8.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t length = Utf8SequenceLength(byte);
        return length > back ? utf8.size() - back : utf8.size();
    }
    return utf8.size();
}

// The number of bytes the first `characters` characters of `utf8` take.
inline std::size_t Utf8Prefix(std::string_view utf8, std::size_t characters) {
    std::size_t i = 0;
    for (; i < utf8.size() && characters > 0; --characters) {
        ++i;
        while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

inline std::string Utf8Of(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) AppendUtf8(out, c);
    return out;
}

}  // namespace quillery

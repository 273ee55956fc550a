#pragma once
// Text reaches the engine as UTF-8 (the reader turns every page into it)
// and leaves it as UTF-8 (the clipboard, `--dump-text`, test messages).
// These are the one encoder and decoder they share.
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
    const auto continuation = [c](int shift) { return 0x80u | ((c >> shift) & 0x3Fu); };
    const std::uint32_t one = c;
    const std::uint32_t two = (0xC0u | (c >> 6)) | continuation(0) << 8;
    const std::uint32_t three = (0xE0u | (c >> 12)) | continuation(6) << 8 | continuation(0) << 16;
    const std::uint32_t four =
        (0xF0u | (c >> 18)) | continuation(12) << 8 | continuation(6) << 16 | continuation(0) << 24;
    const std::uint32_t bytes = c < 0x80 ? one : c < 0x800 ? two : c < 0x10000 ? three : four;
    for (std::size_t k = 0; k < 4; ++k) out[k] = static_cast<char>(static_cast<unsigned char>(bytes >> (8 * k)));
    return 1 + std::size_t{c >= 0x80} + std::size_t{c >= 0x800} + std::size_t{c >= 0x10000};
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

// Decodes the character that starts at utf8[i] (not ASCII) into `c` and
// returns the bytes it takes.  A byte that starts no complete sequence is
// taken alone, as U+FFFD.  The two- and three-byte sequences of other
// scripts are read without a branch on which they are.
inline std::size_t DecodeUtf8At(std::string_view utf8, std::size_t i, char32_t& c) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (i + 3 <= utf8.size() && lead >= 0xC2 && lead <= 0xEF) {
        const auto second = static_cast<unsigned char>(utf8[i + 1]);
        const auto third = static_cast<unsigned char>(utf8[i + 2]);
        const bool three = lead >= 0xE0;
        if (((second & 0xC0) == 0x80) & (!three | ((third & 0xC0) == 0x80))) {
            const char32_t ofTwo = (lead & 0x1Fu) << 6 | (second & 0x3Fu);
            const char32_t ofThree = (lead & 0x0Fu) << 12 | (second & 0x3Fu) << 6 | (third & 0x3Fu);
            c = three ? ofThree : ofTwo;
            return three ? 3 : 2;
        }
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

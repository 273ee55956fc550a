// Choosing a page's encoding and decoding its bytes.
#include "engine/readhtml/page_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/latin1/utf8.h"
#include "engine/readhtml/utf8_check.h"

namespace quillery {
namespace {

// Windows-1252's characters for 0x80-0x9F (0 where the code page has none).
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Lowers ASCII letters only; bytes from 0x80 up pass through unchanged, so the result is the same
// whatever the page's encoding and never depends on the locale.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Trims blanks at both ends before lowering, so " UTF-8 " and "utf-8" give the same label.
std::string LowerTrimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
    return lower;
}

// The attributes of one tag, read loosely: name, optional '=' and a value
// in quotes or up to a blank or '>'.
struct TagAttributes {
    // Each field keeps the last value seen for its attribute name. An attribute written without
    // '=' sets its field to empty.
    std::string charset;
    std::string httpEquiv;
    std::string content;
};

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at;
}

// Reads one value starting at `at` and leaves `at` just past it. A quoted value with no closing
// quote runs to the end of the text. An unquoted value stops at a blank or '>', so in
// charset=utf-8> the value is "utf-8".
std::string_view ReadValue(std::string_view text, std::size_t& at) {
    if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
        const char quote = text[at++];
        const std::size_t end = std::min(text.find(quote, at), text.size());
        const std::string_view value = text.substr(at, end - at);
        at = std::min(end + 1, text.size());
        return value;
    }
    const std::size_t start = at;
    while (at < text.size() && !IsBlank(text[at]) && text[at] != '>') ++at;
    return text.substr(start, at - start);
}

// Reads the attributes from `at` (just past "<meta") to the tag's '>'.
TagAttributes ReadMetaAttributes(std::string_view text, std::size_t at) {
    // Reads one attribute per pass until '>' or the end of the text. A tag cut off by the end of
    // the window still gives back the attributes read so far.
    TagAttributes tag;
    for (;;) {
        at = SkipBlanks(text, at);
        if (at >= text.size() || text[at] == '>') return tag;
        const std::size_t nameStart = at;
        while (at < text.size() && !IsBlank(text[at]) && text[at] != '=' && text[at] != '>') ++at;
        // Names are compared lowercased, so CHARSET and Http-Equiv count. Values are kept as
        // written and lowered later.
        const std::string name = LowerTrimmed(text.substr(nameStart, at - nameStart));
        at = SkipBlanks(text, at);
        std::string_view value;
        if (at < text.size() && text[at] == '=') {
            at = SkipBlanks(text, at + 1);
            value = ReadValue(text, at);
        }
        if (name == "charset") tag.charset = value;
        if (name == "http-equiv") tag.httpEquiv = value;
        if (name == "content") tag.content = value;
        if (name.empty() && at < text.size()) ++at;  // a stray '=' or quote
    }
}

// The label after "charset=" in a Content-Type value, or empty.
std::string_view CharsetInContent(std::string_view content) {
    // The key is found in a lowered copy, but everything after it is read from the original
    // `content`. For "text/html; charset=utf-8" the label is "utf-8".
    const std::string lower = LowerTrimmed(content);
    const std::size_t key = lower.find("charset");
    if (key == std::string::npos) return {};
    std::size_t at = SkipBlanks(content, key + 7);
    if (at >= content.size() || content[at] != '=') return {};
    at = SkipBlanks(content, at + 1);
    // One opening quote is skipped. The label then stops at a blank, ';' or either quote, so
    // charset='utf-8' and charset="utf-8" give the same label.
    if (at < content.size() && (content[at] == '"' || content[at] == '\'')) ++at;
    const std::size_t start = at;
    while (at < content.size() && !IsBlank(content[at]) && content[at] != ';' && content[at] != '"' &&
           content[at] != '\'') {
        ++at;
    }
    return content.substr(start, at - start);
}

// A charset attribute wins over http-equiv even when its label is unknown. In that case none is
// returned, and no Content-Type in the same tag is looked at.
std::optional<PageEncoding> EncodingOfMeta(const TagAttributes& tag) {
    if (!tag.charset.empty()) return EncodingFromLabel(tag.charset);
    if (LowerTrimmed(tag.httpEquiv) != "content-type") return std::nullopt;
    const std::string_view label = CharsetInContent(tag.content);
    if (label.empty()) return std::nullopt;
    return EncodingFromLabel(label);
}

// Length of the UTF-8 sequence a lead byte starts (0: not a lead byte) and
// the range its first continuation byte must lie in.
int Utf8SequenceLength(unsigned char lead, unsigned char& lowest, unsigned char& highest) {
    // Continuation bytes default to 0x80-0xBF. The branches below narrow the first continuation
    // byte's range to rule out overlong forms (after E0 and F0) and values out of range (after ED
    // and F4).
    lowest = 0x80;
    highest = 0xBF;
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms. Stray
    // continuation bytes 0x80-0xBF and leads from 0xF5 up all fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (lead == 0xE0) lowest = 0xA0;
        if (lead == 0xED) highest = 0x9F;  // no surrogates
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (lead == 0xF0) lowest = 0x90;
        if (lead == 0xF4) highest = 0x8F;  // nothing past U+10FFFF
        return 4;
    }
    return 0;
}

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The end of the run from bytes[from] of the sequences text in other
// scripts is made of: two bytes, and three whose second byte may be any
// continuation byte.  A word of Greek or CJK is one run.
std::size_t CommonSequencesEnd(std::string_view bytes, std::size_t from) {
    // Takes only leads whose second byte may be any continuation byte. E0, ED and four-byte leads
    // are left for the caller's full range check, so stopping early never accepts a bad sequence.
    std::size_t i = from;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead >= 0xC2 && lead <= 0xDF && i + 1 < bytes.size() && IsContinuation(bytes[i + 1])) {
            i += 2;
        } else if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && i + 2 < bytes.size() &&
                   IsContinuation(bytes[i + 1]) && IsContinuation(bytes[i + 2])) {
            i += 3;
        } else {
            break;
        }
    }
    return i;
}

}  // namespace

// Outside 0x80-0x9F, a byte's meaning is its own code point. A slot holding 0 gives back the byte
// itself rather than nothing.
char32_t Windows1252Character(unsigned char byte) {
    if (byte < 0x80 || byte > 0x9F) return byte;
    const char16_t mapped = kWindows1252High[byte - 0x80u];
    return mapped != 0 ? mapped : byte;
}

// Matching is exact after trimming and lowering: "utf-8" matches, but "utf-8;" gives none. None
// leaves the choice to the caller.
std::optional<PageEncoding> EncodingFromLabel(std::string_view label) {
    const std::string name = LowerTrimmed(label);
    // A UTF-16 label reached through a META that was readable as ASCII is
    // wrong about the page: read it as UTF-8.
    static constexpr std::array<std::string_view, 6> kUtf8 = {"utf-8",  "utf8",     "unicode-1-1-utf-8",
                                                              "utf-16", "utf-16le", "utf-16be"};
    static constexpr std::array<std::string_view, 12> kWestern = {
        "windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1", "iso_8859-1", "latin1",
        "l1",           "ascii",  "us-ascii", "iso-ir-100", "cp819"};
    if (std::find(kUtf8.begin(), kUtf8.end(), name) != kUtf8.end()) return PageEncoding::Utf8;
    if (std::find(kWestern.begin(), kWestern.end(), name) != kWestern.end()) return PageEncoding::Windows1252;
    return std::nullopt;
}

// Only the first kDeclarationWindow bytes are searched; a META further down is never seen.
std::optional<PageEncoding> DeclaredEncoding(std::string_view head) {
    head = head.substr(0, kDeclarationWindow);
    std::string lower(head);
    std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
    // The search runs on a lowered copy while attributes are read from `head` itself. Both have
    // the same length, so positions carry over. A META with an unknown label does not end the
    // search; the next one is tried.
    for (std::size_t at = lower.find("<meta"); at != std::string::npos; at = lower.find("<meta", at + 5)) {
        const std::size_t after = at + 5;
        // The byte after "<meta" must be a blank, '/' or past the window, so <metadata> and
        // <metal> are skipped.
        if (after < head.size() && !IsBlank(head[after]) && head[after] != '/') continue;  // <metadata>
        if (auto encoding = EncodingOfMeta(ReadMetaAttributes(head, after))) return encoding;
    }
    return std::nullopt;
}

// Pure ASCII gives false, because at least one multi-byte sequence is needed. A page of plain
// ASCII therefore falls to Windows-1252, which reads those bytes the same way.
bool LooksLikeUtf8(std::string_view bytes, bool cutOffAtEnd) {
    bool multiByte = false;
    for (std::size_t i = 0; i < bytes.size();) {
        unsigned char lowest = 0;
        unsigned char highest = 0;
        const int length = Utf8SequenceLength(static_cast<unsigned char>(bytes[i]), lowest, highest);
        if (length == 0) return false;
        for (int k = 1; k < length; ++k) {
            // A sequence cut off by the end of the bytes is accepted only when the caller allows
            // it and an earlier sequence was already multi-byte. The cut sequence itself does not
            // count, so a lone C3 byte gives false.
            if (i + static_cast<std::size_t>(k) >= bytes.size()) return cutOffAtEnd && multiByte;
            const auto byte = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if (byte < lowest || byte > highest) return false;
            lowest = 0x80;
            highest = 0xBF;
        }
        multiByte = multiByte || length > 1;
        i += static_cast<std::size_t>(length);
    }
    return multiByte;
}

// Returns how many trailing bytes were held back because they begin a character the next call will
// complete. The caller must pass them in again ahead of the next bytes. With `final`, nothing is
// held back and a cut-off character becomes a replacement.
std::size_t AppendValidUtf8(std::string_view bytes, std::string& out, bool final) {
    // Almost always the bytes are well-formed, save a character cut off by
    // their end, and go out whole.
    const std::size_t whole = final ? bytes.size() : CompleteUtf8Length(bytes);
    // Fast path: one check and one append cover the whole complete part.
    if (IsWellFormedUtf8(bytes.substr(0, whole))) {
        out.append(bytes.substr(0, whole));
        return bytes.size() - whole;
    }
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    // Valid stretches go out whole: most of a page is, and byte-by-byte
    // appends would cost more than the check.
    std::size_t valid = 0;  // start of the stretch not yet written
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Skips ASCII runs, then the common two- and three-byte sequences, and repeats. What is
        // left at `i` is a byte that needs the full range check.
        i = CommonSequencesEnd(bytes, AsciiRunEnd(bytes, i));
        if (i == bytes.size()) break;
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) continue;
        unsigned char lowest = 0;
        unsigned char highest = 0;
        const auto length = static_cast<std::size_t>(Utf8SequenceLength(lead, lowest, highest));
        std::size_t k = 1;
        for (; k < length && i + k < bytes.size(); ++k) {
            const auto byte = static_cast<unsigned char>(bytes[i + k]);
            if (byte < lowest || byte > highest) break;
            lowest = 0x80;
            highest = 0xBF;
        }
        // A whole valid sequence stays in the pending stretch, which is written out later in one
        // piece.
        if (length > 0 && k == length) {
            i += k;
            continue;
        }
        out.append(bytes.substr(valid, i - valid));
        // Bytes are held back only when the sequence ran into the end with no bad byte; i + k
        // reaching the size means every byte present was in range.
        if (length > 0 && i + k == bytes.size() && !final) return bytes.size() - i;  // the rest comes with the next bytes
        out.append(kReplacement);
        // Each broken sequence gives one replacement, consuming its lead and the in-range
        // continuation bytes together. For example, E2 82 41 gives one replacement for E2 82 and
        // then 41 as it is. A byte that cannot start a sequence is consumed alone.
        i += length == 0 ? 1 : k;
        valid = i;
    }
    out.append(bytes.substr(valid));
    return 0;
}

// Precedence runs from a byte order mark, to a META declaration within the window (HTML only), to
// a guess from the bytes. Only a mark is counted in bomLength, so the decoder skips just the mark.
EncodingChoice DetectPageEncoding(std::string_view page, bool isHtml) {
    const std::string_view head = page.substr(0, kDeclarationWindow);
    if (head.starts_with("\xEF\xBB\xBF")) return {PageEncoding::Utf8, 3};
    if (head.starts_with("\xFF\xFE")) return {PageEncoding::Utf16LE, 2};
    if (head.starts_with("\xFE\xFF")) return {PageEncoding::Utf16BE, 2};
    if (isHtml) {
        if (auto declared = DeclaredEncoding(head)) return {*declared, 0};
    }
    // The whole page is checked, not just the window. With cutOffAtEnd false, a page ending inside
    // a character is not taken for UTF-8 by this check.
    return {LooksLikeUtf8(page, false) ? PageEncoding::Utf8 : PageEncoding::Windows1252, 0};
}

// Decodes one byte of a sequence that may span several Decode calls. needed_, partial_ and the
// allowed range of the next byte carry the state between calls.
void PageDecoder::DecodeUtf8Byte(unsigned char byte, std::u32string& out) {
    if (needed_ > 0) {
        if (byte >= lowest_ && byte <= highest_) {
            // Each continuation byte adds its low six bits. For C3 A9, partial_ starts at 0x03 and
            // ends at (0x03 << 6) | 0x29 = 0xE9.
            partial_ = (partial_ << 6) | (byte & 0x3Fu);
            lowest_ = 0x80;
            highest_ = 0xBF;
            if (--needed_ == 0) out.push_back(partial_);
            return;
        }
        // The byte that broke the sequence is not lost: it falls through and is decoded as a new
        // lead or ASCII byte.
        needed_ = 0;  // the sequence broke off: one replacement, and the byte starts afresh
        out.push_back(kReplacementCharacter);
    }
    const int length = Utf8SequenceLength(byte, lowest_, highest_);
    if (length == 1) {
        out.push_back(byte);
    } else if (length == 0) {
        out.push_back(kReplacementCharacter);
    } else {
        needed_ = length - 1;
        // Keeps the lead's payload bits: the mask is 0x1F for a two-byte lead, 0x0F for three
        // bytes and 0x07 for four.
        partial_ = byte & (0x7Fu >> length);
    }
}

// Bytes are paired into 16-bit units. pendingByte_ holds the first byte of a pair (-1 when there
// is none), and highSurrogate_ holds a high surrogate waiting for its partner.
void PageDecoder::DecodeUtf16Byte(unsigned char byte, std::u32string& out) {
    if (pendingByte_ < 0) {
        pendingByte_ = byte;
        return;
    }
    const auto first = static_cast<char32_t>(pendingByte_);
    pendingByte_ = -1;
    const char32_t unit = encoding_ == PageEncoding::Utf16LE ? (first | (char32_t{byte} << 8)) : ((first << 8) | byte);
    if (highSurrogate_ != 0) {
        const char32_t high = highSurrogate_;
        highSurrogate_ = 0;
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            // For example, D83D then DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            out.push_back(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
            return;
        }
        out.push_back(kReplacementCharacter);
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        highSurrogate_ = unit;
    } else {
        // A low surrogate with no high one before it becomes one replacement, just as an unpaired
        // high surrogate does above.
        out.push_back(unit >= 0xDC00 && unit <= 0xDFFF ? kReplacementCharacter : unit);
    }
}

// Output is appended, so several calls may share one `out`. Finish must follow the last call.
void PageDecoder::Decode(std::string_view bytes, std::u32string& out) {
    switch (encoding_) {
        case PageEncoding::Windows1252:
            for (const char c : bytes) out.push_back(Windows1252Character(static_cast<unsigned char>(c)));
            return;
        case PageEncoding::Utf8:
            for (const char c : bytes) DecodeUtf8Byte(static_cast<unsigned char>(c), out);
            return;
        case PageEncoding::Utf16LE:
        case PageEncoding::Utf16BE:
            for (const char c : bytes) DecodeUtf16Byte(static_cast<unsigned char>(c), out);
            return;
    }
}

// An unfinished UTF-8 sequence, an odd UTF-16 byte or an unpaired high surrogate becomes exactly
// one replacement. The state is then cleared so the decoder can start over.
void PageDecoder::Finish(std::u32string& out) {
    if (needed_ > 0 || pendingByte_ >= 0 || highSurrogate_ != 0) out.push_back(kReplacementCharacter);
    needed_ = 0;
    pendingByte_ = -1;
    highSurrogate_ = 0;
}

// Decodes a whole page in one call. The mark the detection found is dropped before decoding, and
// Finish ends any character cut off at the end.
std::u32string DecodePage(std::string_view bytes, bool isHtml) {
    const EncodingChoice choice = DetectPageEncoding(bytes, isHtml);
    PageDecoder decoder(choice.encoding);
    std::u32string out;
    out.reserve(bytes.size());
    decoder.Decode(bytes.substr(choice.bomLength), out);
    decoder.Finish(out);
    return out;
}

}  // namespace quillery

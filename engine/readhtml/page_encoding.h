#pragma once
// Which encoding a page's bytes are in, and turning them into characters.
//
// A page says its encoding by, in order of strength:
//   1. a byte-order mark (UTF-8, UTF-16 little or big endian);
//   2. for HTML only, a META within the first kDeclarationWindow bytes:
//      <META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=...">
//      or <META CHARSET="...">, naming an encoding we read;
//   3. nothing: UTF-8 when the bytes are valid UTF-8 and hold at least one
//      multi-byte sequence, else Windows-1252.
// "iso-8859-1", "latin1" and "us-ascii" read as Windows-1252, as browsers
// read them: pages that say Latin-1 were mostly written on systems that put
// curly quotes and dashes at 0x80-0x9F.  A label we do not read counts as no
// declaration.  A META naming UTF-16 in a page without a byte-order mark
// cannot be true (the META itself was readable as ASCII), so it reads as
// UTF-8, again as browsers do.
//
// Windows-1252 is Latin-1 apart from 0x80-0x9F, so an old page with no
// declaration keeps every other byte as the character of the same value.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillery {

enum class PageEncoding : std::uint8_t { Windows1252, Utf8, Utf16LE, Utf16BE };

inline constexpr std::size_t kDeclarationWindow = 1024;
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct EncodingChoice {
    PageEncoding encoding = PageEncoding::Windows1252;
    std::size_t bomLength = 0;  // bytes of byte-order mark to skip
};

// The encoding for the whole `page`.  `isHtml` false skips the META step,
// for plain-text files.
EncodingChoice DetectPageEncoding(std::string_view page, bool isHtml);

// The encoding a charset label names, ignoring case and surrounding blanks;
// none for a label we do not read.
std::optional<PageEncoding> EncodingFromLabel(std::string_view label);

// The encoding a META declares within `head`, or none.
std::optional<PageEncoding> DeclaredEncoding(std::string_view head);

// True when `bytes` are valid UTF-8 holding at least one multi-byte
// sequence.  A sequence cut off by the end of `bytes` counts as valid when
// `cutOffAtEnd` (the bytes are only the start of the page).
bool LooksLikeUtf8(std::string_view bytes, bool cutOffAtEnd);

// Appends `bytes` to `out` as valid UTF-8: well-formed sequences as they
// stand, U+FFFD for each bad one (as PageDecoder replaces them).  A
// sequence cut off by the end of `bytes` is held back unless `final`;
// returns the number of bytes held back.
std::size_t AppendValidUtf8(std::string_view bytes, std::string& out, bool final);

// The character a Windows-1252 byte stands for.  The five bytes the code page
// leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their own value.
char32_t Windows1252Character(unsigned char byte);

// Turns bytes into characters a piece at a time: a sequence split between
// two pieces is joined.  Invalid UTF-8 becomes one U+FFFD per bad sequence
// (the longest start of a valid sequence counts as one), and nothing else
// is lost; UTF-16 surrogates that do not pair become U+FFFD too.
class PageDecoder {
public:
    explicit PageDecoder(PageEncoding encoding) : encoding_(encoding) {}

    PageEncoding Encoding() const { return encoding_; }
    // Appends the characters of `bytes` to `out`.
    void Decode(std::string_view bytes, std::u32string& out);
    // The end of the page: an unfinished sequence becomes U+FFFD.
    void Finish(std::u32string& out);

private:
    void DecodeUtf8Byte(unsigned char byte, std::u32string& out);
    void DecodeUtf16Byte(unsigned char byte, std::u32string& out);

    PageEncoding encoding_;
    // UTF-8: the sequence being read.
    char32_t partial_ = 0;
    int needed_ = 0;             // continuation bytes still to come
    unsigned char lowest_ = 0x80;  // range the next continuation byte must be in
    unsigned char highest_ = 0xBF;
    // UTF-16: a pending byte and a pending high surrogate.
    int pendingByte_ = -1;
    char32_t highSurrogate_ = 0;
};

// The whole of `bytes` as characters, by DetectPageEncoding's choice.
std::u32string DecodePage(std::string_view bytes, bool isHtml);

}  // namespace quillery

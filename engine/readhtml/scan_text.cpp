// Text: character references, named entities and runs of text.
#include <cstdint>
#include <string>

#include "engine/readhtml/char_classes.h"
#include "engine/latin1/utf8.h"
#include "engine/readhtml/entities.h"
#include "engine/readhtml/scanner.h"

namespace quillery {

using readhtml::IsDigit;
using readhtml::IsLetter;

namespace {

constexpr std::size_t kMaxDecimalDigits = 7;  // an eighth ends the reference as it stands
constexpr std::size_t kMaxHexDigits = 6;
constexpr std::size_t kMaxEntityName = 8;      // a ninth ends the entity as it stands
constexpr unsigned char kTab = 9;
constexpr unsigned char kLineFeed = 10;

// Control characters other than tab and line feed never come from a
// reference (the engine marks pictures and controls in its text with them).
bool IsControl(std::uint64_t value) { return value > 0 && value < 32 && value != kTab && value != kLineFeed; }

bool IsHexDigit(unsigned char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::string Utf8Character(char32_t c) {
    std::string out;
    AppendUtf8(out, c);
    return out;
}

}  // namespace

bool HtmlScanner::ScanEntity() {
    if (Ch != '&') return false;
    TokenText = ReadEntity();
    Sym = Sy::Text;
    return true;
}

// At '&': the character an entity or reference stands for, or the text as
// written when it stands for none.  Reads past it and a ';' that ends it.
std::string HtmlScanner::ReadEntity() {
    AdvanceChar();
    if (Ch == '#') return ReadNumericEntity();
    std::string name;
    while (IsLetter(Ch) || IsDigit(Ch)) {
        name += static_cast<char>(Ch);
        AdvanceChar();
        if (name.size() > kMaxEntityName) return "&" + name;
    }
    if (name.empty()) return "&";
    const auto character = LookupHtml4Entity(name);
    const bool semicolon = Ch == ';';
    if (semicolon) AdvanceChar();
    if (character) return Utf8Character(*character);
    return "&" + name + (semicolon ? ";" : "");
}

// At the '#' of "&#": a decimal or ("&#x") hexadecimal reference to any
// character (CharacterReference); a tab gives a space.  A reference to a
// control character, or with no digits, stays as written.
std::string HtmlScanner::ReadNumericEntity() {
    AdvanceChar();
    std::string written = "&#";
    const bool hex = Ch == 'x' || Ch == 'X';
    if (hex) {
        written += static_cast<char>(Ch);
        AdvanceChar();
    }
    std::uint64_t value = 0;
    std::size_t digits = 0;
    while (hex ? IsHexDigit(Ch) : IsDigit(Ch)) {
        written += static_cast<char>(Ch);
        const unsigned digit = IsDigit(Ch) ? Ch - unsigned{'0'} : (Ch | 0x20u) - unsigned{'a'} + 10u;
        value = value * (hex ? 16u : 10u) + digit;
        AdvanceChar();
        if (++digits > (hex ? kMaxHexDigits : kMaxDecimalDigits)) return written;
    }
    const bool semicolon = Ch == ';';
    if (semicolon) AdvanceChar();
    if (digits == 0 || IsControl(value)) return written + (semicolon ? ";" : "");
    return value == kTab ? " " : Utf8Character(CharacterReference(value));
}

void HtmlScanner::TakeRestOfCharacter() {
    while ((Ch & 0xC0) == 0x80 && TokenText.size() < kMaxTokenText) {
        TokenText += static_cast<char>(Ch);
        AdvanceChar();
    }
}

// At most kMaxTextRun characters up to a control character (a line end
// excepted), '&', '<' or '>'.  Outside pre-formatted text every run of
// blanks becomes one space.
bool HtmlScanner::ScanText() {
    while (TokenText.size() < kMaxTextRun) {
        if ((Ch < ' ' && Ch != kLineEndChar) || Ch == '&' || Ch == '<' || Ch == '>') break;
        if (!InPre && readhtml::IsBlank(Ch)) {
            TokenText += ' ';
            do AdvanceChar();
            while (readhtml::IsBlank(Ch));
            continue;
        }
        TokenText += static_cast<char>(Ch);
        AdvanceChar();
    }
    TakeRestOfCharacter();
    if (TokenText.empty()) return false;
    Sym = Sy::Text;
    return true;
}

}  // namespace quillery

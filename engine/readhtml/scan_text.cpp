// Text: character references, named entities and runs of text.
#include <string>

#include "engine/readhtml/char_classes.h"
#include "engine/readhtml/entities.h"
#include "engine/readhtml/scanner.h"

namespace quillery {

using readhtml::IsDigit;
using readhtml::IsLetter;

namespace {

constexpr std::size_t kMaxReferenceDigits = 5;  // a sixth ends the reference as it stands
constexpr std::size_t kMaxEntityName = 6;       // a seventh ends the entity as it stands
constexpr unsigned char kTab = 9;
constexpr unsigned char kLineFeed = 10;

bool IsTextCharacter(unsigned value) { return value == kTab || value == kLineFeed || (value > 31 && value <= 255); }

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
    const auto character = LookupEntity(name);
    const bool semicolon = Ch == ';';
    if (semicolon) AdvanceChar();
    if (character) return std::string(1, static_cast<char>(*character));
    return "&" + name + (semicolon ? ";" : "");
}

// At the '#' of "&#": decimal references to tabs, line feeds and printable
// Latin-1 characters; anything else stays as written.
std::string HtmlScanner::ReadNumericEntity() {
    AdvanceChar();
    std::string digits;
    while (IsDigit(Ch)) {
        digits += static_cast<char>(Ch);
        AdvanceChar();
        if (digits.size() > kMaxReferenceDigits) return "&#" + digits;
    }
    const bool semicolon = Ch == ';';
    if (!digits.empty()) {
        const unsigned value = static_cast<unsigned>(std::stoul(digits));
        if (IsTextCharacter(value)) {
            if (semicolon) AdvanceChar();
            return std::string(1, value == kTab ? ' ' : static_cast<char>(value));
        }
    }
    if (semicolon) AdvanceChar();
    return "&#" + digits + (semicolon ? ";" : "");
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
    if (TokenText.empty()) return false;
    Sym = Sy::Text;
    return true;
}

}  // namespace quillery

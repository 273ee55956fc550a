// Attributes: NAME, NAME=value, NAME="value" and NAME='value'.
#include <charconv>
#include <string>
#include <string_view>

#include "engine/readhtml/attribute_names.h"
#include "engine/readhtml/char_classes.h"
#include "engine/readhtml/scanner.h"

namespace quillery {

namespace {

// The whole text as a decimal integer with an optional sign; 0 when it is
// not one or does not fit.
int ReadInteger(std::string_view text) {
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (text.empty() || (plus && text.front() == '-')) return 0;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

std::string_view TrimControls(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

bool EndsBareValue(unsigned char c) {
    return c == kLineEndChar || c == kEndOfSource || c == ' ' || c == '>';
}

}  // namespace

bool HtmlScanner::ScanAttribute(ScannedAttribute& attribute, bool keepText) {
    SkipBlanks();
    if (!readhtml::IsUpperLetter(ChUpper)) return false;
    attribute.name.clear();
    std::string upper;
    while (readhtml::IsUpperLetter(ChUpper) || Ch == '-') {
        if (attribute.name.size() < kMaxNameLetters) {
            attribute.name += static_cast<char>(Ch);
            upper += static_cast<char>(ChUpper);
        }
        AdvanceChar();
    }
    attribute.which = LookupAttribute(upper);
    attribute.value = attribute.which == BorderSy ? 1 : 0;
    attribute.text.clear();
    SkipBlanks();
    if (Ch != '=') return true;
    AdvanceChar();
    SkipBlanks();
    if (Ch == '"' || Ch == '\'') {
        ReadQuotedValue(attribute, keepText);
    } else {
        ReadUnquotedValue(attribute, keepText);
    }
    return true;
}

// Up to the same quote or the end of the source: line ends dropped,
// entities decoded, then trimmed of blanks and control characters.
void HtmlScanner::ReadQuotedValue(ScannedAttribute& attribute, bool keepText) {
    const unsigned char quote = Ch;
    AdvanceChar();
    std::string& text = attribute.text;
    while (Ch != quote && Ch != kEndOfSource) {
        if (Ch == '&') {
            const std::string decoded = ReadEntity();
            if (keepText) text += decoded;
            continue;
        }
        if (keepText && Ch != kLineEndChar) text += static_cast<char>(Ch);
        AdvanceChar();
    }
    if (Ch == quote) AdvanceChar();
    if (!keepText) return;
    text = std::string(TrimControls(text));
    std::string_view number = text;
    if (!number.empty() && number.back() == '%') number.remove_suffix(1);
    attribute.value = ReadInteger(number);
}

// A number ("+1", "50%") or a bare word, up to a blank or '>'.
void HtmlScanner::ReadUnquotedValue(ScannedAttribute& attribute, bool keepText) {
    std::string& text = attribute.text;
    const bool numeric = Ch == '+' || Ch == '-' || readhtml::IsDigit(Ch);
    while (!EndsBareValue(Ch) && !(numeric && Ch == '%')) {
        if (keepText) text += static_cast<char>(Ch);
        AdvanceChar();
    }
    if (!numeric) return;
    if (keepText) attribute.value = ReadInteger(text);
    if (Ch == '%') {
        if (keepText) text += '%';
        AdvanceChar();
    }
}

}  // namespace quillery

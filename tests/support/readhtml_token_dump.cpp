/*
 * Turns the HTML scanner's symbols into short text for token tests. DumpAll starts the scanner
 * with AdvanceChar, then calls NextSymbol and joins each DumpToken with one space. Tag and
 * attribute names come from their tables, and bytes are escaped through Hex.
 */
#include "support/readhtml_token_dump.h"

#include <cstdio>
#include <memory>

#include "engine/readhtml/attribute_names.h"
#include "engine/readhtml/tags.h"

namespace quillery::test {

namespace {

// Linear search of the attribute table; a symbol without an entry shows as "?".
std::string AttributeLabel(Symbol which) {
    for (const AttributeName& attribute : AttributeTable()) {
        if (attribute.symbol == which) return std::string(attribute.name);
    }
    return "?";
}

// Two upper-case hex digits plus the terminator fill the three-char buffer; 10 gives "0A".
std::string Hex(unsigned char c) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", c);
    return text;
}

}  // namespace

// Each tag entry's start symbol is checked before its end symbol, so an end tag gets a leading
// slash. Symbols in neither fall to the fixed names, or else to "symbol" and their number.
std::string SymbolName(Sy symbol) {
    for (const TagName& tag : TagTable()) {
        if (tag.start == symbol) return std::string(tag.name);
        if (tag.end == symbol) return "/" + std::string(tag.name);
    }
    switch (symbol) {
        case Sy::Text: return "Text";
        case Sy::OtherChar: return "OtherChar";
        case Sy::UnknownTag: return "?";
        case Sy::Eof: return "EOF";
        case Sy::Eol: return "EOL";
        case Sy::TextAreaEnd: return "/textarea";
        case Sy::ScriptEnd: return "/script";
        default: return "symbol" + std::to_string(static_cast<int>(symbol));
    }
}

std::string QuotedBytes(std::string_view bytes) {
    std::string out = "\"";
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // A tab (9) becomes \x09; escaping the quote and the backslash keeps the quoted form
        // unambiguous.
        if (c < 32 || c > 126 || c == '"' || c == '\\') {
            out += "\\x" + Hex(c);
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

std::string DumpToken(const HtmlScanner& scanner) {
    switch (scanner.Sym) {
        case Sy::Text: return QuotedBytes(scanner.TokenText);
        case Sy::OtherChar: return "?" + Hex(static_cast<unsigned char>(scanner.TokenText.at(0)));
        case Sy::Eol:
        case Sy::Eof:
        case Sy::TextAreaEnd:
        case Sy::ScriptEnd: return "[" + SymbolName(scanner.Sym) + "]";
        case Sy::UnknownTag: return "<?>";
        default: break;
    }
    std::string out = "<" + SymbolName(scanner.Sym);
    // Both start and end heading symbols add their level, only when it is not 0: <H2>, </H2>.
    if ((scanner.Sym == Sy::H || scanner.Sym == Sy::HEnd) && scanner.HeadingLevel != 0)
        out += std::to_string(scanner.HeadingLevel);
    if (KeepsAttributes(scanner.Sym)) {
        for (const auto& attribute : scanner.Attributes) {
            out += " " + AttributeLabel(attribute->Which) + "=" + QuotedBytes(attribute->Name);
            if (attribute->Value != 0) out += "#" + std::to_string(attribute->Value);
        }
    }
    return out + ">";
}

std::string DumpAll(HtmlScanner& scanner, std::size_t limit) {
    std::string out;
    scanner.AdvanceChar();
    // Eof ends the loop before it is written, and it counts toward the limit.
    for (std::size_t count = 0; count < limit; ++count) {
        scanner.NextSymbol();
        if (scanner.Sym == Sy::Eof) break;
        if (!out.empty()) out += ' ';
        out += DumpToken(scanner);
    }
    return out;
}

std::string DumpHtml(std::string_view html) {
    HtmlScanner scanner(std::make_unique<HtmlBufferSource>(html));
    return DumpAll(scanner);
}

}  // namespace quillery::test

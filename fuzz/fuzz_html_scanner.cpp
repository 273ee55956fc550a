// Tokenizes arbitrary bytes as the document builder would: text-area and
// script contents in their own modes, PRE text with its blanks kept, include
// directives answered with a small fixed page.  The input is read once from
// a memory buffer and once as a list of lines split at its line ends; both
// reads must yield the same symbols, every token must stay within its bound
// and the scanner must never stand still.  (The comparison reads a copy with
// its NUL bytes turned into 1: a NUL read right after a line end is dropped,
// as the pushed-back character 0 stands for none, and the line list puts
// its line ends where the buffer has its own.  A UTF-16 page is only read,
// not compared: its line ends are not single bytes.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/readhtml/colors.h"
#include "engine/readhtml/errors.h"
#include "engine/readhtml/scanner.h"

namespace {

using quillery::HtmlScanner;
using quillery::Sy;

constexpr std::string_view kIncluded = "<B>inc&amp;</B><!-- x --><SCRIPT>a</SCRIPT>\r\n";

quillery::IncludeHandler Includer() {
    return [](const std::string& command, std::vector<std::string> params) {
        if (command.size() > quillery::kMaxNameLetters || params.size() > quillery::kMaxStoredAttributes) std::abort();
        return std::string(kIncluded);
    };
}

void Next(HtmlScanner& scanner, bool inTextArea, bool inScript) {
    if (inTextArea) {
        scanner.NextTextAreaSymbol();
    } else if (inScript) {
        scanner.NextScriptSymbol();
    } else {
        scanner.NextSymbol();
    }
}

// Every symbol and its text, switching modes as the builder does.
std::string Tokenize(HtmlScanner& scanner, std::size_t inputSize) {
    std::string dump;
    const std::size_t limit = 2 * (inputSize + 16) * (kIncluded.size() + 1);
    bool inTextArea = false;
    bool inScript = false;
    try {
        scanner.AdvanceChar();
        for (std::size_t count = 0;; ++count) {
            if (count > limit) std::abort();  // the scanner stands still
            Next(scanner, inTextArea, inScript);
            if (scanner.TokenText.size() > quillery::kMaxTokenText) std::abort();
            dump += static_cast<char>(scanner.Sym);
            dump += scanner.TokenText;
            if (scanner.Sym == Sy::Eof) break;
            if (scanner.Sym == Sy::Pre) scanner.InPre = true;
            if (scanner.Sym == Sy::PreEnd) scanner.InPre = false;
            if (scanner.Sym == Sy::TextArea) inTextArea = true;
            if (scanner.Sym == Sy::Script) inScript = scanner.InScript = true;
            if (scanner.Sym == Sy::TextAreaEnd || scanner.Sym == Sy::ScriptEnd) {
                inTextArea = inScript = scanner.InScript = false;
                scanner.SkipPastTagEnd();
            }
            for (const auto& attribute : scanner.Attributes) {
                quillery::platform::Color color = 0;
                quillery::ColorFromText(attribute->Name, color);
                if (color > 0xFFFFFF) std::abort();
            }
        }
    } catch (const quillery::EParseError&) {
        dump += "!parse error";
    }
    return dump;
}

// The lines of the text: each line end (CR LF, LF CR, CR or LF) ends one.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c) ++i;
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    HtmlScanner fromRaw(std::make_unique<quillery::HtmlBufferSource>(raw), Includer());
    Tokenize(fromRaw, raw.size());

    std::string input(raw);
    for (char& c : input) {
        if (c == '\0') c = '\1';
    }
    // A list of lines ends with a line end; so does the buffer it is compared with.
    if (input.empty() || (input.back() != '\r' && input.back() != '\n')) input += '\r';
    HtmlScanner fromBuffer(std::make_unique<quillery::HtmlBufferSource>(input), Includer());
    const std::string bufferTokens = Tokenize(fromBuffer, input.size());

    // Line ends are single bytes only where the page is not UTF-16: a
    // UTF-16 page split into lines at its 10 and 13 bytes is another page.
    const bool utf16 = input.starts_with("\xFF\xFE") || input.starts_with("\xFE\xFF");
    const std::vector<std::string> lines = SplitLines(input);
    HtmlScanner fromLines(std::make_unique<quillery::HtmlStringsSource>(lines), Includer());
    const std::string lineTokens = Tokenize(fromLines, input.size());
    if (!utf16 && bufferTokens != lineTokens) std::abort();
    return 0;
}

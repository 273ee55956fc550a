// The tokenizers of TEXTAREA and SCRIPT contents.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/readhtml/scanner.h"
#include "support/readhtml_token_dump.h"

namespace quillery {
namespace {

// Chooses which symbol reader DumpMode drives.
enum class Mode { TextArea, Script };

struct ModeCase {
    const char* name;
    Mode mode;
    std::string text;
    std::string tokens;  // up to and with the mode's end symbol, or to the end of the source
    std::string rest;    // the characters after the end symbol
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

// Reads in the mode up to its end symbol or the end of the source.
std::string DumpMode(HtmlScanner& scanner, Mode mode) {
    std::string out;
    // Loads the first character into Ch; the symbol readers start from it and RestOf reads on from
    // it.
    scanner.AdvanceChar();
    // The 100000 cap ends the loop even if the scanner never reaches its end. A failing case then
    // shows tokens rather than hanging.
    for (int count = 0; count < 100000; ++count) {
        if (mode == Mode::TextArea) {
            scanner.NextTextAreaSymbol();
        } else {
            scanner.NextScriptSymbol();
        }
        // Eof is not dumped, so a source without the end symbol gives only its real tokens.
        if (scanner.Sym == Sy::Eof) break;
        // Tokens are separated by single blanks.
        if (!out.empty()) out += ' ';
        out += test::DumpToken(scanner);
        // The end symbol is dumped and then reading stops, so the rest starts right after it.
        if (scanner.Sym == Sy::TextAreaEnd || scanner.Sym == Sy::ScriptEnd) break;
    }
    return out;
}

std::string RestOf(HtmlScanner& scanner) {
    std::string rest;
    // Starts at the character already in Ch. So in "</textarea>x" the rest is ">x": the TEXTAREA
    // end leaves the ">", while the SCRIPT end has already passed it.
    for (; scanner.Ch != kEndOfSource; scanner.FetchChar()) rest += static_cast<char>(scanner.Ch);
    return rest;
}

class ReadHtmlModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ReadHtmlModes, TokensAndWhatFollows) {
    HtmlScanner scanner(std::make_unique<HtmlBufferSource>(GetParam().text));
    // InScript is set to match the mode before any symbol is read.
    scanner.InScript = GetParam().mode == Mode::Script;
    EXPECT_EQ(DumpMode(scanner, GetParam().mode), GetParam().tokens);
    EXPECT_EQ(RestOf(scanner), GetParam().rest);
}

// Runs are cut at 100 characters, so 150 x's give 100 and 50. A tag in TEXTAREA is cut at 150, so
// "<" plus 200 a's gives "<" with 149 a's, then 51 a's. The SCRIPT marker takes at most seven
// characters after "<", giving "<///////". Only TEXTAREA decodes entities and skips comments.
INSTANTIATE_TEST_SUITE_P(
    ReadHtml, ReadHtmlModes,
    ::testing::Values(
        ModeCase{"TextAreaLines", Mode::TextArea, "\r\none\r\n  two  \r\n</textarea>x",
                 R"([EOL] "one" [EOL] "  two  " [EOL] [/textarea])", ">x"},
        ModeCase{"TextAreaEndInAnyCase", Mode::TextArea, "a</TextArea junk>", R"("a" [/textarea])", " junk>"},
        ModeCase{"TextAreaTagsAreText", Mode::TextArea, "<b>x</b></textareax>",
                 R"("<b" ">x" "</b" ">" "</textareax" ">")", ""},
        ModeCase{"TextAreaEntities", Mode::TextArea, "a&lt;b&amp;&#65;&zz;", R"("a" "<" "b" "&" "A" "&zz;")", ""},
        ModeCase{"TextAreaRunsOfOneHundred", Mode::TextArea, std::string(150, 'x'),
                 "\"" + std::string(100, 'x') + "\" \"" + std::string(50, 'x') + "\"", ""},
        ModeCase{"TextAreaControlsStay", Mode::TextArea, std::string("a\0b\tc", 5), R"("a\x00b c")", ""},
        ModeCase{"TextAreaLongTagIsCut", Mode::TextArea, "<" + std::string(200, 'a'),
                 "\"<" + std::string(149, 'a') + "\" \"" + std::string(51, 'a') + "\"", ""},
        ModeCase{"TextAreaSkipsComments", Mode::TextArea, "a<!-- b -->c", R"("ac")", ""},
        ModeCase{"ScriptLinesAreCrLf", Mode::Script, "a\nb\r\n</script>x",
                 R"("a" "\x0D\x0A" "b" "\x0D\x0A" [/script])", "x"},
        ModeCase{"ScriptEndInAnyCase", Mode::Script, "x</ScRiPt>", R"("x" [/script])", ""},
        ModeCase{"ScriptEndWithASpaceIsText", Mode::Script, "</SCRIPT >y</script>",
                 R"("</SCRIPT" " >y" [/script])", ""},
        ModeCase{"ScriptTagsAreText", Mode::Script, "if (a<b) s='</b>';", R"("if (a" "<b" ") s='" "</b>" "';")", ""},
        ModeCase{"ScriptMarkerReadsAtMostSeven", Mode::Script, "<//////////>",
                 R"("<///////" "///>")", ""},
        ModeCase{"ScriptDoesNotSkipComments", Mode::Script, "<!-- x -->", R"("<" "!-- x -->")", ""},
        ModeCase{"ScriptEntitiesStay", Mode::Script, "a&amp;b", R"("a&amp;b")", ""},
        ModeCase{"ScriptRunsOfOneHundred", Mode::Script, std::string(101, 's'),
                 "\"" + std::string(100, 's') + "\" \"s\"", ""}),
    [](const ::testing::TestParamInfo<ModeCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quillery

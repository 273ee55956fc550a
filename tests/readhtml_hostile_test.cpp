// The HTML scanner on input no page should hold: it ends, raises nothing
// but EParseError, keeps every token within its bounds and holds no more
// than the input.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/readhtml/errors.h"
#include "engine/readhtml/scanner.h"

namespace quillery {
namespace {

// Totals gathered by ScanToTheEnd over one run of the scanner. Every field stays zero or false
// when the first symbol is already Eof or the first read throws.
struct Outcome {
    // Counts symbols other than Eof. The loop stops counting one past the input size, so a value
    // above input.size() marks a scanner that returned symbols without using bytes.
    std::size_t symbols = 0;
    std::size_t textBytes = 0;
    // The longest TokenText of any symbol, not only of text, which the test compares with
    // kMaxTokenText.
    std::size_t longestToken = 0;
    // Set only for EParseError. Any other exception leaves ScanToTheEnd and fails the test by
    // itself.
    bool parseError = false;
};

// Every symbol up to the end of the source; each one must take at least one
// byte, so more symbols than bytes means the scanner stands still.
Outcome ScanToTheEnd(std::string_view input) {
    HtmlScanner scanner(std::make_unique<HtmlBufferSource>(input));
    Outcome outcome;
    try {
        // AdvanceChar loads the first character before NextSymbol reads from it. Every test here
        // that drives the scanner by hand keeps this order.
        scanner.AdvanceChar();
        for (scanner.NextSymbol(); scanner.Sym != Sy::Eof; scanner.NextSymbol()) {
            // Without this break, a scanner that never reaches Eof would hang the test. With it
            // the loop ends after input.size() + 1 symbols, and EXPECT_LE reports the fault.
            if (++outcome.symbols > input.size()) break;
            if (scanner.Sym == Sy::Text) outcome.textBytes += scanner.TokenText.size();
            outcome.longestToken = std::max(outcome.longestToken, scanner.TokenText.size());
        }
    } catch (const EParseError&) {
        outcome.parseError = true;
    }
    return outcome;
}

// Either is for the generated noise, where the drawn bytes decide whether a parse error occurs.
enum class Ending { Quietly, ParseError, Either };

struct HostileCase {
    const char* name;
    std::string input;
    Ending ending;
};

// Names a case by its label in test output instead of printing inputs of thousands of bytes.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// Every byte but the end byte, in three orders.
std::string AllBytes() {
    std::string bytes;
    // Each step is odd, so i * step mod 256 visits all 256 values once per pass; for example, step
    // 7 at i = 37 gives 259 % 256 = 3. Three passes, each less the end byte, give 765 bytes.
    for (int step : {1, 7, 101}) {
        for (int i = 0; i < 256; ++i) {
            const int b = (i * step) % 256;
            // The end byte is left out because it would stop the source before the later bytes are
            // read.
            if (b != kEndOfSource) bytes += static_cast<char>(b);
        }
    }
    return bytes;
}

std::string Noise(std::size_t size, std::uint32_t seed) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
        // A linear congruential step. The fixed seed gives the same bytes on every run.
        seed = seed * 1664525u + 1013904223u;
        // Picks one of the first 22 characters of the table from the top 8 bits of the seed. The
        // table mixes markup characters, blanks, line ends, letters, digits, the end byte and NUL.
        bytes += "<>&#;!-=\"' \r\nAaZz09/\x1A\0"[(seed >> 24) % 22];
    }
    return bytes;
}

class ReadHtmlHostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(ReadHtmlHostile, EndsWithinBounds) {
    const Outcome outcome = ScanToTheEnd(GetParam().input);
    // At most one symbol per input byte, so the scanner always moved forward.
    EXPECT_LE(outcome.symbols, GetParam().input.size());
    EXPECT_LE(outcome.longestToken, kMaxTokenText);
    // Either skips only the error check; the two bounds above still hold for it.
    if (GetParam().ending != Ending::Either) {
        EXPECT_EQ(outcome.parseError, GetParam().ending == Ending::ParseError);
    }
}

// Each Quietly case must scan to Eof without EParseError. OpenComment must end in one because its
// comment never closes.
INSTANTIATE_TEST_SUITE_P(
    ReadHtml, ReadHtmlHostile,
    ::testing::Values(HostileCase{"UnterminatedTag", "<IMG SRC=x ALT", Ending::Quietly},
                      HostileCase{"UnterminatedQuote", "<IMG ALT=\"never closed", Ending::Quietly},
                      HostileCase{"LoneOpeners", "<", Ending::Quietly},
                      HostileCase{"ClosingOpener", "</", Ending::Quietly},
                      HostileCase{"Ampersands", "&&&&&#&#1&#12345678&", Ending::Quietly},
                      HostileCase{"NulBytes", std::string(64, '\0'), Ending::Quietly},
                      HostileCase{"NulInsideTag", std::string("<IMG\0SRC=\0x\0>", 13), Ending::Quietly},
                      HostileCase{"LongTagName", "<" + std::string(5000, 'B') + " SRC=x>", Ending::Quietly},
                      HostileCase{"LongAttributeName", "<IMG " + std::string(5000, 'S') + "=x>", Ending::Quietly},
                      HostileCase{"LongEntityDigits", "&#" + std::string(5000, '9'), Ending::Quietly},
                      HostileCase{"ManyLessThans", std::string(5000, '<'), Ending::Quietly},
                      HostileCase{"EveryByte", AllBytes(), Ending::Quietly},
                      HostileCase{"LineEndsOnly", std::string(5000, '\n') + std::string(5000, '\r'), Ending::Quietly},
                      HostileCase{"Noise", Noise(20000, 7), Ending::Either},
                      HostileCase{"MoreNoise", Noise(20000, 1234), Ending::Either},
                      HostileCase{"OpenComment", "<!--" + std::string(5000, '-'), Ending::ParseError}),
    [](const ::testing::TestParamInfo<HostileCase>& test) { return std::string(test.param.name); });

TEST(ReadHtmlHostileSizes, TenMegabyteWordComesInRuns) {
    // 10 MiB of one letter is a single word with no break. textBytes equal to its size shows every
    // byte arrives, and longestToken equal to kMaxTextRun shows it was cut into runs no longer
    // than that.
    const std::string word(10 * 1024 * 1024, 'w');
    const Outcome outcome = ScanToTheEnd(word);
    EXPECT_EQ(outcome.textBytes, word.size());
    EXPECT_EQ(outcome.longestToken, kMaxTextRun);
}

TEST(ReadHtmlHostileSizes, HugeValueIsKeptWholeOnlyByATagThatKeepsIt) {
    const std::string value(3 * 1024 * 1024, 'v');
    // IMG keeps its attributes and B drops its own. After both tags, the list still holds IMG's 3
    // MiB value, while the second 3 MiB value is read and thrown away.
    const std::string html = "<IMG ALT=\"" + value + "\"><B TITLE=\"" + value + "\">";
    HtmlScanner scanner(std::make_unique<HtmlBufferSource>(html));
    scanner.AdvanceChar();
    scanner.NextSymbol();
    ASSERT_EQ(scanner.Attributes.Count(), 1u);
    // The stored attribute's Name field holds the value text, here all 3 MiB of it.
    EXPECT_EQ(scanner.Attributes[0].Name.size(), value.size());
    scanner.NextSymbol();
    EXPECT_EQ(scanner.Sym, Sy::B);
    EXPECT_EQ(scanner.Attributes[0].Name.size(), value.size());  // still IMG's
    scanner.NextSymbol();
    // Eof right after B shows that reading and dropping its huge value consumed the whole tag.
    EXPECT_EQ(scanner.Sym, Sy::Eof);
}

TEST(ReadHtmlHostileSizes, AttributesPerTagAreCapped) {
    std::string html = "<IMG";
    // Adds 3000 attributes named A with values 0 to 2999, far more than the list keeps.
    for (int i = 0; i < 3000; ++i) html += " A=" + std::to_string(i);
    html += ">x";
    HtmlScanner scanner(std::make_unique<HtmlBufferSource>(html));
    scanner.AdvanceChar();
    scanner.NextSymbol();
    ASSERT_EQ(scanner.Attributes.Count(), kMaxStoredAttributes);
    // The last stored entry's Value is kMaxStoredAttributes - 1, so the first attributes are kept
    // in order and the rest are dropped.
    EXPECT_EQ(scanner.Attributes[kMaxStoredAttributes - 1].Value, static_cast<int>(kMaxStoredAttributes) - 1);
    scanner.NextSymbol();
    // The dropped attributes are still read up to the closing '>', so the next symbol is the text
    // after the tag.
    EXPECT_EQ(scanner.TokenText, "x");
}

TEST(ReadHtmlHostileSizes, LongCommentIsSkipped) {
    const std::string html = "a<!--" + std::string(2 * 1024 * 1024, 'c') + "-->b";
    const Outcome outcome = ScanToTheEnd(html);
    // The 2 MiB comment vanishes and the text on either side joins into the one token "ab", hence
    // one symbol of two bytes.
    EXPECT_EQ(outcome.symbols, 1u);
    EXPECT_EQ(outcome.textBytes, 2u);
}

}  // namespace
}  // namespace quillery

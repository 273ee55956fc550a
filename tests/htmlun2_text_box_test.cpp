// Breaking ALT text into the lines of a placeholder's box.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/htmlun2/text_box.h"

namespace quillery {
namespace {

// Every character 6 pixels wide; lines 10 pixels high.
int FixedWidth(std::string_view text) { return 6 * static_cast<int>(text.size()); }

// One wrapping case: the test name shown in listings, the ALT text, the box width and height, and
// the lines expected.
struct BoxCase {
    const char* name;
    std::string text;
    int width;
    int height;
    std::vector<std::string> lines;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class TextInBoxLines : public ::testing::TestWithParam<BoxCase> {};

TEST_P(TextInBoxLines, WrapAtSpacesAndStopAtTheBottom) {
    // Every box here has a 10-pixel line height, and FixedWidth gives each character 6 pixels.
    const TextBox box{GetParam().width, GetParam().height, 10};
    EXPECT_EQ(WrapTextInBox(GetParam().text, box, FixedWidth), GetParam().lines);
}

// "ab cd" is 5 × 6 = 30 pixels: it fits a width of 30 and wraps at 29. "one two" is 42 pixels,
// within 48, while "one two three" is 78. A line is only placed if all 10 of its pixels fit: a
// height of 29 holds two lines, 30 holds three, and 9 holds none. A word wider than the box gets a
// line of its own.
INSTANTIATE_TEST_SUITE_P(
    TextInBox, TextInBoxLines,
    ::testing::Values(
        BoxCase{"AllOnOneLine", "a red car", 200, 50, {"a red car"}},
        BoxCase{"ExactlyTheWidthFits", "ab cd", 30, 50, {"ab cd"}},
        BoxCase{"OnePixelLessWraps", "ab cd", 29, 50, {"ab", "cd"}},
        BoxCase{"WrapsWordByWord", "one two three four", 48, 50, {"one two", "three", "four"}},
        BoxCase{"SpacesCollapse", "  one   two  ", 200, 50, {"one two"}},
        BoxCase{"WideWordStandsAlone", "a enormousword b", 30, 50, {"a", "enormousword", "b"}},
        BoxCase{"LinesStopAtTheBottom", "one two three four", 24, 29, {"one", "two"}},
        BoxCase{"LastLineFitsExactly", "one two three", 24, 30, {"one", "two", "three"}},
        BoxCase{"BoxLowerThanALine", "one", 100, 9, {}},
        BoxCase{"NoText", "", 100, 50, {}},
        BoxCase{"OnlySpaces", "   ", 100, 50, {}}),
    [](const ::testing::TestParamInfo<BoxCase>& test) { return std::string(test.param.name); });

// The given measure is used for spaces as well as words. "a b" measures 22 pixels, so a width of
// 22 keeps one line, while 21 wraps it onto the two lines that a height of 20 allows.
TEST(TextInBoxMeasure, UsesTheGivenMeasureForWordsAndSpaces) {
    // A font whose space is wide: "a b" takes 1 + 20 + 1 pixels.
    const MeasureText wideSpace = [](std::string_view text) {
        int width = 0;
        for (const char c : text) width += c == ' ' ? 20 : 1;
        return width;
    };
    EXPECT_EQ(WrapTextInBox("a b", TextBox{22, 10, 10}, wideSpace), (std::vector<std::string>{"a b"}));
    EXPECT_EQ(WrapTextInBox("a b", TextBox{21, 20, 10}, wideSpace), (std::vector<std::string>{"a", "b"}));
}

TEST(TextInBoxMeasure, NoLineHeightGivesNoLines) {
    // With a line height of 0 no line is ever placed.
    EXPECT_TRUE(WrapTextInBox("a", TextBox{100, 100, 0}, FixedWidth).empty());
}

}  // namespace
}  // namespace quillery

// The small section kinds: spacers, the horizontal rule, the page break,
// pre-formatted lines and list items with their markers, laid out and
// painted on the recording test canvas (12 pt Times: advance 8, line
// height 18, descent 4).
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/htmlsbs1/horz_line.h"
#include "engine/htmlsbs1/list_items.h"
#include "engine/htmlsbs1/list_marker.h"
#include "engine/htmlsbs1/page.h"
#include "engine/htmlsbs1/pre_formated.h"
#include "engine/htmlsbs1/spacers.h"
#include "engine/htmlsubs/section_list.h"
#include "platform/core/canvas_test_canvas.h"

namespace quillery {
namespace {

using platform::Rect;

// Each byte becomes one code point, so ASCII text reaches the sections unchanged.
std::u32string Latin1(std::string_view text) { return std::u32string(text.begin(), text.end()); }

using AttributeTexts = std::vector<std::pair<Symbol, std::string>>;

// Attributes as a tag gives them: the number read from the text, a '%' kept.
TAttributeList Attributes(const AttributeTexts& given) {
    // The pair's text is kept whole (with any '%') next to the number parsed from it: "50%" gives
    // 50, while "left", "" or "red" fail to parse and leave 0.
    TAttributeList list;
    for (const auto& [which, text] : given) {
        std::string number = text;
        if (!number.empty() && number.back() == '%') number.pop_back();
        int value = 0;
        // Only a leading integer is read; "#00FF80" and "not a colour" both yield 0, so those
        // cases depend on the kept text.
        std::istringstream(number) >> value;
        list.Emplace(which, value, text);
    }
    return list;
}

// A section of a fixed height, to put what follows at a chosen y.
class Block : public TSectionBase {
public:
    // Setting FlowHeight directly lets the page-break cases place the next section at exactly
    // `height` pixels down.
    explicit Block(int height) { FlowHeight = height; }
};

// Each test gets a fresh document root, a recording canvas and the results of its last Layout; Add
// and AddText hand ownership to `root` but return a reference for later inspection.
class Htmlsbs1Sections : public ::testing::Test {
protected:
    // The sections are built with the document's own default face, which is why recorded text
    // shows "Times New Roman 12".
    Htmlsbs1Sections() { font.Name = root.FontName; }

    template <typename Section>
    Section& Add(std::unique_ptr<Section> section) {
        // The reference is taken before the move; the object stays where it is once `root` owns
        // the pointer, so the reference stays usable while `root` lives.
        Section& added = *section;
        root.AddSection(std::move(section));
        return added;
    }
    TSection& AddText(std::unique_ptr<TSection> section, std::string_view text) {
        section->AddText(Latin1(text));
        return Add(std::move(section));
    }
    std::unique_ptr<TSection> Paragraph(int level = 0) {
        return std::make_unique<TSection>(level, Justification::Left, TUrlTarget{}, font, StyleFlags{});
    }
    std::unique_ptr<TUListItem> Bulleted(int level) {
        return std::make_unique<TUListItem>(level, TUrlTarget{}, font, StyleFlags{});
    }

    // LayoutDocument returns the document height and fills in the widest width and the number of
    // cursor positions, which are kept for the assertions.
    int Layout(int width) {
        int cursor = 0;
        height = root.LayoutDocument(canvas->Measurer(), 0, width, maxWidth, cursor);
        cursors = cursor;
        return height;
    }
    // A clip of width 0 means "wide enough for the painted box": width + x, so an offset paint is
    // not cut off on the right.
    std::vector<std::string> Paint(int width, Rect clip = Rect{0, 0, 0, 1000}, int x = 0) {
        if (clip.width == 0) clip.width = width + x;
        // Clearing first makes the returned lines belong to this paint only, so two paints in one
        // test can be compared separately.
        canvas->Clear();
        root.PaintDocument(*canvas, clip, width, x, 0);
        return canvas->Lines();
    }
    // The recorded lines that start with `kind`.
    std::vector<std::string> Only(const std::vector<std::string>& lines, std::string_view kind) const {
        std::vector<std::string> kept;
        for (const std::string& line : lines) {
            // rfind from position 0 matches only at the start, so this is a prefix test: "frame"
            // also keeps "frame3d" lines.
            if (line.rfind(kind, 0) == 0) kept.push_back(line);
        }
        return kept;
    }

    DocumentHost host;
    TSectionList root{host};
    // Held by pointer so a test can swap in a printer or low colour-depth canvas before laying
    // out.
    std::unique_ptr<platform::TestCanvas> canvas = std::make_unique<platform::TestCanvas>();
    TMyFont font;
    // These three hold the results of the most recent Layout call.
    int height = 0;
    int maxWidth = 0;
    int cursors = 0;
};

// ---- spacer and rule heights ---------------------------------------------

struct HeightCase {
    const char* name;
    // A factory rather than a section, so every run builds its own object to give to `root`.
    std::function<std::unique_ptr<TSectionBase>()> make;
    int fontSize;
    int expected;
};

// Prints only the name, so a failing case is identified without dumping the std::function.
void PrintTo(const HeightCase& c, std::ostream* out) { *out << c.name; }

class SpacerHeights : public Htmlsbs1Sections, public ::testing::WithParamInterface<HeightCase> {};

// The font size is set before the section is added and laid out; spacers, rules and page breaks
// must add no cursor positions.
TEST_P(SpacerHeights, TakeTheirHeightAndNoCursorPositions) {
    root.FontSize = GetParam().fontSize;
    root.AddSection(GetParam().make());
    EXPECT_EQ(Layout(400), GetParam().expected);
    EXPECT_EQ(cursors, 0);
}

std::unique_ptr<TSectionBase> Heading(int level) { return std::make_unique<THeadingSpace>(level); }
std::unique_ptr<TSectionBase> Rule(const AttributeTexts& given = {}) {
    return std::make_unique<THorzLine>(Attributes(given));
}

// Paragraph space scales 7/6 of the size (12 gives 14, 18 gives 21) and is 0 for sizes of 0 or
// below; heading space falls from 16 at level 1 to 4 at level 6, with 0 and 7 taking 8; 9 pt level
// 3 gives 7 after truncating 7.5.
INSTANTIATE_TEST_SUITE_P(
    Htmlsbs1, SpacerHeights,
    ::testing::Values(
        HeightCase{"paragraph", [] { return std::make_unique<TParagraphSpace>(); }, 12, 14},
        HeightCase{"paragraph_at_18pt", [] { return std::make_unique<TParagraphSpace>(); }, 18, 21},
        HeightCase{"paragraph_at_0pt", [] { return std::make_unique<TParagraphSpace>(); }, 0, 0},
        HeightCase{"paragraph_at_negative_size", [] { return std::make_unique<TParagraphSpace>(); }, -12, 0},
        HeightCase{"heading_0", [] { return Heading(0); }, 12, 8},
        HeightCase{"heading_1", [] { return Heading(1); }, 12, 16},
        HeightCase{"heading_2", [] { return Heading(2); }, 12, 12},
        HeightCase{"heading_3", [] { return Heading(3); }, 12, 10},
        HeightCase{"heading_4", [] { return Heading(4); }, 12, 8},
        HeightCase{"heading_5", [] { return Heading(5); }, 12, 6},
        HeightCase{"heading_6", [] { return Heading(6); }, 12, 4},
        HeightCase{"heading_7", [] { return Heading(7); }, 12, 8},
        HeightCase{"heading_1_at_24pt", [] { return Heading(1); }, 24, 32},
        HeightCase{"heading_3_at_9pt", [] { return Heading(3); }, 9, 7},
        HeightCase{"rule", [] { return Rule(); }, 12, 20},
        HeightCase{"rule_size_10", [] { return Rule({{SizeSy, "10"}}); }, 12, 28},
        HeightCase{"rule_at_6pt", [] { return Rule(); }, 6, 10},
        HeightCase{"page_break", [] { return std::make_unique<TPage>(); }, 12, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// Heights must be worked out at layout time from the current font size: the same three sections go
// from 16 + 14 + 20 = 50 to 32 + 28 + 40 = 100 once the default size is raised to 24.
TEST_F(Htmlsbs1Sections, HeightsFollowALaterFontSizeChange) {
    Add(std::make_unique<THeadingSpace>(1));
    Add(std::make_unique<TParagraphSpace>());
    Add(std::make_unique<THorzLine>(TAttributeList{}));
    EXPECT_EQ(Layout(400), 16 + 14 + 20);
    root.ApplyDefaults(root.FontName, root.PreFontName, root.Background, root.HotSpotColor, root.FontColor, 24);
    EXPECT_EQ(Layout(400), 32 + 28 + 40);
}

// Selection positions count only text characters, so 1..3 spans "b" through "c" across the three
// separators; the expected copy has four CR-LF pairs between them.
TEST_F(Htmlsbs1Sections, SpacersAndRulesInsideASelectionCopyAsLineBreaks) {
    AddText(Paragraph(), "ab");
    Add(std::make_unique<TParagraphSpace>());
    Add(std::make_unique<THorzLine>(TAttributeList{}));
    Add(std::make_unique<THeadingSpace>(2));
    AddText(Paragraph(), "cd");
    Layout(400);
    root.SelStart = 1;
    root.SelEnd = 3;
    SelTextBuf buffer(100);
    // The qualified call reaches the TCell version of CopySelection directly, skipping any
    // override in TSectionList.
    root.TCell::CopySelection(buffer);
    EXPECT_EQ(buffer.Text(), "b\r\n\r\n\r\n\r\nc");
}

// ---- the horizontal rule ----------------------------------------------------

struct RuleCase {
    const char* name;
    AttributeTexts attributes;
    // Formatted as the test canvas records a call: kind, x,y position, width x height, then style.
    std::string expected;  // the one recorded call, in a 400-pixel box
};

void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

class RuleShapes : public Htmlsbs1Sections, public ::testing::WithParamInterface<RuleCase> {};

// Each case must record exactly one paint call for the rule.
TEST_P(RuleShapes, PaintsBetweenTheMargins) {
    Add(std::make_unique<THorzLine>(Attributes(GetParam().attributes)));
    Layout(400);
    EXPECT_EQ(Paint(400), std::vector<std::string>{GetParam().expected});
}

// The default groove: a sunken 3D frame with white light edge and grey dark edge, 1 pixel wide.
constexpr const char* kGroove = " sunken light=ffffff dark=808080 width=1";

// Worked geometry in a 400 box: y 9 centres the 2-pixel line in its 20-pixel band; no width leaves
// 10 each side (380); 50% is 200 at (400 - 200) / 2 = 100; right-aligned 100 starts at 300; width
// 600 centres to -100.
INSTANTIATE_TEST_SUITE_P(
    Htmlsbs1, RuleShapes,
    ::testing::Values(
        RuleCase{"no_width_keeps_10_from_each_margin", {}, std::string("frame3d 10,9 380x2") + kGroove},
        RuleCase{"half_width_is_centred", {{WidthSy, "50%"}}, std::string("frame3d 100,9 200x2") + kGroove},
        RuleCase{"percent_above_100_is_no_width", {{WidthSy, "150%"}}, std::string("frame3d 10,9 380x2") + kGroove},
        RuleCase{"zero_width_is_no_width", {{WidthSy, "0"}}, std::string("frame3d 10,9 380x2") + kGroove},
        RuleCase{"negative_width_is_no_width", {{WidthSy, "-40"}}, std::string("frame3d 10,9 380x2") + kGroove},
        RuleCase{"pixels_left", {{WidthSy, "100"}, {AlignSy, "left"}}, std::string("frame3d 0,9 100x2") + kGroove},
        RuleCase{"pixels_right", {{WidthSy, "100"}, {AlignSy, "RIGHT"}}, std::string("frame3d 300,9 100x2") + kGroove},
        RuleCase{"pixels_centred", {{WidthSy, "100"}, {AlignSy, "middle"}}, std::string("frame3d 150,9 100x2") + kGroove},
        RuleCase{"percent_left_any_case", {{WidthSy, "25%"}, {AlignSy, "LeFt"}}, std::string("frame3d 0,9 100x2") + kGroove},
        RuleCase{"wider_than_the_box_overhangs_both_sides", {{WidthSy, "600"}}, std::string("frame3d -100,9 600x2") + kGroove},
        RuleCase{"huge_width_is_bounded", {{WidthSy, "2147483647"}, {AlignSy, "left"}}, std::string("frame3d 0,9 32000x2") + kGroove},
        RuleCase{"size_above_20_keeps_2", {{SizeSy, "30"}}, std::string("frame3d 10,9 380x2") + kGroove},
        RuleCase{"size_0_keeps_2", {{SizeSy, "0"}}, std::string("frame3d 10,9 380x2") + kGroove},
        RuleCase{"size_6_is_centred_in_a_taller_band", {{SizeSy, "6"}}, std::string("frame3d 10,9 380x6") + kGroove},
        RuleCase{"size_20", {{SizeSy, "20"}}, std::string("frame3d 10,9 380x20") + kGroove},
        RuleCase{"noshade_is_a_black_outline", {{NoShadeSy, ""}}, "frame 10,9 380x2 color=000000"},
        RuleCase{"colour_name_fills", {{ColorSy, "red"}, {NoShadeSy, ""}}, "fill 10,9 380x2 color=ff0000"},
        RuleCase{"colour_hex_fills", {{ColorSy, "#00FF80"}}, "fill 10,9 380x2 color=00ff80"},
        RuleCase{"no_colour_is_a_groove", {{ColorSy, "not a colour"}}, std::string("frame3d 10,9 380x2") + kGroove}),
    [](const auto& test) { return std::string(test.param.name); });

struct GrooveCase {
    const char* name;
    platform::Color background;
    // Passed both to the document and to the replacement canvas, so layout and painting agree on
    // the device.
    bool printing;
    int colorDepth;
    std::string expected;
};

void PrintTo(const GrooveCase& c, std::ostream* out) { *out << c.name; }

class RuleColours : public Htmlsbs1Sections, public ::testing::WithParamInterface<GrooveCase> {};

// The expected frames differ only in the light edge: c0c0c0 on a white page or any colour printer,
// ffffff otherwise, while a 1-bit printer gets a plain black outline.
TEST_P(RuleColours, SuitTheBackgroundAndTheDevice) {
    root.SetBackground(GetParam().background);
    root.Printing = GetParam().printing;
    // Replaced before Layout so measuring and painting both go through the chosen device.
    canvas = std::make_unique<platform::TestCanvas>(GetParam().printing, GetParam().colorDepth);
    Add(std::make_unique<THorzLine>(TAttributeList{}));
    Layout(400);
    EXPECT_EQ(Paint(400), std::vector<std::string>{GetParam().expected});
}

INSTANTIATE_TEST_SUITE_P(
    Htmlsbs1, RuleColours,
    ::testing::Values(
        GrooveCase{"button_face", 0xC0C0C0, false, 24, "frame3d 10,9 380x2 sunken light=ffffff dark=808080 width=1"},
        GrooveCase{"dark_page", 0x000040, false, 24, "frame3d 10,9 380x2 sunken light=ffffff dark=808080 width=1"},
        GrooveCase{"white_page", 0xFFFFFF, false, 24, "frame3d 10,9 380x2 sunken light=c0c0c0 dark=808080 width=1"},
        GrooveCase{"colour_printer", 0xC0C0C0, true, 24, "frame3d 10,9 380x2 sunken light=c0c0c0 dark=808080 width=1"},
        GrooveCase{"monochrome_printer", 0xFFFFFF, true, 1, "frame 10,9 380x2 color=000000"}),
    [](const auto& test) { return std::string(test.param.name); });

// Worked numbers: level 1 indents 35, so x = 7 + 35 + 10 = 52 and width = 400 - 35 - 20 = 345; the
// rule follows the 18-pixel item, so y = 18 + 9 - 10 = 17.
TEST_F(Htmlsbs1Sections, RuleFollowsTheListLevelThePaintOriginAndTheScroll) {
    AddText(Bulleted(1), "a");  // one 18-pixel line at level 1
    Add(std::make_unique<THorzLine>(Attributes({{NoShadeSy, ""}})));
    Layout(400);
    // Left margin 35 (the level), painted 7 to the right and scrolled 10 up.
    root.SetYOffset(10);
    EXPECT_EQ(Only(Paint(400, Rect{0, 0, 500, 1000}, 7), "frame"),
              std::vector<std::string>{"frame 52,17 345x2 color=000000"});
    // A clip rectangle that misses the rule's band paints no rule.
    EXPECT_TRUE(Only(Paint(400, Rect{0, 28, 500, 100}, 7), "frame").empty());
}

// ---- the page break ------------------------------------------------------------

struct PageCase {
    const char* name;
    bool printing;
    // Zero stands for a printer that reported no page height.
    int pageHeight;  // 0: the printer gave none
    // The top of the clip, i.e. where the page being painted starts in the document.
    int pageTop;
    // Height of the block before the break, which is the break's y.
    int breakAt;
    int expectedBottom;
};

void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

class PageBreaks : public Htmlsbs1Sections, public ::testing::WithParamInterface<PageCase> {};

// The paint clip is the page (top pageTop, 100 high); painting the break is what may move
// PageBottom up to the break's y.
TEST_P(PageBreaks, EndThePrintedPage) {
    const PageCase& c = GetParam();
    root.Printing = c.printing;
    root.PageHeight = c.pageHeight;
    Add(std::make_unique<Block>(c.breakAt));
    Add(std::make_unique<TPage>());
    Add(std::make_unique<Block>(500));
    Layout(400);
    Paint(400, Rect{0, c.pageTop, 400, 100});
    EXPECT_EQ(root.PageBottom, c.expectedBottom);
}

// A break moves PageBottom only while printing and only when it lies between 6 pixels below the
// page top and the page end: 5 and 104 (4 below page two's top) are ignored, 6 and 150 end their
// pages there.
INSTANTIATE_TEST_SUITE_P(
    Htmlsbs1, PageBreaks,
    ::testing::Values(PageCase{"mid_page", true, 100, 0, 50, 50},
                      PageCase{"not_printing", false, 100, 0, 50, 100},
                      PageCase{"at_the_top_of_the_page", true, 100, 0, 5, 100},
                      PageCase{"just_below_the_top", true, 100, 0, 6, 6},
                      PageCase{"at_the_bottom", true, 100, 0, 100, 100},
                      PageCase{"on_the_next_page", true, 100, 0, 150, 100},
                      PageCase{"second_page", true, 100, 100, 150, 150},
                      PageCase{"top_of_the_second_page", true, 100, 100, 104, 200},
                      PageCase{"page_height_unknown", true, 0, 100, 150, 150}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- pre-formatted lines ------------------------------------------------------

std::unique_ptr<TPreFormated> Pre(const TMyFont& font, int level = 0) {
    // Pre-formatted sections are given a copy of the font marked fixed-pitch; the caller's font is
    // left untouched.
    TMyFont fixed = font;
    fixed.Fixed = true;
    return std::make_unique<TPreFormated>(level, Justification::Left, TUrlTarget{}, fixed, StyleFlags{});
}

// 60 x's, a space and 9 y's are 70 advances of 8 = 560, plus the 35 level indent = 595; the line
// is not wrapped at the 200 window but widens the document instead.
TEST_F(Htmlsbs1Sections, PreFormattedLineWiderThanTheWindowWidensTheDocument) {
    auto made = Pre(font, 1);
    made->AddText(Latin1(std::string(60, 'x')) + U" " + Latin1(std::string(9, 'y')));
    TPreFormated& line = Add(std::move(made));
    Layout(200);
    ASSERT_EQ(line.Lines.size(), 1u);
    EXPECT_EQ(height, 18);
    EXPECT_EQ(maxWidth, 70 * 8 + 35);
}

// The unwrapped line must not leave an unbounded width behind; the reported width comes from the
// rule laid out after it at the window's 200.
TEST_F(Htmlsbs1Sections, PreFormattedLineLeavesTheWindowWidthToWhatFollows) {
    AddText(Pre(font), "ab");
    Add(std::make_unique<THorzLine>(TAttributeList{}));
    Layout(200);
    EXPECT_EQ(maxWidth, 200);  // the rule's, not the unbounded width the line was laid out in
}

// Leading, trailing and doubled spaces all survive, including across two AddText calls, and an
// empty add changes nothing.
TEST_F(Htmlsbs1Sections, PreFormattedTextKeepsEverySpace) {
    auto line = Pre(font);
    line->AddText(U"  a  b ");
    line->AddText(U" c");
    line->AddText(U"");
    EXPECT_EQ(line->Text, U"  a  b  c");
}

// 100000 + 4 characters; the slice from 99998 checks the join, the last two x's followed by
// "more".
TEST_F(Htmlsbs1Sections, LongPreFormattedTextKeepsEveryCharacter) {
    auto line = Pre(font);
    line->AddText(std::u32string(100000, U'x'));
    line->AddText(U"more");
    EXPECT_EQ(line->TextLength(), 100004);
    EXPECT_EQ(line->Text.Slice(99998, 6), "xxmore");
}

TEST_F(Htmlsbs1Sections, PreFormattedWidthsForTables) {
    struct Case {
        int characters;
        int level;
        int min;
        int max;
    };
    // Two characters are 2 x 8 = 16 both ways, plus 2 x 35 of indent at level 2 = 86; 80
    // characters are 640 wide at most but report a minimum of only 500.
    for (const Case c : {Case{2, 0, 16, 16}, Case{2, 2, 86, 86}, Case{80, 0, 500, 640}}) {
        auto line = Pre(font, c.level);
        line->AddText(std::u32string(static_cast<std::size_t>(c.characters), U'x'));
        int minWidth = -1;
        int widest = -1;
        // Both outputs start at -1 so a value left unset would fail the checks.
        line->MeasureWidths(canvas->Measurer(), minWidth, widest);
        EXPECT_EQ(minWidth, c.min) << c.characters << " at level " << c.level;
        EXPECT_EQ(widest, c.max) << c.characters << " at level " << c.level;
    }
}

// ---- list markers ----------------------------------------------------------------

struct MarkerCase {
    char32_t type;
    int number;
    const char32_t* expected;
};

// The cast is enough because every marker type used here is ASCII.
void PrintTo(const MarkerCase& c, std::ostream* out) {
    *out << static_cast<char>(c.type) << " " << c.number;
}

class MarkerText : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerText, NumbersTheItem) {
    EXPECT_EQ(ListMarkerText(GetParam().type, GetParam().number), GetParam().expected);
}

// Letters clamp to 1..26 (27 gives Z, 0 and INT_MIN give A); Roman numerals clamp to 1..20 (25 and
// INT_MAX give XX, 0 gives I); '1' and an unknown type print any int in decimal, negatives
// included; lower-case types give lower-case text.
INSTANTIATE_TEST_SUITE_P(
    Htmlsbs1, MarkerText,
    ::testing::Values(MarkerCase{U'A', 1, U"A."}, MarkerCase{U'A', 26, U"Z."}, MarkerCase{U'A', 27, U"Z."},
                      MarkerCase{U'a', 3, U"c."}, MarkerCase{U'A', 0, U"A."}, MarkerCase{U'a', INT_MIN, U"a."},
                      MarkerCase{U'I', 4, U"IV."}, MarkerCase{U'I', 9, U"IX."}, MarkerCase{U'i', 14, U"xiv."},
                      MarkerCase{U'I', 19, U"XIX."}, MarkerCase{U'I', 20, U"XX."}, MarkerCase{U'I', 25, U"XX."},
                      MarkerCase{U'i', INT_MAX, U"xx."}, MarkerCase{U'I', 0, U"I."}, MarkerCase{U'1', 12, U"12."},
                      MarkerCase{U'1', 0, U"0."}, MarkerCase{U'1', -3, U"-3."}, MarkerCase{U'x', 7, U"7."},
                      MarkerCase{U'1', INT_MIN, U"-2147483648."}));

// The number 27 is above the letter range, so the marker reads "Z.", as in the MarkerText cases.
TEST_F(Htmlsbs1Sections, OrderedMarkerEndsFivePixelsLeftOfTheTextOnItsBaseline) {
    AddText(std::make_unique<TOListItem>(1, TUrlTarget{}, font, StyleFlags{}, U'A', 27), "item");
    Layout(400);
    // Text starts at 35 (level 1); "Z." is 16 wide; the baseline is 18 - 4.
    EXPECT_EQ(Only(Paint(400), "text").front(), "text 14,14 'Z.' font=Times New Roman 12 color=000000");
    // Painted further right and scrolled, the marker moves with the text.
    root.SetYOffset(4);
    // With origin 7 and a scroll of 4 the marker goes to 14 + 7 = 21 and 14 - 4 = 10, the same
    // shift as its text.
    EXPECT_EQ(Only(Paint(400, Rect{0, 0, 500, 1000}, 7), "text").front(),
              "text 21,10 'Z.' font=Times New Roman 12 color=000000");
}

// The pixels the recorded 1-pixel-high fills cover, as rows of a 7 x 7
// picture centred on (cx, cy): '#' for `color`, '.' for nothing, '?' else.
std::vector<std::string> Picture(const std::vector<std::string>& lines, int cx, int cy, const std::string& color) {
    std::vector<std::string> rows(7, std::string(7, '.'));
    for (const std::string& line : lines) {
        int x = 0, y = 0, w = 0, h = 0;
        char hex[7] = {};
        if (std::sscanf(line.c_str(), "fill %d,%d %dx%d color=%6s", &x, &y, &w, &h, hex) != 5) continue;
        for (int py = y; py < y + h; ++py) {
            for (int px = x; px < x + w; ++px) {
                const int col = px - cx + 3;
                const int row = py - cy + 3;
                // A pixel outside the 7 x 7 area returns a one-row picture naming the fill, so the
                // comparison fails and shows the stray call.
                if (col < 0 || col > 6 || row < 0 || row > 6) return {"fill outside the picture: " + line};
                // Comparing the char array with a std::string compares text; any fill of another
                // colour marks '?'.
                rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = hex == color ? '#' : '?';
            }
        }
    }
    return rows;
}

// Both shapes fit a 5 x 5 square around the centre: a filled disc and its outline only.
const std::vector<std::string> kDisc = {".......", "..###..", ".#####.", ".#####.", ".#####.", "..###..", "......."};
const std::vector<std::string> kRing = {".......", "..###..", ".#...#.", ".#...#.", ".#...#.", "..###..", "......."};

struct BulletCase {
    int level;
    platform::Color background;
    std::string color;
    const std::vector<std::string>* shape;
};

void PrintTo(const BulletCase& c, std::ostream* out) {
    *out << "level " << c.level << " on " << platform::TestCanvas::ColorText(c.background);
}

class Bullets : public Htmlsbs1Sections, public ::testing::WithParamInterface<BulletCase> {};

// The font colour is set to a value no level colour uses, so a ring drawn in it is told apart from
// a disc.
TEST_P(Bullets, AreCirclesLeftOfTheFirstLine) {
    root.SetBackground(GetParam().background);
    root.FontColor = 0x123456;
    const int level = GetParam().level;
    AddText(Bulleted(level), "item");
    Layout(400);
    // Centred 8 left of the text (level x 35) and in the middle of the 18-pixel line.
    EXPECT_EQ(Picture(Paint(400), level * 35 - 8, 9, GetParam().color), *GetParam().shape);
}

// Discs cycle by level, navy, maroon, then red from level 3 up, on white or light grey; on a pale
// yellow or black page the bullet is a ring in the font colour.
INSTANTIATE_TEST_SUITE_P(Htmlsbs1, Bullets,
                         ::testing::Values(BulletCase{1, 0xFFFFFF, "000080", &kDisc},
                                           BulletCase{2, 0xFFFFFF, "800000", &kDisc},
                                           BulletCase{3, 0xFFFFFF, "ff0000", &kDisc},
                                           BulletCase{4, 0xC0C0C0, "000080", &kDisc},
                                           BulletCase{5, 0xC0C0C0, "800000", &kDisc},
                                           BulletCase{6, 0xC0C0C0, "ff0000", &kDisc},
                                           BulletCase{7, 0xFFFFFF, "ff0000", &kDisc},
                                           BulletCase{1, 0xFFFFE0, "123456", &kRing},
                                           BulletCase{2, 0x000000, "123456", &kRing}));

// Neither a plain item nor a definition item paints any fill, and each paints only its own text.
TEST_F(Htmlsbs1Sections, PlainAndDefinitionItemsHaveNoMarker) {
    auto plain = Bulleted(1);
    plain->Plain = true;
    AddText(std::move(plain), "plain");
    AddText(std::make_unique<TDListItem>(1, TUrlTarget{}, font, StyleFlags{}), "term");
    Layout(400);
    const std::vector<std::string> lines = Paint(400);
    EXPECT_TRUE(Only(lines, "fill").empty());
    EXPECT_EQ(Only(lines, "text").size(), 2u);
}

// "one two " is 8 x 8 = 64 and fits in 80; adding "three" (40) would not, so the text breaks into
// two lines.
TEST_F(Htmlsbs1Sections, MarkerOnlyOnTheFirstLine) {
    AddText(std::make_unique<TOListItem>(0, TUrlTarget{}, font, StyleFlags{}, U'1', 3), "one two three");
    Layout(80);  // "one two " fits, "three" goes below
    const std::vector<std::string> texts = Only(Paint(80), "text");
    // Three text calls are the marker plus the two lines, so no second marker is painted.
    ASSERT_EQ(texts.size(), 3u);
    // At level 0 the text starts at 0, so "3." (16 wide) ends 5 left of it at 0 - 5 - 16 = -21.
    EXPECT_EQ(texts[0], "text -21,14 '3.' font=Times New Roman 12 color=000000");
}

// ---- print copies ------------------------------------------------------------------

TEST_F(Htmlsbs1Sections, APrintCopyLaysOutAndPaintsLikeItsSource) {
    // The document has one section of every kind in this file, with non-default attributes, so the
    // copy must carry each one's settings.
    Add(std::make_unique<THeadingSpace>(2));
    Add(std::make_unique<THorzLine>(
        Attributes({{WidthSy, "30%"}, {AlignSy, "right"}, {SizeSy, "5"}, {ColorSy, "navy"}})));
    Add(std::make_unique<THorzLine>(Attributes({{WidthSy, "120"}, {AlignSy, "left"}, {NoShadeSy, ""}})));
    Add(std::make_unique<TParagraphSpace>());
    Add(std::make_unique<TPage>());
    AddText(Pre(font, 1), "  pre  text");
    auto plain = Bulleted(2);
    plain->Plain = true;
    AddText(std::move(plain), "plain");
    AddText(Bulleted(3), "bullet");
    AddText(std::make_unique<TDListItem>(1, TUrlTarget{}, font, StyleFlags{}), "term");
    AddText(std::make_unique<TOListItem>(2, TUrlTarget{}, font, StyleFlags{}, U'i', 14), "ordered");
    Layout(300);
    const int sourceHeight = height;
    const int sourceWidth = maxWidth;
    const std::vector<std::string> sourcePaint = Paint(300);

    // Copied after the source has been laid out and painted; the copy is then laid out on its own.
    TSectionList copy(root);
    // Separate locals keep the fixture's results from the source untouched for the comparison.
    int cursor = 0;
    int copyWidth = 0;
    EXPECT_EQ(copy.LayoutDocument(canvas->Measurer(), 0, 300, copyWidth, cursor), sourceHeight);
    EXPECT_EQ(copyWidth, sourceWidth);
    canvas->Clear();
    copy.PaintDocument(*canvas, Rect{0, 0, 300, 1000}, 300, 0, 0);
    // The whole paint record must match call for call, so any attribute the copy lost would show
    // as a differing line.
    EXPECT_EQ(canvas->Lines(), sourcePaint);
    // Index 5 follows the order added (heading, two rules, paragraph space, page, pre), so the
    // copy keeps order and each section's concrete type.
    EXPECT_NE(dynamic_cast<const TPreFormated*>(&copy[5]), nullptr);
    EXPECT_EQ(dynamic_cast<const THeadingSpace&>(copy[0]).HeadingLevel, 2);
}

}  // namespace
}  // namespace quillery

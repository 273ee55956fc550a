// Line layout of text sections through the test canvas's fixed metrics:
// 12 pt text is 8 px a character (bold 9), lines 18 px high with descent 4.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

#include "engine/htmlsbs1/pre_formated.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/htmlsubs/dump.h"
#include "engine/htmlsubs/text_dump.h"
#include "platform/core/canvas_freetype.h"
#include "platform/core/canvas_test_measurer.h"
#include "support/model_doc.h"

namespace quillery {
namespace {

using testing::Attributes;
using testing::ModelDoc;

// One layout check: a name, a lambda that builds the document, the width to lay it out in, and the
// expected dump. In the dump, h is room above, text height and room below, d the descent, flow the
// height below which the next section starts, paint the height painted, and cursors the first
// cursor plus the count.
struct LayoutCase {
    const char* name;
    std::function<void(ModelDoc&)> build;
    int width;
    const char* dump;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class LayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTable, GivesTheExpectedDump) {
    ModelDoc doc;
    GetParam().build(doc);
    EXPECT_EQ(doc.Layout(GetParam().width), GetParam().dump);
}

// Widths leave out trailing spaces: "ab " measures 16 and "verylongwordxyz " 120 (15 × 8); that
// word alone exceeds 100, so it takes a line of its own and overflows instead of being split.
const LayoutCase kLayoutCases[] = {
    {"WordLongerThanTheLineOverflows",
     [](ModelDoc& d) { d.Text("ab verylongwordxyz cd"); }, 100,
     "TSection y=0 flow=54 paint=54 cursors=0+21\n"
     "  line y=0 x=0 w=16 h=0+18+0 d=4 'ab '\n"
     "  line y=18 x=0 w=120 h=0+18+0 d=4 'verylongwordxyz '\n"
     "  line y=36 x=0 w=16 h=0+18+0 d=4 'cd'\n"},
    {"TwoTokensJoinWithOneSpace",
     [](ModelDoc& d) {
         // The two spaces between the tokens collapse into one: "a b" is 3 cursors and 24 px.
         d.Text("a ");
         d.Text(" b");
     },
     200,
     "TSection y=0 flow=18 paint=18 cursors=0+3\n"
     "  line y=0 x=0 w=24 h=0+18+0 d=4 'a b'\n"},
    {"LeadingSpaceOfASectionIsDropped",
     [](ModelDoc& d) { d.Text(" x"); }, 200,
     "TSection y=0 flow=18 paint=18 cursors=0+1\n"
     "  line y=0 x=0 w=8 h=0+18+0 d=4 'x'\n"},
    {"BreaksAfterTheLastSpaceThatFits",
     [](ModelDoc& d) { d.Text("one two three four"); }, 80,
     "TSection y=0 flow=36 paint=36 cursors=0+18\n"
     "  line y=0 x=0 w=56 h=0+18+0 d=4 'one two '\n"
     "  line y=18 x=0 w=80 h=0+18+0 d=4 'three four'\n"},
    {"CenteredAndRightAlignedLines",
     [](ModelDoc& d) {
         // Trailing spaces don't count for alignment: the 32 px of "abcd" centred in 100 start at
         // (100 - 32) / 2 = 34, and right-aligned they start at 67, ending at 99.
         d.Paragraph(Justification::Center);
         d.Text("abcd  ");
         d.Paragraph(Justification::Right);
         d.Text("abcd");
     },
     100,
     "TSection y=0 flow=18 paint=18 cursors=0+6\n"
     "  line y=0 x=34 w=32 h=0+18+0 d=4 'abcd  '\n"
     "TSection y=18 flow=18 paint=18 cursors=6+4\n"
     "  line y=0 x=67 w=32 h=0+18+0 d=4 'abcd'\n"},
    {"BoldRunRaisesWidthNotHeight",
     [](ModelDoc& d) {
         // Bold is 9 px a character: 2 × 8 + 2 × 9 = 34, and the line stays 18 high.
         d.Text("ab");
         d.Bold(true);
         d.Text("cd");
     },
     200,
     "TSection y=0 flow=18 paint=18 cursors=0+4\n"
     "  line y=0 x=0 w=34 h=0+18+0 d=4 'abcd'\n"},
    {"ImageWithHeightOnlyScalesInProportion",
     [](ModelDoc& d) { d.Image(Attributes({{SrcSy, "20x10"}, {HeightSy, "40"}})); }, 200,
     "TSection y=0 flow=40 paint=40 cursors=0+1\n"
     "  line y=0 x=0 w=80 h=40+0+0 d=0 '[img 80x40]'\n"},
    {"ImageWithWidthOnlyScalesInProportion",
     [](ModelDoc& d) { d.Image(Attributes({{SrcSy, "20x10"}, {WidthSy, "60"}})); }, 200,
     "TSection y=0 flow=30 paint=30 cursors=0+1\n"
     "  line y=0 x=0 w=60 h=30+0+0 d=0 '[img 60x30]'\n"},
    {"PercentWidthFollowsTheAvailableWidth",
     [](ModelDoc& d) { d.Image(Attributes({{SrcSy, "20x10"}, {WidthSy, "50%"}})); }, 300,
     "TSection y=0 flow=10 paint=10 cursors=0+1\n"
     "  line y=0 x=0 w=150 h=10+0+0 d=0 '[img 150x10]'\n"},
    {"ImageInALinkHasABorder",
     [](ModelDoc& d) {
         // In a link the image gains a one-pixel border on each side: 20x10 becomes 22x12.
         d.Link("next.htm");
         d.Image(Attributes({{SrcSy, "20x10"}}));
     },
     200,
     "TSection y=0 flow=12 paint=12 cursors=0+1\n"
     "  line y=0 x=0 w=22 h=12+0+0 d=0 '[img 22x12]'\n"},
    {"BorderZeroInALinkHasNone",
     [](ModelDoc& d) {
         // BORDER 0 takes the link's border away, leaving 20x10.
         d.Link("next.htm");
         d.Image(Attributes({{SrcSy, "20x10"}, {BorderSy, "0"}}));
     },
     200,
     "TSection y=0 flow=10 paint=10 cursors=0+1\n"
     "  line y=0 x=0 w=20 h=10+0+0 d=0 '[img 20x10]'\n"},
    {"BorderOutsideALinkIsIgnored",
     [](ModelDoc& d) { d.Image(Attributes({{SrcSy, "20x10"}, {BorderSy, "5"}})); }, 200,
     "TSection y=0 flow=10 paint=10 cursors=0+1\n"
     "  line y=0 x=0 w=20 h=10+0+0 d=0 '[img 20x10]'\n"},
    {"BottomAlignedTallImageMakesRoomAboveTheText",
     [](ModelDoc& d) {
         // The image's bottom sits on the baseline, 14 px down the 18 px line, so 50 - 14 = 36 px
         // are added above; the width is 24 + 10 = 34, since the space before the image is not
         // trailing.
         d.Text("ab ");
         d.Image(Attributes({{SrcSy, "10x50"}}));
     },
     200,
     "TSection y=0 flow=54 paint=54 cursors=0+4\n"
     "  line y=0 x=0 w=34 h=36+18+0 d=4 'ab [img 10x50]'\n"},
    {"TopAlignedImageHangsBelowTheText",
     [](ModelDoc& d) {
         // Top-aligned, the 50 px image starts at the line's top and hangs 50 - 18 = 32 px below
         // it.
         d.Text("ab ");
         d.Image(Attributes({{SrcSy, "10x50"}, {AlignSy, "top"}}));
     },
     200,
     "TSection y=0 flow=50 paint=50 cursors=0+4\n"
     "  line y=0 x=0 w=34 h=0+18+32 d=4 'ab [img 10x50]'\n"},
    {"MiddleAlignedImageSplitsTheExtraRoom",
     [](ModelDoc& d) {
         // 51 - 18 = 33 extra pixels are split 17 above and 16 below, the odd one going above.
         d.Text("ab ");
         d.Image(Attributes({{SrcSy, "10x51"}, {AlignSy, "middle"}}));
     },
     200,
     "TSection y=0 flow=51 paint=51 cursors=0+4\n"
     "  line y=0 x=0 w=34 h=17+18+16 d=4 'ab [img 10x51]'\n"},
    {"TextWrapsBesideALeftFloat",
     [](ModelDoc& d) {
         // The left float takes 30 px plus HSPACE 5, so text starts at x 35 with 65 px left: "aaa
         // bbb" (56) fits, and adding "ccc" (88) does not. Both lines lie beside the 40 px float,
         // so paint reaches 40 while the flow stops at 36.
         d.Image(Attributes({{SrcSy, "30x40"}, {AlignSy, "left"}}));
         d.Text("aaa bbb ccc");
     },
     100,
     "TSection y=0 flow=36 paint=40 cursors=0+12\n"
     "  line y=0 x=35 w=56 h=0+18+0 d=4 paint=40 '[left 30x40]aaa bbb '\n"
     "  line y=18 x=35 w=24 h=0+18+0 d=4 'ccc'\n"},
    {"FloatLaterInTheLineGoesBelowIt",
     [](ModelDoc& d) {
         // A float met after text on the line is placed below that line, so paint is 18 + 40 = 58,
         // while the text carries on along the same line.
         d.Text("aaa ");
         d.Image(Attributes({{SrcSy, "30x40"}, {AlignSy, "right"}}));
         d.Text("bbb");
     },
     200,
     "TSection y=0 flow=18 paint=58 cursors=0+8\n"
     "  line y=0 x=0 w=56 h=0+18+0 d=4 paint=58 'aaa [right 30x40]bbb'\n"},
    {"ClearAllStartsBelowTheFloat",
     [](ModelDoc& d) {
         // CLEAR=all moves "below" past the float: the new section starts at y 18 with an empty 40
         // - 18 = 22 px line, then "below" at x 0, which makes its flow 40.
         d.Image(Attributes({{SrcSy, "30x40"}, {AlignSy, "left"}}));
         d.Text("aaa");
         d.Paragraph().SetClear(Attributes({{ClearSy, "all"}}));
         d.Text("below");
     },
     200,
     "TSection y=0 flow=18 paint=40 cursors=0+4\n"
     "  line y=0 x=35 w=24 h=0+18+0 d=4 paint=40 '[left 30x40]aaa'\n"
     "TSection y=18 flow=40 paint=40 cursors=4+5\n"
     "  line y=0 x=35 w=0 h=0+22+0 d=0 ''\n"
     "  line y=22 x=0 w=40 h=0+18+0 d=4 'below'\n"},
    {"ClearRightIgnoresALeftFloat",
     [](ModelDoc& d) {
         // CLEAR=right leaves the left float in effect: "beside" stays at x 35, and the section
         // paints 40 - 18 = 22 px, down to the float's bottom.
         d.Image(Attributes({{SrcSy, "30x40"}, {AlignSy, "left"}}));
         d.Text("aaa");
         d.Paragraph().SetClear(Attributes({{ClearSy, "right"}}));
         d.Text("beside");
     },
     200,
     "TSection y=0 flow=18 paint=40 cursors=0+4\n"
     "  line y=0 x=35 w=24 h=0+18+0 d=4 paint=40 '[left 30x40]aaa'\n"
     "TSection y=18 flow=18 paint=22 cursors=4+6\n"
     "  line y=0 x=35 w=48 h=0+18+0 d=4 'beside'\n"},
    {"ListLevelsIndent35PixelsEach",
     [](ModelDoc& d) {
         // Each list level indents 35 px: level 1 at 35, level 2 at 70, and level 0 back at 0.
         d.Paragraph(Justification::Left, 1);
         d.Text("one");
         d.Paragraph(Justification::Left, 2);
         d.Text("two");
         d.Paragraph(Justification::Left, 0);
         d.Text("out");
     },
     200,
     "TSection y=0 flow=18 paint=18 cursors=0+3\n"
     "  line y=0 x=35 w=24 h=0+18+0 d=4 'one'\n"
     "TSection y=18 flow=18 paint=18 cursors=3+3\n"
     "  line y=0 x=70 w=24 h=0+18+0 d=4 'two'\n"
     "TSection y=36 flow=18 paint=18 cursors=6+3\n"
     "  line y=0 x=0 w=24 h=0+18+0 d=4 'out'\n"},
    {"HugeSizesAreClampedToTheLargestATagGives",
     [](ModelDoc& d) {
         // Both sizes are clamped to 32000, and the line's height, flow and paint follow them.
         d.Image(Attributes({{SrcSy, "20x10"}, {WidthSy, "2000000000"}, {HeightSy, "2000000000"}}));
     },
     200,
     "TSection y=0 flow=32000 paint=32000 cursors=0+1\n"
     "  line y=0 x=0 w=32000 h=32000+0+0 d=0 '[img 32000x32000]'\n"},
    {"ProportionalSizeIsClampedToo",
     [](ModelDoc& d) { d.Image(Attributes({{SrcSy, "1x2000"}, {WidthSy, "100"}})); }, 200,
     "TSection y=0 flow=32000 paint=32000 cursors=0+1\n"
     "  line y=0 x=0 w=100 h=32000+0+0 d=0 '[img 100x32000]'\n"},
    {"HugeFloatIsClampedAndTheTextStandsBesideIt",
     [](ModelDoc& d) {
         // HSPACE here is the lowest int value; x 32020 is the clamped 32000 width plus HSPACE 20,
         // and the text still goes beside the float although that x lies past the 200 px width.
         d.Image(Attributes({{SrcSy, "20x10"}, {AlignSy, "left"}, {WidthSy, "2000000000"}, {HeightSy, "2000000000"},
                             {HSpaceSy, "-2147483648"}}));
         d.Text("text");
     },
     200,
     // The float (HSPACE at most 20 whatever its sign) on a line of its own,
     // the text beside it.
     "TSection y=0 flow=18 paint=32000 cursors=0+5\n"
     "  line y=0 x=32020 w=0 h=0+0+0 d=0 paint=32000 '[left 32000x32000]'\n"
     "  line y=0 x=32020 w=32 h=0+18+0 d=4 'text'\n"},
    {"EmptySectionTakesNoRoom",
     [](ModelDoc& d) { d.Paragraph(); }, 200,
     "TSection y=0 flow=0 paint=0 cursors=0+0\n"},
};

INSTANTIATE_TEST_SUITE_P(Sections, LayoutTable, ::testing::ValuesIn(kLayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& tested) { return std::string(tested.param.name); });

// With no sections the dump is empty, the height is 0 and nothing is painted.
TEST(DocumentLayout, EmptyDocumentHasHeightZeroAndPaintsNothing) {
    ModelDoc doc;
    EXPECT_EQ(doc.Layout(300), "");
    EXPECT_EQ(doc.height, 0);
    EXPECT_EQ(doc.Paint(300), "");
}

TEST(DocumentLayout, HiddenImagesShowThePendingPlaceholderWithTheirAltText) {
    ModelDoc doc;
    doc.root.ShowImages = false;
    doc.Image(Attributes({{SrcSy, "200x100"}, {AltSy, "A map"}}));
    // ALT "A map" in Arial 8 (6 px a character): 30 + 2 + 24 wide, 24 high.
    EXPECT_EQ(doc.Layout(300),
              "TSection y=0 flow=24 paint=24 cursors=0+1\n"
              "  line y=0 x=0 w=56 h=24+0+0 d=0 '[img 56x24]'\n");
    // The painted placeholder holds a 16x16 icon at 4,4, the ALT text starting at x 24, and a
    // sunken 3D frame around the whole 56x24 box.
    const std::string painted = doc.Paint(300);
    EXPECT_NE(painted.find("image 4,4 16x16 from 16x16"), std::string::npos) << painted;
    EXPECT_NE(painted.find("text 24,10 'A map' font=Arial 8"), std::string::npos) << painted;
    EXPECT_NE(painted.find("frame3d 0,0 56x24 sunken"), std::string::npos) << painted;
}

// A source that cannot be found leaves the Error placeholder, sized as the pending one is: 26 px
// wide for an empty ALT.
TEST(DocumentLayout, MissingImageShowsTheErrorPlaceholder) {
    ModelDoc doc;
    TImageObj& image = doc.Image(Attributes({{SrcSy, "no-such-picture.gif"}}));
    doc.Layout(300);
    EXPECT_EQ(image.Placeholder(), ImagePlaceholder::Error);
    EXPECT_EQ(image.ImageWidth, 26);  // empty ALT: 0 + 2 + 24
}

// maxWidth reports the full 500 px image although the layout width is only 300.
TEST(DocumentLayout, MaxWidthCoversAnImageWiderThanTheWindow) {
    ModelDoc doc;
    doc.Image(Attributes({{SrcSy, "500x10"}}));
    doc.Layout(300);
    EXPECT_EQ(doc.maxWidth, 500);
}

// A page can stand any number of the largest floats side by side: the
// margin stops far past any page instead of running over, and the text's
// copy indents a line beside them no further than the largest image.
TEST(DocumentLayout, FloatsSideBySideStopAtTheFarthestReach) {
    ModelDoc doc;
    // Each float is 32000 wide, the largest the clamp allows; 600 of them add up to 19,200,000 px,
    // yet the first line's x must equal IndentManager::kMaxReach.
    const TAttributeList wide = Attributes({{SrcSy, "20x10"}, {AlignSy, "left"}, {WidthSy, "32000"}, {HeightSy, "40"}});
    for (int i = 0; i < 600; ++i) doc.Image(wide);
    doc.Text("beside");
    doc.Paragraph();
    doc.Text("below");
    const std::string dump = doc.Layout(300);
    EXPECT_NE(dump.find("  line y=0 x=" + std::to_string(IndentManager::kMaxReach) + " "), std::string::npos)
        << dump.substr(0, 300);
    int minWidth = 0;
    int maxWidth = 0;
    doc.root.MeasureWidths(doc.canvas.Measurer(), minWidth, maxWidth);
    EXPECT_EQ(minWidth, IndentManager::kMaxReach + 48);  // the floats at their farthest, and "beside"
    // 32000 / 35 = 914 steps of three spaces, on the floats' own line and
    // the two below it.
    const std::string indent(2742, ' ');
    EXPECT_EQ(DocumentText(doc.root, doc.canvas.Measurer(), 300, TextForm::Terminal),
              indent + "\n" + indent + "beside\n" + indent + "below\n");
}

TEST(DocumentLayout, MeasureWidthsGivesTheWidestWordAndTheWholeLine) {
    ModelDoc doc;
    doc.Paragraph(Justification::Left, 1);  // indent 35
    doc.Image(Attributes({{SrcSy, "30x40"}, {AlignSy, "left"}}));  // 30 + HSPACE 5
    doc.Text("a longest ");
    doc.Image(Attributes({{SrcSy, "50x10"}}));
    doc.Text("b");
    // MeasureWidths is asked here with no Layout run before it.
    doc.Close();
    int minWidth = 0;
    int maxWidth = 0;
    doc.root.MeasureWidths(doc.canvas.Measurer(), minWidth, maxWidth);
    // The widest of the image (50) and "longest" (56), plus the float and the indent.
    EXPECT_EQ(minWidth, 56 + 35 + 35);
    // "a longest " 80 + image 50 + "b" 8, plus the float and the indent.
    EXPECT_EQ(maxWidth, 138 + 35 + 35);
}

// Adds up the characters that layout hands the measurer to fit.
class CountingMeasurer : public platform::TestMeasurer {
public:
    // Adds the byte length of each text handed over, then fits it with the test metrics unchanged;
    // for ASCII text bytes equal characters.
    Fit FitText(const platform::Font& font, std::string_view text, int width) override {
        handed += text.size();
        return TestMeasurer::FitText(font, text, width);
    }
    std::size_t handed = 0;
};

// Each word is "word", a letter cycling a to z, and a space: 6000 × 6 = 36000 characters, laid out
// once as a paragraph and once as preformatted text.
TEST(DocumentLayout, LongParagraphAndListingAreFittedInWorkLinearInTheirLength) {
    std::u32string words;
    for (int i = 0; i < 6000; ++i) words += U"word" + std::u32string(1, U'a' + static_cast<char32_t>(i % 26)) + U" ";
    for (const bool pre : {false, true}) {
        SCOPED_TRACE(pre ? "PRE" : "P");
        ModelDoc doc;
        // Both kinds take the same constructor arguments, so only the section's type differs
        // between the rounds.
        std::unique_ptr<TSection> section =
            pre ? std::make_unique<TPreFormated>(0, Justification::Left, doc.url, doc.font, doc.style.flags)
                : std::make_unique<TSection>(0, Justification::Left, doc.url, doc.font, doc.style.flags);
        section->AddText(words);
        doc.Add(std::move(section));
        CountingMeasurer measurer;
        int maxWidth = 0;
        int cursor = 0;
        // LayoutDocument is called directly so that the counting measurer, not the canvas's own,
        // does the fitting.
        doc.root.LayoutDocument(measurer, 0, 300, maxWidth, cursor);
        // The final cursor equals the character count, so no character was left out.
        EXPECT_EQ(cursor, static_cast<int>(words.size()));
        // Every character is fitted, and no line looks much further than it reaches.
        EXPECT_GE(measurer.handed, words.size() - 1);
        // The bound is 3 × 36000 = 108000 bytes handed to FitText.
        EXPECT_LE(measurer.handed, 3 * words.size());
    }
}

TEST(DocumentLayout, EachLayoutMeasuresWithTheMeasurerItIsGiven) {
    // The runs share their fonts, and a shared font remembers what measured
    // it last: a layout with other fonts must not keep the old ones.
    ModelDoc doc;
    doc.Text("measured with ");
    doc.Bold(true);
    doc.Text("two measurers");
    // The first layout, with the test canvas's measurer, gives the reference dump.
    const std::string testMetrics = doc.Layout(300);
    platform::FreeTypeMeasurer realFonts;
    int maxWidth = 0;
    int cursor = 0;
    doc.root.LayoutDocument(realFonts, 0, 300, maxWidth, cursor);
    // The FreeType metrics must give a different dump, and laying out again with the test metrics
    // must bring back the first one exactly.
    EXPECT_NE(DumpLayout(doc.root), testMetrics);
    EXPECT_EQ(doc.Layout(300), testMetrics);
}

TEST(DocumentLayout, AMeasurerMadeWhereAGoneOneWasMeasuresAfresh) {
    // A measurer made at the address of one that is gone (as the next one
    // made on the same stack is) must not be taken for it: the shared fonts
    // would keep pointing at the gone measurer's fonts.
    ModelDoc doc;
    doc.Text("measured by ");
    doc.Bold(true);
    doc.Text("one measurer after another");
    std::string first;
    for (int round = 0; round < 3; ++round) {
        // Each round builds its measurer by placement new in the same aligned buffer, so every
        // measurer has the address of the one before it; each is destroyed by hand at the end of
        // its round.
        alignas(platform::FreeTypeMeasurer) unsigned char room[sizeof(platform::FreeTypeMeasurer)];
        auto* measurer = new (room) platform::FreeTypeMeasurer();
        int maxWidth = 0;
        int cursor = 0;
        doc.root.LayoutDocument(*measurer, 0, 300, maxWidth, cursor);
        const std::string layout = DumpLayout(doc.root);
        // The dump from round 0 is the reference that the later rounds must match.
        if (round == 0) first = layout;
        EXPECT_EQ(layout, first) << "round " << round;
        measurer->~FreeTypeMeasurer();
    }
}

}  // namespace
}  // namespace quillery

// Questions asked of a laid-out, painted document: links, images and cursor
// positions under a point, search, the selection's text, and the animation
// timer.  Metrics are the test canvas's: 12 pt text is 8 px a character,
// lines 18 px high.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/htmlsubs/section_list.h"
#include "platform/core/clipboard.h"
#include "support/gif_encoder.h"
#include "support/model_doc.h"

namespace quillery {
namespace {

using testing::Attributes;
using testing::ModelDoc;

// Calls the root's UrlAt with the test canvas's measurer and returns only the URL target; the
// control out-parameter is dropped, and null means no link lies under the point.
std::unique_ptr<TUrlTarget> UrlAt(ModelDoc& doc, int x, int y) {
    TFormControlObj* control = nullptr;
    std::unique_ptr<TUrlTarget> url;
    doc.root.UrlAt(doc.canvas.Measurer(), x, y, control, url);
    return url;
}

// "see " is 32 px, so "next" runs from x 32 to 64: x 35 is on it, x 3 is on "see", and x 75 is on
// " page", which follows Link("") closing the link.
TEST(DocumentHits, LinkTextAnswersWithItsUrlAndPlainTextWithNone) {
    ModelDoc doc;
    doc.Text("see ");
    doc.Link("next.htm");
    doc.Text("next");
    doc.Link("");
    doc.Text(" page");
    doc.Layout(400);
    doc.Paint(400);
    const auto onLink = UrlAt(doc, 4 * 8 + 3, 5);
    ASSERT_NE(onLink, nullptr);
    EXPECT_EQ(onLink->Url, "next.htm");
    EXPECT_EQ(UrlAt(doc, 3, 5), nullptr);
    EXPECT_EQ(UrlAt(doc, 9 * 8 + 3, 5), nullptr);
    EXPECT_EQ(UrlAt(doc, 300, 5), nullptr);  // past the end of the line
}

// In a link the image gets a one-pixel border, and ISMAP makes the hit add the point inside the
// picture to the URL as "?x,y".
TEST(DocumentHits, IsMapImageAppendsThePointInsideIt) {
    ModelDoc doc;
    doc.Link("map.cgi");
    doc.Image(Attributes({{SrcSy, "20x10"}, {IsMapSy, ""}}));
    doc.Layout(400);
    doc.Paint(400);
    // Bordered: the picture starts one pixel in.
    const auto url = UrlAt(doc, 1 + 7, 1 + 3);
    ASSERT_NE(url, nullptr);
    EXPECT_EQ(url->Url, "map.cgi?7,3");
}

// The map "nav" is in the root's MapList before layout and the image names it as "#nav"; x 15
// falls in the second area's 10..20, not the first's 0..10.
TEST(DocumentHits, UseMapImageAnswersWithTheAreaHit) {
    ModelDoc doc;
    auto map = std::make_unique<TMapItem>("nav");
    map->AddArea(Attributes({{ShapeSy, "rect"}, {CoordsSy, "0,0,10,10"}, {HrefSy, "left.htm"}}));
    map->AddArea(Attributes({{ShapeSy, "rect"}, {CoordsSy, "10,0,20,10"}, {HrefSy, "right.htm"}}));
    doc.root.MapList.push_back(std::move(map));
    doc.Image(Attributes({{SrcSy, "20x10"}, {UseMapSy, "#nav"}}));
    doc.Layout(400);
    doc.Paint(400);
    const auto right = UrlAt(doc, 15, 5);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->Url, "right.htm");
    TImageObj* image = nullptr;
    int x = 0;
    int y = 0;
    // Outside a link there is no border and the image sits at the origin, so the point inside it
    // equals the document point.
    ASSERT_TRUE(doc.root.ObjectAt(15, 5, image, x, y));
    EXPECT_EQ(image->Source, "20x10");
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 5);
}

// "first paragraph" holds cursors 0..14, so the indented second section starts at cursor 15.
TEST(DocumentHits, CursorAtAndCursorToXYAgree) {
    ModelDoc doc;
    doc.Text("first paragraph");
    doc.Paragraph(Justification::Left, 1);
    doc.Text("second");
    doc.Layout(400);
    doc.Paint(400);
    CaretPlace caret;
    // Second section: top 18, indent 35; x 35 + 2.6 characters rounds to 3.
    const int cursor = doc.root.CursorAt(doc.canvas.Measurer(), 35 + 21, 18 + 5, caret);
    EXPECT_EQ(cursor, 15 + 3);
    EXPECT_TRUE(caret.inText);
    EXPECT_EQ(caret.x, 35 + 24);
    EXPECT_EQ(caret.top, 18);
    EXPECT_EQ(caret.height, 18);
    EXPECT_EQ(caret.cell, &doc.root);
    // CursorToXY inverts the answer: it turns cursor 18 back into the caret's x and the section's
    // top.
    int x = 0;
    int y = 0;
    ASSERT_TRUE(doc.root.CursorToXY(doc.canvas.Measurer(), cursor, x, y));
    EXPECT_EQ(x, 35 + 24);
    EXPECT_EQ(y, 18);
    // Left of the indent: the line's first position, outside the text.
    EXPECT_EQ(doc.root.CursorAt(doc.canvas.Measurer(), 5, 18 + 5, caret), 15);
    EXPECT_FALSE(caret.inText);
    char32_t ch = 0;
    CursorObject object;
    // Cursor 16 is the second letter of "second"; 21 is one past its last letter at 20, so CharAt
    // answers false.
    ASSERT_TRUE(doc.root.CharAt(15 + 1, ch, object));
    EXPECT_EQ(ch, U'e');
    EXPECT_FALSE(doc.root.CharAt(15 + 6, ch, object));
}

// One search: the test's name, the text to find as Latin-1 bytes, whether case must match, the
// start cursor, and the cursor expected, -1 for none.
struct FindCase {
    const char* name;
    const char* find;
    bool matchCase;
    int start;
    int expected;
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindTable : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTable, FindsTheExpectedPosition) {
    ModelDoc doc;
    doc.Text("xx ABC abc");  // cursors 0..9
    doc.Paragraph();
    doc.Text("\xC9t\xE9 ab");  // cursors 10..15: "Été ab"
    doc.Paragraph();
    doc.Text("c");  // 16: "ab" + "c" spans two sections
    doc.Layout(400);
    std::u32string text;
    // Each byte is widened through unsigned char, so the byte \xC9 becomes code point 0xC9 rather
    // than a negative value.
    for (const char* p = GetParam().find; *p != 0; ++p) text.push_back(static_cast<unsigned char>(*p));
    EXPECT_EQ(doc.root.FindText(GetParam().start, text, GetParam().matchCase), GetParam().expected);
}

// "xx " is cursors 0..2, so "ABC" starts at 3 and "abc" at 7; from 8 only "ab" at 14..15 remains,
// its "c" at 16 lying in the next section, so that search gives -1.
const FindCase kFindCases[] = {
    {"IgnoringCaseFindsCapitals", "abc", false, 0, 3},
    {"MatchingCaseSkipsCapitals", "abc", true, 0, 7},
    {"SearchStartsAtTheCursor", "abc", false, 4, 7},
    {"AccentedCapitalsFoldToo", "\xE9T\xC9", false, 0, 10},
    {"NoMatchAcrossSections", "abc", false, 8, -1},
    {"MissingTextIsMinusOne", "zebra", false, 0, -1},
};

INSTANTIATE_TEST_SUITE_P(Sections, FindTable, ::testing::ValuesIn(kFindCases),
                         [](const ::testing::TestParamInfo<FindCase>& tested) { return std::string(tested.param.name); });

// "top line" is cursors 0..7, "nested words" 8..19 and "tail end" 20..27, so 4..24 covers "line"
// to "tail"; sections join with \r\n, and the 70 px indent becomes 2 × 3 = 6 spaces, 30 characters
// in all.
TEST(DocumentSelection, CopyAcrossSectionsIndentsThreeSpacesPer35Pixels) {
    ModelDoc doc;
    doc.Text("top line");
    doc.Paragraph(Justification::Left, 2);  // indent 70: six spaces
    doc.Text("nested words");
    doc.Paragraph();
    doc.Text("tail end");
    doc.Layout(400);
    doc.root.SelStart = 4;        // "line" of the first
    doc.root.SelEnd = 8 + 12 + 4;  // up to "tail"
    const std::string expected = "line\r\n      nested words\r\ntail";
    EXPECT_EQ(doc.root.SelectionLength(), static_cast<int>(expected.size()));
    doc.root.CopySelection();
    EXPECT_EQ(doc.host.clipboard.copies, std::vector<std::string>{expected});
}

// A start equal to the end gives length zero and no clipboard write.
TEST(DocumentSelection, EmptySelectionCopiesNothingAndCountsZero) {
    ModelDoc doc;
    doc.Text("words");
    doc.Layout(400);
    doc.root.SelStart = 3;
    doc.root.SelEnd = 3;
    EXPECT_EQ(doc.root.SelectionLength(), 0);
    doc.root.CopySelection();
    EXPECT_TRUE(doc.host.clipboard.copies.empty());
}

// The selected "bc", cursors 1..2, is drawn as its own run, white on black; baselines sit at 14,
// the 18 px line less its 4 px descent.
TEST(DocumentSelection, SelectedTextIsPaintedInverted) {
    ModelDoc doc;
    doc.root.SetBackground(0xFFFFFF);
    doc.Text("abcd");
    doc.Layout(400);
    doc.root.SelStart = 1;
    doc.root.SelEnd = 3;
    EXPECT_EQ(doc.Paint(400),
              "text 0,14 'a' font=Times New Roman 12 color=000000\n"
              "text 8,14 'bc' font=Times New Roman 12 color=ffffff bg=000000\n"
              "text 24,14 'd' font=Times New Roman 12 color=000000\n");
}

TEST(DocumentPaint, OnlySectionsMeetingTheClipArePainted) {
    ModelDoc doc;
    for (int i = 0; i < 100; ++i) {
        doc.Paragraph();
        doc.Text("line " + std::to_string(i));
    }
    doc.Layout(400);
    doc.root.SetYOffset(18 * 50);  // line 50 at the top
    doc.canvas.Clear();
    doc.root.PaintDocument(doc.canvas, platform::Rect{0, 0, 400, 36}, 400, 0, 0);
    ASSERT_EQ(doc.canvas.Lines().size(), 2u);
    EXPECT_EQ(doc.canvas.Lines()[0], "text 0,14 'line 50' font=Times New Roman 12 color=000000");
    EXPECT_EQ(doc.canvas.Lines()[1], "text 0,32 'line 51' font=Times New Roman 12 color=000000");
    int top = 0;
    int index = 0;
    // y 903 is three pixels into section 50; SectionTop must agree with the top that SectionAtY
    // reports.
    EXPECT_NE(doc.root.SectionAtY(18 * 50 + 3, top, index), nullptr);
    EXPECT_EQ(index, 50);
    EXPECT_EQ(doc.root.SectionTop(index), top);
}

// A 2x2 GIF with two colours whose two frames are filled with index 0 and index 1, each with a
// control block and a delay of 1.
std::string TwoFrameGif() {
    test::GifRecipe gif{2, 2, {0, 0, 0, 255, 255, 255}, 0, {}};
    for (const int colour : {0, 1}) {
        test::GifFrameRecipe frame;
        frame.width = 2;
        frame.height = 2;
        frame.indices = std::vector<std::uint8_t>(4, static_cast<std::uint8_t>(colour));
        frame.control = true;
        frame.delay = 1;
        gif.frames.push_back(frame);
    }
    return test::EncodeGif(gif);
}

// With bitmapRequest cleared the image is fetched through imageRequest and loads as the animated
// GIF, and layout leaves the timer enabled.
TEST(DocumentAnimation, TimerStepsShownGifsAndAsksForARedraw) {
    ModelDoc doc;
    doc.host.bitmapRequest = nullptr;
    doc.host.imageRequest = [](const std::string&) { return ImageStream(TwoFrameGif()); };
    TImageObj& image = doc.Image(Attributes({{SrcSy, "blink-for-timer-test.gif"}}));
    doc.Layout(400);
    ASSERT_NE(image.Gif(), nullptr);
    EXPECT_TRUE(doc.root.AnimationTimer().Enabled());
    EXPECT_EQ(doc.root.AnimationTimer().Interval(), TSectionList::kAnimationInterval);
    const std::vector<platform::Rect>& redraws = doc.host.redraws;
    doc.root.AnimationTimer().Fire();  // not painted yet: nothing steps
    EXPECT_TRUE(redraws.empty());
    doc.Paint(400);
    // The first tick after the delay starts the frame's time; the next one
    // after another delay changes the frame.
    for (int tick = 0; tick < 2; ++tick) {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        doc.root.AnimationTimer().Fire();
    }
    // Only the second tick changes the frame: one redraw of the image's 2x2 rectangle at the
    // origin, with the second frame current.
    ASSERT_EQ(redraws.size(), 1u);
    EXPECT_EQ(redraws[0], (platform::Rect{0, 0, 2, 2}));
    EXPECT_EQ(image.Gif()->CurrentFrame(), 2);
}

}  // namespace
}  // namespace quillery

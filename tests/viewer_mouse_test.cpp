// The viewer's mouse with the test measurer: what the pointer covers, link
// clicks against drags, drag and word selection, auto-scroll steps, image
// and right clicks, image maps, and mail links handed to the desktop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/html_viewer.h"
#include "engine/htmlsubs/image_obj.h"
#include "platform/core/canvas_test_canvas.h"
#include "support/recording_host.h"
#include "support/viewer_point.h"

namespace quillery {
namespace {

// Fixture that records every URL reported by OnHotSpotCovered and OnHotSpotClick. The mail-link
// test clears the click handler so the viewer's own handling runs instead.
class ViewerMouseTest : public ::testing::Test {
protected:
    ViewerMouseTest() {
        viewer_.SetSize(400, 200);
        viewer_.SetHistoryMaxCount(10);
        viewer_.OnHotSpotCovered = [this](const std::string& url) { covered_.push_back(url); };
        viewer_.OnHotSpotClick = [this](const std::string& url, bool& handled) {
            clicked_.push_back(url);
            handled = true;
        };
    }

    // Shows and paints the page: images answer hit tests once painted.
    void Show(const std::string& html) {
        viewer_.ShowHtmlBuffer(html);
        viewer_.Paint(canvas_, platform::Rect{0, 0, viewer_.Width(), viewer_.Height()});
    }

    // Turns a document character index into panel coordinates, measured with the same test
    // measurer the viewer lays out with.
    void PointAt(int cursor, int& x, int& y) {
        testing::PanelPointOf(viewer_, canvas_.Measurer(), cursor, x, y);
    }

    // The index of the first `text` in the document.
    int IndexOf(const std::u32string& text) {
        // Searches from index 0. A negative result means not found, which the mail-link test
        // relies on.
        return viewer_.Core().Document().FindText(0, text, true);
    }

    void Click(int x, int y) {
        viewer_.MouseDown(MouseButton::Left, x, y);
        viewer_.MouseUp(MouseButton::Left, x, y);
    }

    // Follows the event order of a real double click: a full click, then word selection at the
    // same point, then the second button release.
    void DoubleClick(int x, int y) {
        Click(x, y);
        viewer_.SelectWordAt(x, y);
        viewer_.MouseUp(MouseButton::Left, x, y);
    }

    testing::RecordingHost client_;
    platform::TestCanvas canvas_;
    THTMLViewer viewer_{client_, canvas_.Measurer()};
    std::vector<std::string> covered_;
    std::vector<std::string> clicked_;
};

// The link and the plain words sit in separate paragraphs, so points on them never share a hot
// spot.
constexpr const char* kLinkAndText = "<P><A HREF=\"next.html\" TARGET=\"side\">Next chapter</A></P><P>Plain words here";

TEST_F(ViewerMouseTest, TheCursorAndHotSpotFollowThePointer) {
    Show(kLinkAndText);
    int linkX = 0, linkY = 0, textX = 0, textY = 0;
    PointAt(IndexOf(U"chapter"), linkX, linkY);
    PointAt(IndexOf(U"words"), textX, textY);

    viewer_.MouseMove(linkX, linkY, false);
    EXPECT_EQ(viewer_.Cursor(), ViewerCursor::Hand);
    EXPECT_EQ(viewer_.HotSpotURL(), "next.html");
    EXPECT_EQ(viewer_.HotSpotTarget(), "side");
    // Moving within the same link must not report it again, which is why covered_ ends up with
    // only two entries.
    viewer_.MouseMove(linkX + 3, linkY, false);  // still on the link: no new event
    viewer_.MouseMove(textX, textY, false);
    EXPECT_EQ(viewer_.Cursor(), ViewerCursor::IBeam);
    // The bottom-right corner lies beyond all text, so the cursor becomes the plain arrow and the
    // hot spot is cleared.
    viewer_.MouseMove(390, 190, false);
    EXPECT_EQ(viewer_.Cursor(), ViewerCursor::Arrow);
    // Entering the link reports its URL once, and leaving it reports an empty string.
    EXPECT_EQ(covered_, (std::vector<std::string>{"next.html", ""}));
    EXPECT_TRUE(viewer_.HotSpotURL().empty());
}

TEST_F(ViewerMouseTest, AClickFollowsALinkButADragFromItSelects) {
    Show(kLinkAndText);
    int linkX = 0, linkY = 0, textX = 0, textY = 0;
    PointAt(IndexOf(U"chapter"), linkX, linkY);
    PointAt(IndexOf(U"here"), textX, textY);

    Click(linkX, linkY);
    EXPECT_EQ(clicked_, std::vector<std::string>{"next.html"});

    // Pressing on the link and releasing elsewhere is a drag. It selects text from the press point
    // instead of following the link, so clicked_ stays at one entry.
    viewer_.MouseDown(MouseButton::Left, linkX, linkY);
    viewer_.MouseMove(textX, textY, true);
    viewer_.MouseUp(MouseButton::Left, textX, textY);
    EXPECT_EQ(clicked_.size(), 1u);
    EXPECT_GT(viewer_.SelTextLength(), 10);
    EXPECT_EQ(viewer_.SelStart(), IndexOf(U"chapter"));
}

TEST_F(ViewerMouseTest, DraggingSelectsBetweenTheAnchorAndThePointEitherWay) {
    Show("<P>Alpha beta gamma delta");
    const int beta = IndexOf(U"beta");
    const int delta = IndexOf(U"delta");
    int bx = 0, by = 0, dx = 0, dy = 0;
    PointAt(beta, bx, by);
    PointAt(delta, dx, dy);
    // The second pass anchors at delta and drags back to beta. The selection still runs from beta
    // to delta, because start and end are ordered whatever the drag direction.
    for (const bool backwards : {false, true}) {
        viewer_.MouseDown(MouseButton::Left, backwards ? dx : bx, by);
        viewer_.MouseMove(backwards ? bx : dx, dy, true);
        viewer_.MouseUp(MouseButton::Left, backwards ? bx : dx, dy);
        EXPECT_EQ(viewer_.SelStart(), beta);
        EXPECT_EQ(viewer_.SelEnd(), delta);
    }
    // A plain click empties the selection; a move without the button leaves it.
    Click(bx, by);
    EXPECT_EQ(viewer_.SelTextLength(), 0);
    viewer_.MouseMove(dx, dy, false);
    EXPECT_EQ(viewer_.SelTextLength(), 0);
}

TEST_F(ViewerMouseTest, ADoubleClickSelectsTheWordUnderIt) {
    Show("<P>Hello, world \xC9t\xE9 9lives<P>Next");
    struct Case {
        std::u32string at;
        std::u32string word;  // empty: nothing selected
    };
    // The cases are: a point inside a word, which selects the whole word; a comma, which selects
    // nothing; accented letters, which belong to the word; and a word that starts with a digit,
    // which is taken whole.
    const Case cases[] = {{U"world", U"world"}, {U"orld", U"world"}, {U",", U""},
                          {U"\u00E9 ", U"\u00C9t\u00E9"}, {U"lives", U"9lives"}, {U"Next", U"Next"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word.begin(), c.word.end()));
        // Clears the previous case's selection, so an empty result really comes from this double
        // click.
        viewer_.SetSelLength(0);
        int x = 0, y = 0;
        PointAt(IndexOf(c.at), x, y);
        DoubleClick(x, y);
        if (c.word.empty()) {
            EXPECT_EQ(viewer_.SelTextLength(), 0);
            continue;
        }
        EXPECT_EQ(viewer_.SelStart(), IndexOf(c.word));
        EXPECT_EQ(viewer_.SelEnd(), IndexOf(c.word) + static_cast<int>(c.word.size()));
    }
}

TEST_F(ViewerMouseTest, ADoubleClickOnALinkFollowsItOnceAndSelectsNothing) {
    Show(kLinkAndText);
    int x = 0, y = 0;
    PointAt(IndexOf(U"chapter"), x, y);
    // Only the first release follows the link, and word selection does nothing over a link.
    DoubleClick(x, y);
    EXPECT_EQ(clicked_.size(), 1u);
    EXPECT_EQ(viewer_.SelTextLength(), 0);
}

TEST_F(ViewerMouseTest, DraggingOutsideScrollsInSmallThenLargeSteps) {
    std::string html;
    // 200 paragraphs make the document far taller than the 200-row view, so scrolling is possible
    // in both directions.
    for (int i = 0; i < 200; ++i) html += "<P>Paragraph " + std::to_string(i);
    Show(html);
    int x = 0, y = 0;
    PointAt(IndexOf(U"Paragraph 1"), x, y);
    viewer_.MouseDown(MouseButton::Left, x, y);
    // Row 100 is inside the view, so dragging there starts no auto-scroll. Only leaving the view
    // does.
    viewer_.MouseMove(x, 100, true);
    EXPECT_FALSE(viewer_.AutoScrolling());
    viewer_.MouseMove(x, viewer_.Height() + 5, true);
    ASSERT_TRUE(viewer_.AutoScrolling());

    struct Step {
        int y;
        int moved;
    };
    const int height = viewer_.Height();
    // Up to 15 rows past the edge the view scrolls by 16. From 16 rows past it scrolls by 128.
    // Above the view the same steps apply with a minus sign. For example, height+15 moves 16,
    // height+16 moves 128, -20 moves -128, and row 0 moves -16.
    for (const Step step : {Step{height + 5, 16}, Step{height + 15, 16}, Step{height + 16, 128}, Step{-20, -128},
                            Step{0, -16}}) {
        const int before = viewer_.VScrollPos();
        EXPECT_TRUE(viewer_.AutoScrollStep(x, step.y));
        EXPECT_EQ(viewer_.VScrollPos() - before, step.moved) << "pointer at " << step.y;
    }
    // The scrolling drag also extends the selection.
    EXPECT_GT(viewer_.SelEnd(), viewer_.SelStart());
    EXPECT_FALSE(viewer_.AutoScrollStep(x, 50));  // back inside: the steps stop
    EXPECT_FALSE(viewer_.AutoScrolling());

    viewer_.MouseMove(x, -3, true);
    // Releasing the button outside the view ends auto-scroll even though the pointer is still
    // outside.
    viewer_.MouseUp(MouseButton::Left, x, -3);  // the release stops them too
    EXPECT_FALSE(viewer_.AutoScrollStep(x, -3));
}

TEST_F(ViewerMouseTest, ImagesReportOverClickAndRightClickWithTheirLink) {
    Show(
        "<P>Look <A HREF=\"big.html\" TARGET=\"_top\"><IMG SRC=\"pic.gif\" WIDTH=60 HEIGHT=40></A> "
        "and <IMG SRC=\"plain.gif\" WIDTH=30 HEIGHT=30> done");
    std::vector<std::string> seen;
    RightClickParameters right;
    viewer_.OnImageOver = [&](TImageObj&, int ix, int iy) { seen.push_back("over " + std::to_string(ix) + "," + std::to_string(iy)); };
    viewer_.OnImageClick = [&](TImageObj&, MouseButton button, int, int) {
        seen.push_back(button == MouseButton::Right ? "right click" : "click");
    };
    viewer_.OnRightClick = [&](const RightClickParameters& parameters) { right = parameters; };

    int linkedX = 0, linkedY = 0, plainX = 0, plainY = 0;
    // The image occupies the character position right after "Look ", which is five characters in.
    // Likewise the second image follows "and ".
    PointAt(IndexOf(U"Look") + 5, linkedX, linkedY);
    PointAt(IndexOf(U"and") + 4, plainX, plainY);
    // A right press and release inside the linked 60x40 image. OnRightClick gets the link's URL
    // and target plus the point measured inside the image.
    viewer_.MouseDown(MouseButton::Right, linkedX + 9, linkedY + 20);
    viewer_.MouseUp(MouseButton::Right, linkedX + 9, linkedY + 20);
    EXPECT_EQ(right.url, "big.html");
    EXPECT_EQ(right.target, "_top");
    ASSERT_NE(right.image, nullptr);
    EXPECT_EQ(right.imageX, linkedX + 9 - right.image->PaintX);
    // The image's top in panel rows: the point's row less the one inside.
    const int linkedTop = right.image->PaintY - viewer_.VScrollPos();
    EXPECT_EQ(right.imageY, linkedY + 20 - linkedTop);

    // Over an unlinked image the cursor stays an arrow, and OnImageOver reports the offset inside
    // the image.
    viewer_.MouseMove(plainX + 2, plainY + 25, false);
    EXPECT_EQ(viewer_.Cursor(), ViewerCursor::Arrow);
    // A release alone still counts as a right click on the plain image, reported with no URL.
    viewer_.MouseUp(MouseButton::Right, plainX + 2, plainY + 25);
    EXPECT_TRUE(right.url.empty());
    ASSERT_NE(right.image, nullptr);
    const int plainTop = right.image->PaintY - viewer_.VScrollPos();
    const std::string over =
        "over " + std::to_string(plainX + 2 - right.image->PaintX) + "," + std::to_string(plainY + 25 - plainTop);
    // The events arrive in order: the first right click, the move over the plain image, then the
    // second right click.
    EXPECT_EQ(seen, (std::vector<std::string>{"right click", over, "right click"}));
}

TEST_F(ViewerMouseTest, AClickInAnImageMapAreaFollowsItsLink) {
    Show(
        "<MAP NAME=\"m\"><AREA SHAPE=RECT COORDS=\"0,0,50,50\" HREF=\"left.html\">"
        "<AREA SHAPE=RECT COORDS=\"50,0,100,50\" HREF=\"right.html\"></MAP>"
        "<P><IMG SRC=\"map.gif\" WIDTH=100 HEIGHT=50 USEMAP=\"#m\">");
    int x = 0, y = 0;
    // The map element produces no text, so index 0 is the image. Offsets 10 and 70 then land in
    // the left and right areas.
    PointAt(0, x, y);
    Click(x + 10, y + 10);
    Click(x + 70, y + 10);
    EXPECT_EQ(clicked_, (std::vector<std::string>{"left.html", "right.html"}));
}

TEST_F(ViewerMouseTest, AMailLinkHandsTheWholeAddressToTheOpenerAndStaysPut) {
    Show("<P><A HREF=\"mailto: someone@example.org\">Write</A> to us");
    viewer_.OnHotSpotClick = nullptr;
    std::vector<std::vector<std::string>> opened;
    viewer_.ShellOpener = [&](const std::vector<std::string>& arguments) {
        opened.push_back(arguments);
        return true;
    };
    int historyChanges = 0;
    viewer_.OnHistoryChange = [&] { ++historyChanges; };
    int x = 0, y = 0;
    PointAt(IndexOf(U"Write"), x, y);
    Click(x, y);
    // The space after "mailto:" is removed, and the whole address goes to the opener as the second
    // argument, after "xdg-open".
    EXPECT_EQ(opened, (std::vector<std::vector<std::string>>{{"xdg-open", "mailto:someone@example.org"}}));
    // Handing the link to the desktop adds no history entry and leaves the current page shown.
    EXPECT_EQ(historyChanges, 0);
    EXPECT_GE(IndexOf(U"to us"), 0);  // the page is still the one shown
}

}  // namespace
}  // namespace quillery

// The viewer control's logic on the sample book's pages, with the test
// measurer: loading with anchors, a missing file that changes nothing, the
// history with going back and forward, property clamps, the scroll bars'
// arithmetic, resizing, reference expansion, find, select and copy, link
// clicks, and the events a page fires.
#include "controls/html_viewer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/core/canvas_test_canvas.h"
#include "shared/errors.h"
#include "support/recording_host.h"
#include "support/viewer_point.h"
#include "test_support.h"

namespace quillery {
namespace {

// Ends in a slash so page names can be appended directly.
const std::string kBook = std::string(QUILLERY_SOURCE_DIR) + "/assets/sample-book/";

class HtmlViewerTest : public ::testing::Test {
protected:
    HtmlViewerTest() {
        viewer_.SetSize(400, 200);
        viewer_.SetHistoryMaxCount(10);
    }

    // Turns a character position in the document into panel coordinates by the test measurer, for
    // mouse events.
    void PointAt(int cursor, int& x, int& y) {
        testing::PanelPointOf(viewer_, canvas_.Measurer(), cursor, x, y);
    }

    void Click(int x, int y) {
        viewer_.MouseDown(MouseButton::Left, x, y);
        viewer_.MouseUp(MouseButton::Left, x, y);
    }

    // client_ and canvas_ are declared before viewer_, so they exist when viewer_ takes references
    // to them; moving viewer_ above them would hand it unbuilt objects.
    testing::RecordingHost client_;
    platform::TestCanvas canvas_;
    THTMLViewer viewer_{client_, canvas_.Measurer()};
};

TEST_F(HtmlViewerTest, StartsEmptyWithItsInitialProperties) {
    THTMLViewer fresh(client_, canvas_.Measurer());
    // A fresh viewer keeps no history (maximum 0), unlike the fixture's viewer, which keeps 10.
    EXPECT_EQ(fresh.Width(), 150);
    EXPECT_EQ(fresh.Height(), 150);
    EXPECT_FALSE(fresh.ViewImages());
    EXPECT_EQ(fresh.DefBackground(), 0xC0C0C0u);
    EXPECT_EQ(fresh.DefFontColor(), 0x000000u);
    EXPECT_EQ(fresh.DefHotSpotColor(), 0x0000FFu);
    EXPECT_EQ(fresh.DefFontName(), "Times New Roman");
    EXPECT_EQ(fresh.DefPreFontName(), "Courier New");
    EXPECT_EQ(fresh.DefFontSize(), 12);
    EXPECT_EQ(fresh.MarginWidth(), 10);
    EXPECT_EQ(fresh.MarginHeight(), 5);
    EXPECT_EQ(fresh.ImageCacheCount(), 5);
    EXPECT_EQ(fresh.HistoryMaxCount(), 0);
    EXPECT_EQ(fresh.ScrollBars(), ScrollStyle::Both);
    EXPECT_EQ(fresh.Border(), BorderStyle::Focused);
    EXPECT_DOUBLE_EQ(fresh.PrintMarginLeft + fresh.PrintMarginRight + fresh.PrintMarginTop + fresh.PrintMarginBottom,
                     8.0);
    EXPECT_FALSE(fresh.Bars().vertical);
    EXPECT_FALSE(fresh.Bars().horizontal);
    EXPECT_TRUE(fresh.DocumentFile().empty());
}

TEST_F(HtmlViewerTest, PropertiesKeepToTheirBounds) {
    // Out-of-range margins are ignored and the previous values stay; 50 and 0 are accepted.
    viewer_.SetMarginWidth(51);
    viewer_.SetMarginHeight(-1);
    EXPECT_EQ(viewer_.MarginWidth(), 10);
    EXPECT_EQ(viewer_.MarginHeight(), 5);
    viewer_.SetMarginWidth(50);
    viewer_.SetMarginHeight(0);
    EXPECT_EQ(viewer_.MarginWidth(), 50);
    EXPECT_EQ(viewer_.MarginHeight(), 0);
    // The image cache count is clamped into 0 to 20, not ignored.
    viewer_.SetImageCacheCount(25);
    EXPECT_EQ(viewer_.ImageCacheCount(), 20);
    viewer_.SetImageCacheCount(-4);
    EXPECT_EQ(viewer_.ImageCacheCount(), 0);
    viewer_.SetImageCacheCount(5);
    viewer_.SetDefFontSize(3);
    // A font size below 6 is raised to 6, and a long font name is cut to kMaxFontNameLength.
    EXPECT_EQ(viewer_.DefFontSize(), 6);
    viewer_.SetDefFontName(std::string(40, 'x'));
    EXPECT_EQ(viewer_.DefFontName().size(), TSectionList::kMaxFontNameLength);
    viewer_.SetHistoryMaxCount(-2);
    // A negative history maximum is ignored.
    EXPECT_EQ(viewer_.HistoryMaxCount(), 10);
    viewer_.SetServerRoot("  /book/  ");
    // The server root loses its surrounding spaces and its trailing slash.
    EXPECT_EQ(viewer_.ServerRoot(), "/book");
}

TEST_F(HtmlViewerTest, AnAnchorInTheNameScrollsToItAndAnUnknownOneMovesNothing) {
    viewer_.ShowHtmlFile(kBook + "manual/manual.html#Printing");
    EXPECT_EQ(viewer_.DocumentTitle(), "Leafview Reader's Manual");
    const int atPrinting = viewer_.VScrollPos();
    EXPECT_GT(atPrinting, 0);
    // An unknown anchor returns false and leaves the scroll position alone.
    EXPECT_FALSE(viewer_.JumpToAnchor("#nowhere"));
    EXPECT_EQ(viewer_.VScrollPos(), atPrinting);
    EXPECT_TRUE(viewer_.JumpToAnchor("#top"));
    EXPECT_EQ(viewer_.VScrollPos(), 0);
    // Anchors are found with or without a leading '#'; "finding" lies between the top and
    // "Printing".
    EXPECT_TRUE(viewer_.JumpToAnchor("finding"));
    EXPECT_GT(viewer_.VScrollPos(), 0);
    EXPECT_LT(viewer_.VScrollPos(), atPrinting);
}

TEST_F(HtmlViewerTest, TheSameFileKeepsItsPlaceAndAnotherStartsAtTheTop) {
    viewer_.ShowHtmlFile(kBook + "index.html");
    viewer_.SetVScrollPos(60);
    // Showing the file already shown keeps the scroll position and adds no history entry.
    viewer_.ShowHtmlFile(kBook + "index.html");
    EXPECT_EQ(viewer_.VScrollPos(), 60);
    EXPECT_EQ(viewer_.History().size(), 1u);
    viewer_.ShowHtmlFile(kBook + "chapters/chapter1.html");
    EXPECT_EQ(viewer_.VScrollPos(), 0);
}

TEST_F(HtmlViewerTest, AMissingFileRaisesAndLeavesTheDocumentShownAndUsable) {
    viewer_.ShowHtmlFile(kBook + "index.html");
    viewer_.SetVScrollPos(40);
    const std::string missing = kBook + "chapters/missing.html";
    try {
        viewer_.ShowHtmlFile(missing);
        FAIL() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_EQ(std::string(error.what()), "Can't locate file: " + missing);
    }
    // After the failed load the viewer is not busy and the old page, its position and its history
    // are unchanged. Find still works, and the next load adds history normally.
    EXPECT_FALSE(viewer_.Busy());
    EXPECT_EQ(viewer_.DocumentFile(), kBook + "index.html");
    EXPECT_EQ(viewer_.DocumentTitle(), "The Quillery Sample Book");
    EXPECT_EQ(viewer_.VScrollPos(), 40);
    EXPECT_EQ(viewer_.History().size(), 1u);
    EXPECT_TRUE(viewer_.FindText("Bindery", false));
    viewer_.ShowHtmlFile(kBook + "chapters/chapter1.html");
    EXPECT_EQ(viewer_.History().size(), 2u);
}

TEST_F(HtmlViewerTest, TextFilesAndPicturesShowByKind) {
    viewer_.SetViewImages(true);
    viewer_.LoadFromFile(kBook + "notes.txt");
    EXPECT_EQ(viewer_.History().front().kind, ViewerCore::FileKind::Text);
    viewer_.SelectAllText();
    EXPECT_GT(viewer_.SelTextLength(), 0);
    viewer_.LoadFromFile(kBook + "images/desk.jpg");
    EXPECT_EQ(viewer_.History().front().kind, ViewerCore::FileKind::Picture);
    // The 160 by 120 picture sets a document height of at least 120 and below 160.
    EXPECT_GE(viewer_.DocumentHeight(), 120);  // the 160 x 120 picture
    EXPECT_LT(viewer_.DocumentHeight(), 160);
}

TEST_F(HtmlViewerTest, HistoryKeepsTheNewestAndGoesBackWhereTheReaderWas) {
    int changes = 0;
    viewer_.OnHistoryChange = [&] { ++changes; };
    viewer_.SetHistoryMaxCount(3);
    viewer_.ShowHtmlFile(kBook + "index.html");
    viewer_.SetVScrollPos(50);
    // The place on index.html at scroll 50, compared again after going back to it.
    const std::int32_t leftAt = viewer_.PositionCode();
    for (const char* page : {"chapters/chapter1.html", "chapters/chapter2.html", "chapters/lists.html"})
        viewer_.ShowHtmlFile(kBook + page);
    ASSERT_EQ(viewer_.History().size(), 3u);
    // Entry 0 is the newest page. With a maximum of 3 the first page, index.html, was dropped, and
    // each of the four loads fired OnHistoryChange once.
    EXPECT_EQ(viewer_.History()[0].fileName, kBook + "chapters/lists.html");
    EXPECT_EQ(viewer_.History()[2].fileName, kBook + "chapters/chapter1.html");
    EXPECT_EQ(changes, 4);

    viewer_.SetHistoryMaxCount(10);  // larger: kept
    EXPECT_EQ(viewer_.History().size(), 3u);
    viewer_.ClearHistory();
    viewer_.ShowHtmlFile(kBook + "index.html");
    viewer_.SetVScrollPos(50);
    viewer_.ShowHtmlFile(kBook + "chapters/chapter1.html");
    viewer_.ShowHtmlFile(kBook + "chapters/chapter2.html");
    EXPECT_TRUE(viewer_.GoBack());
    EXPECT_TRUE(viewer_.GoBack());
    EXPECT_EQ(viewer_.DocumentFile(), kBook + "index.html");
    // The history index counts from the newest entry, so two steps back reach 2.
    EXPECT_EQ(viewer_.HistoryIndex(), 2);
    // Going back restores the exact place the reader left, not the top.
    EXPECT_EQ(viewer_.PositionCode(), leftAt);
    EXPECT_FALSE(viewer_.GoBack());
    EXPECT_TRUE(viewer_.GoForward());
    EXPECT_EQ(viewer_.DocumentFile(), kBook + "chapters/chapter1.html");
    // A new page from the middle drops the pages ahead of it.
    viewer_.ShowHtmlFile(kBook + "chapters/lists.html");
    ASSERT_EQ(viewer_.History().size(), 3u);
    EXPECT_EQ(viewer_.HistoryIndex(), 0);
    EXPECT_EQ(viewer_.History()[1].fileName, kBook + "chapters/chapter1.html");
    EXPECT_FALSE(viewer_.GoForward());

    // Lowering the maximum to 0 clears the history, and later loads are not recorded.
    viewer_.SetHistoryMaxCount(0);  // smaller: cleared, and nothing more kept
    viewer_.ShowHtmlFile(kBook + "index.html");
    EXPECT_TRUE(viewer_.History().empty());
}

struct BarsCase {
    const char* name;
    ScrollStyle style;
    int documentWidth;
    int documentHeight;
    bool vertical;
    bool horizontal;
};

// In a 400 by 300 window each bar takes 16 pixels and the default border 2. The row "wide and
// nearly tall" has a height of 290, which fits 300 but not the 284 left after the horizontal bar,
// so it gets both bars.
TEST(ArrangeScrollBars, ShowsTheBarsTheDocumentNeeds) {
    const BarsCase cases[] = {
        {"small", ScrollStyle::Both, 100, 100, false, false},
        {"tall", ScrollStyle::Both, 100, 1000, true, false},
        {"wide", ScrollStyle::Both, 1000, 100, false, true},
        {"wide and nearly tall", ScrollStyle::Both, 1000, 290, true, true},
        {"tall and wide", ScrollStyle::Both, 1000, 1000, true, true},
        {"no bars", ScrollStyle::NoBars, 1000, 1000, false, false},
        {"vertical only", ScrollStyle::Vertical, 1000, 1000, true, false},
        {"horizontal only", ScrollStyle::Horizontal, 1000, 1000, false, true},
    };
    for (const BarsCase& c : cases) {
        ScrollBarInput in;
        in.width = 400;
        in.height = 300;
        in.documentWidth = c.documentWidth;
        in.documentHeight = c.documentHeight;
        in.marginWidth = 10;
        in.style = c.style;
        const ScrollBarLayout out = ArrangeScrollBars(in);
        EXPECT_EQ(out.vertical, c.vertical) << c.name;
        EXPECT_EQ(out.horizontal, c.horizontal) << c.name;
        EXPECT_EQ(out.panel.width, (c.vertical ? 384 : 400) - 2) << c.name;
        EXPECT_EQ(out.panel.height, (c.horizontal ? 284 : 300) - 2) << c.name;
    }
}

TEST(ArrangeScrollBars, RangesReachPastSixteenBitsAndStopAtTheWidestDocument) {
    ScrollBarInput in;
    in.width = 400;
    in.height = 300;
    in.documentWidth = 5000;
    in.documentHeight = 5'000'000;
    in.marginWidth = 10;
    // Without a frame nothing is subtracted for a border, so the panel starts at x 0.
    in.border = BorderStyle::NoFrame;
    const ScrollBarLayout out = ArrangeScrollBars(in);
    // The vertical range is the document height itself, even past 65535.
    EXPECT_EQ(out.verticalMax, 5'000'000);
    // The 5000-wide document is held to kWidestDocument plus 20.
    EXPECT_EQ(out.horizontalMax, kWidestDocument + 20);
    EXPECT_EQ(out.panel.x, 0);
    // A page step is the panel height less one line step.
    EXPECT_EQ(out.verticalPageStep, out.panel.height - kVerticalLineStep);
}

TEST_F(HtmlViewerTest, TheKeyboardScrollsWithinTheDocumentEvenWithoutBars) {
    viewer_.SetScrollBars(ScrollStyle::NoBars);
    viewer_.ShowHtmlFile(kBook + "manual/manual.html");
    EXPECT_FALSE(viewer_.Bars().vertical);
    // The lowest scroll position is the document height less the panel height; the test needs at
    // least 200 of it to scroll.
    const int bottom = viewer_.DocumentHeight() - viewer_.Bars().panel.height;
    ASSERT_GT(bottom, 200);
    EXPECT_TRUE(viewer_.Key(ViewerKey::LineDown));
    EXPECT_EQ(viewer_.VScrollPos(), kVerticalLineStep);
    EXPECT_TRUE(viewer_.Key(ViewerKey::PageDown));
    EXPECT_EQ(viewer_.VScrollPos(), kVerticalLineStep + viewer_.Bars().verticalPageStep);
    EXPECT_TRUE(viewer_.Key(ViewerKey::End));
    EXPECT_EQ(viewer_.VScrollPos(), bottom);
    // At the bottom LineDown returns false, as LineUp does at the top, because neither moves.
    EXPECT_FALSE(viewer_.Key(ViewerKey::LineDown));
    EXPECT_TRUE(viewer_.Key(ViewerKey::Home));
    EXPECT_FALSE(viewer_.Key(ViewerKey::LineUp));
    EXPECT_EQ(viewer_.VScrollPos(), 0);
    // ScrollToY and SetVScrollPos both clamp to the range from 0 to the bottom.
    viewer_.ScrollToY(-50);
    EXPECT_EQ(viewer_.VScrollPos(), 0);
    viewer_.SetVScrollPos(1'000'000);
    EXPECT_EQ(viewer_.VScrollPos(), bottom);
}

TEST_F(HtmlViewerTest, AHeightChangeLaysNothingOutAndAWidthChangeOnceKeepingThePlace) {
    viewer_.ShowHtmlFile(kBook + "manual/manual.html#moving");
    const int layouts = viewer_.LayoutCount();
    const std::int32_t place = viewer_.PositionCode();
    const int position = viewer_.VScrollPos();
    viewer_.SetSize(400, 260);
    // A height change keeps the layout and the position; the panel is 260 less the 2-pixel border.
    EXPECT_EQ(viewer_.LayoutCount(), layouts);
    EXPECT_EQ(viewer_.VScrollPos(), position);
    EXPECT_EQ(viewer_.Bars().panel.height, 258);
    viewer_.SetSize(300, 260);
    // A width change lays the page out once more and restores the same position code.
    EXPECT_EQ(viewer_.LayoutCount(), layouts + 1);
    EXPECT_EQ(viewer_.PositionCode(), place);
    viewer_.SetSize(300, 5000);  // taller than the document: back to the top
    EXPECT_EQ(viewer_.VScrollPos(), 0);
    EXPECT_FALSE(viewer_.Bars().vertical);
}

// Each case sets both the server root and the base, so no case depends on the one before.
TEST_F(HtmlViewerTest, ReferencesExpandAgainstTheServerRootTheBaseOrThePage) {
    viewer_.ShowHtmlFile(kBook + "manual/manual.html");
    struct Case {
        const char* serverRoot;
        const char* base;
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"", "", "faq.html", kBook + "manual/faq.html"},
        {"", "", " ../index.html ", kBook + "index.html"},
        {"", "", "..\\chapters\\chapter1.html", kBook + "chapters/chapter1.html"},
        {"/book", "", "/pics/a.gif", "/book/pics/a.gif"},
        {"/book", "", "\\pics\\a.gif", "/book/pics/a.gif"},
        {"/book", "", "file:///c|/book/a.htm", "/book/a.htm"},
        {"", "/other/", "x.htm", "/other/x.htm"},
        {"", "DosPath", "x.htm", "x.htm"},
        {"", "dospath", "sub/x.htm", "sub/x.htm"},
    };
    for (const Case& c : cases) {
        viewer_.SetServerRoot(c.serverRoot);
        viewer_.SetBase(c.base);
        EXPECT_EQ(viewer_.ExpandReference(c.name), c.expected) << c.name << " base " << c.base;
    }
}

TEST_F(HtmlViewerTest, FindGoesFromOccurrenceToOccurrenceAndSelectsIt) {
    viewer_.ShowHtmlFile(kBook + "manual/manual.html");
    // The false flag ignores case. The match is selected with its 8 characters, and CopySelection
    // sends it to the host's clipboard.
    ASSERT_TRUE(viewer_.FindText("leafview", false));
    const int first = viewer_.SelStart();
    EXPECT_EQ(viewer_.SelEnd() - first, 8);
    viewer_.CopySelection();
    ASSERT_EQ(client_.clipboard.copies.size(), 1u);
    EXPECT_NE(client_.clipboard.copies[0].find("Leafview"), std::string::npos);
    // A second find starts after the current selection.
    ASSERT_TRUE(viewer_.FindText("leafview", false));
    EXPECT_GT(viewer_.SelStart(), first);
    EXPECT_FALSE(viewer_.FindText("no such words anywhere", false));
    // An empty search string finds nothing, and with case matching "LEAFVIEW" does not match
    // "Leafview".
    EXPECT_FALSE(viewer_.FindText("", false));
    EXPECT_FALSE(viewer_.FindText("LEAFVIEW", true));
    // Far down the page, the view follows.
    viewer_.SetCaretPos(0);
    ASSERT_TRUE(viewer_.FindText("glossary", false));
    // Follows occurrences to the last one, far enough down that the view must scroll.
    while (viewer_.FindText("glossary", false)) {
    }
    EXPECT_GT(viewer_.VScrollPos(), 0);
}

// Search ignores case beyond ASCII too, and copies give the characters.
TEST_F(HtmlViewerTest, FindAndCopyWorkOnCharactersBeyondLatin1) {
    viewer_.ShowHtmlStrings({"<meta charset=utf-8><p>Caf\xC3\xA9 \xC3\x89T\xC3\x89 "
                             "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1 "
                             "\xD0\x9C\xD0\xB8\xD1\x80 \xE4\xB8\xAD\xE6\x96\x87"});
    struct Case {
        const char* typed;  // as a find box gives it, in UTF-8
        bool matchCase;
        // Counted in characters, not bytes: the six UTF-8 bytes of "été" select 3.
        int selectedLength;  // 0: not found
    };
    const Case cases[] = {
        {"\xC3\xA9t\xC3\xA9", false, 3},                  // été finds ÉTÉ
        {"\xC3\xA9t\xC3\xA9", true, 0},
        {"\xCE\xBA\xCE\x91\xCE\x9B", false, 3},         // κΑΛ finds Καλ
        {"\xD0\xBC\xD0\x98\xD0\xA0", false, 3},         // мИР finds Мир
        {"\xE4\xB8\xAD\xE6\x96\x87", true, 2},          // 中文
        {"\xE6\x96\x87\xE4\xB8\xAD", false, 0},
    };
    for (const Case& c : cases) {
        // Clearing the caret and the selection makes each case search the whole page from the top.
        viewer_.SetCaretPos(0);
        viewer_.SetSelLength(0);
        EXPECT_EQ(viewer_.FindText(c.typed, c.matchCase), c.selectedLength > 0) << c.typed;
        if (c.selectedLength > 0) {
            EXPECT_EQ(viewer_.SelEnd() - viewer_.SelStart(), c.selectedLength) << c.typed;
        }
    }
    viewer_.SelectAllText();
    viewer_.CopySelection();
    ASSERT_FALSE(client_.clipboard.copies.empty());
    // The copy keeps the Cyrillic and CJK characters as UTF-8.
    EXPECT_NE(client_.clipboard.copies.back().find("\xD0\x9C\xD0\xB8\xD1\x80 \xE4\xB8\xAD\xE6\x96\x87"),
              std::string::npos);
}

TEST_F(HtmlViewerTest, SelectAllCopiesThePageToTheHostsClipboard) {
    viewer_.ShowHtmlFile(kBook + "chapters/chapter1.html");
    viewer_.SelectAllText();
    const int length = viewer_.SelTextLength();
    EXPECT_GT(length, 500);
    viewer_.CopySelection();
    ASSERT_EQ(client_.clipboard.copies.size(), 1u);
    EXPECT_NE(client_.clipboard.copies[0].find("Bindery"), std::string::npos);
    viewer_.SetSelLength(0);
    EXPECT_EQ(viewer_.SelTextLength(), 0);
    // With NoSelect on, SelectAllText selects nothing.
    viewer_.SetNoSelect(true);
    viewer_.SelectAllText();
    EXPECT_EQ(viewer_.SelTextLength(), 0);
}

TEST_F(HtmlViewerTest, AClickOnALinkFollowsItUnlessTheOwnerHandlesIt) {
    viewer_.SetSize(600, 600);
    viewer_.ShowHtmlFile(kBook + "index.html");
    // Finding the link's text gives a character position inside it, and PointAt turns that into a
    // mouse position.
    ASSERT_TRUE(viewer_.FindText("Reading a book", true));
    int x = 0;
    int y = 0;
    PointAt(viewer_.SelStart(), x, y);
    std::vector<std::string> covered;
    viewer_.OnHotSpotCovered = [&](const std::string& url) { covered.push_back(url); };
    viewer_.MouseMove(x, y, false);
    EXPECT_EQ(viewer_.HotSpotURL(), "chapters/chapter2.html");
    viewer_.MouseMove(1, 1, false);
    // Covering a link reports its URL, and leaving it reports an empty string.
    EXPECT_EQ(covered, (std::vector<std::string>{"chapters/chapter2.html", ""}));

    bool handled = true;
    std::string clicked;
    viewer_.OnHotSpotClick = [&](const std::string& url, bool& h) {
        clicked = url;
        // The handler's flag decides the outcome: true keeps the page, and false lets the viewer
        // follow the link.
        h = handled;
    };
    Click(x, y);
    EXPECT_EQ(clicked, "chapters/chapter2.html");
    EXPECT_EQ(viewer_.DocumentFile(), kBook + "index.html");
    handled = false;
    Click(x, y);
    EXPECT_EQ(viewer_.DocumentFile(), kBook + "chapters/chapter2.html");
    clicked.clear();
    // A click off any link does not call the handler.
    Click(1, 1);
    EXPECT_TRUE(clicked.empty());
    // A followed link is added to history, so GoBack returns to index.html.
    EXPECT_TRUE(viewer_.GoBack());
    EXPECT_EQ(viewer_.DocumentFile(), kBook + "index.html");
}

TEST_F(HtmlViewerTest, LinkActionsGoToAnchorsAndFilesAndLeaveOtherSchemesAlone) {
    viewer_.ShowHtmlFile(kBook + "manual/manual.html");
    // An anchor-only link scrolls within the page.
    viewer_.HotSpotClickAction("#printing");
    const int atPrinting = viewer_.VScrollPos();
    EXPECT_GT(atPrinting, 0);
    // mailto and http links change neither the file nor the position.
    viewer_.HotSpotClickAction("mailto:reader@example.org");
    viewer_.HotSpotClickAction("http://example.org/page.html");
    EXPECT_EQ(viewer_.DocumentFile(), kBook + "manual/manual.html");
    EXPECT_EQ(viewer_.VScrollPos(), atPrinting);
    // Relative links resolve against the current page's folder, and a file with an anchor loads
    // and then scrolls.
    viewer_.HotSpotClickAction("../notes.txt");
    EXPECT_EQ(viewer_.DocumentFile(), kBook + "notes.txt");
    viewer_.HotSpotClickAction("manual/manual.html#finding");
    EXPECT_EQ(viewer_.DocumentFile(), kBook + "manual/manual.html");
    EXPECT_GT(viewer_.VScrollPos(), 0);
}

TEST_F(HtmlViewerTest, APageFiresItsEventsAndTheRefreshAfterTheLoad) {
    std::vector<std::string> log;
    viewer_.OnProcessing = [&](bool on) { log.push_back(on ? "busy" : "idle"); };
    viewer_.OnSoundRequest = [&](const std::string& src, int loop, bool stop) {
        log.push_back("sound " + src + " " + std::to_string(loop) + (stop ? " stop" : ""));
    };
    viewer_.OnMeta = [&](const std::string& equiv, const std::string& name, const std::string& content) {
        log.push_back("meta " + equiv + "|" + name + "|" + content);
    };
    viewer_.OnMetaRefresh = [&](int delay, const std::string& url) {
        log.push_back("refresh " + std::to_string(delay) + " " + url);
    };
    viewer_.OnScript = [&](const std::string& language, const std::string&) { log.push_back("script " + language); };
    // Expected order: busy, then a stop request with an empty source before the page's own sound,
    // then meta, sound and script in document order, then idle. The refresh fires only after idle.
    viewer_.ShowHtmlBuffer("<META HTTP-EQUIV=Refresh CONTENT=\"5; URL=next.htm\"><BGSOUND SRC=chime.wav LOOP=2>"
                           "<SCRIPT LANGUAGE=JavaScript>x</SCRIPT><P>Hello");
    EXPECT_EQ(log, (std::vector<std::string>{"busy", "sound  0 stop", "meta Refresh||5; URL=next.htm",
                                             "sound chime.wav 2", "script JavaScript", "idle",
                                             "refresh 5 next.htm"}));
    EXPECT_TRUE(viewer_.DocumentFile().empty());
    // Only one meta reached the recording host, and no sounds or scripts did.
    EXPECT_TRUE(client_.metas.size() == 1 && client_.sounds.empty() && client_.scripts.empty());

    // A missing URL, a zero, a negative, an overflowing or a non-numeric delay, and a missing
    // "URL=" each leave "idle" as the last event, so no refresh fires.
    for (const char* content : {"5", "0; URL=x.htm", "soon; URL=x.htm", "5; next.htm", "5x; URL=x.htm",
                                "99999999999999999999; URL=x.htm", "-3; URL=x.htm", ";URL="}) {
        log.clear();
        viewer_.ShowHtmlBuffer(std::string("<META HTTP-EQUIV=refresh CONTENT=\"") + content + "\">");
        EXPECT_EQ(log.back(), "idle") << content;
    }
}

TEST_F(HtmlViewerTest, PagesFromMemoryHaveNoFileAndNoHistory) {
    viewer_.ShowHtmlFile(kBook + "index.html");
    std::istringstream stream("<TITLE>Streamed</TITLE><A NAME=here>Text</A>");
    stream.get();  // read from the start whatever was read before
    // The title shows that the stream was read from its start, despite the character already
    // taken.
    viewer_.ShowHtmlStream(stream);
    EXPECT_EQ(viewer_.DocumentTitle(), "Streamed");
    EXPECT_TRUE(viewer_.DocumentFile().empty());
    // The anchor is matched without regard to case: "HERE" finds NAME=here.
    EXPECT_TRUE(viewer_.JumpToAnchor("HERE"));
    viewer_.ShowHtmlStrings({"<TITLE>Lines</TITLE>", "<P>one", "<P>two"});
    EXPECT_EQ(viewer_.DocumentTitle(), "Lines");
    // Pages from memory add no history, so only the earlier file's entry remains.
    EXPECT_EQ(viewer_.History().size(), 1u);
}

TEST_F(HtmlViewerTest, ImagesComeFromTheOwnersRequestWhenItAnswers) {
    viewer_.SetViewImages(true);
    std::vector<std::string> asked;
    viewer_.OnImageRequest = [&](const std::string& src) {
        asked.push_back(src);
        // The owner's stream answers the request, so the image comes from memory rather than a
        // file.
        return ImageStream(test::ReadFile(kBook + "images/quill.gif"));
    };
    viewer_.ShowHtmlBuffer("<IMG SRC=\"owner-picture.gif\">");
    // The request passes the SRC value exactly as written, once.
    EXPECT_EQ(asked, std::vector<std::string>{"owner-picture.gif"});
    EXPECT_GT(viewer_.DocumentHeight(), 20);
}

TEST_F(HtmlViewerTest, ClearDocumentEmptiesTheViewButKeepsTheFileName) {
    viewer_.ShowHtmlFile(kBook + "manual/manual.html#printing");
    viewer_.ClearDocument();
    // Clearing removes the content, title, position and bars but keeps the file name.
    EXPECT_EQ(viewer_.Core().Document().Count(), 0u);
    EXPECT_TRUE(viewer_.DocumentTitle().empty());
    EXPECT_EQ(viewer_.VScrollPos(), 0);
    EXPECT_FALSE(viewer_.Bars().vertical);
    EXPECT_EQ(viewer_.DocumentFile(), kBook + "manual/manual.html");
    // Painting an empty document must still run.
    viewer_.Paint(canvas_, platform::Rect{0, 0, 100, 100});
}

}  // namespace
}  // namespace quillery

// The frame viewer on the sample book's frame set and on small fixtures:
// link targets, the top-level and per-frame histories moving back and
// forward across each other, busy reports, what goes to the active viewer,
// properties handed to the viewers, META refresh and dragging borders.
#include "controls/frame_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/errors.h"
#include "support/frame_toolkit.h"
#include "support/viewer_point.h"
#include "test_support.h"

namespace quillery {
namespace {

// Folder of the sample book's frame pages. The trailing slash lets file names be appended
// directly.
const std::string kFrames = std::string(QUILLERY_SOURCE_DIR) + "/assets/sample-book/frames/";

// Everything after the last '/'. With no slash, rfind gives npos and npos + 1 wraps to 0, so the
// whole string is returned.
std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

class FrameViewerTest : public ::testing::Test {
protected:
    // The history limit of 15 is what the history test fills past and what the properties test
    // expects each viewer to receive.
    FrameViewerTest() {
        viewer_.SetSize(804, 604);
        viewer_.SetHistoryMaxCount(15);
    }

    // Finds a frame by name in the set now shown, recording a failure that names the frame when
    // none is found.
    TFrame& Frame(const std::string& name) {
        TFrame* frame = viewer_.CurrentSet().FindFrame(name);
        EXPECT_NE(frame, nullptr) << name;
        return *frame;
    }
    // Name of the file the frame's viewer now holds, without its folder.
    std::string Shown(const std::string& name) { return BaseName(Frame(name).Viewer()->DocumentFile()); }

    // Clicks a link in the viewer by its text, measured with the toolkit's canvas.
    void Click(THTMLViewer& viewer, const std::string& text) {
        testing::ClickText(viewer, toolkit_.canvas.Measurer(), text);
    }

    // Returns the full path, which is also what the "Can't locate file" messages are compared
    // against.
    std::string Write(const std::string& name, const std::string& text) {
        test::WriteFile(folder_ / name, text);
        return folder_ / name;
    }

    test::ScratchFolder folder_;
    testing::TestFrameToolkit toolkit_;
    // Declared after toolkit_ because members are built in declaration order and the viewer is
    // built from the toolkit.
    TFrameViewer viewer_{toolkit_};
};

// The page frame starts on tip1. Two clicks in contents move it to tip2 then tip3 while contents
// stays put. Frame navigations add no top-level entry (History stays 1), yet Back becomes enabled
// because it walks the frames' histories.
TEST_F(FrameViewerTest, ALinkTargetingAFrameMovesThatFrameAndBackAndForwardFollowIt) {
    viewer_.OpenFile(kFrames + "frameset.html");
    ASSERT_EQ(viewer_.CurrentSet().Viewers().size(), 2u);
    EXPECT_EQ(viewer_.DocumentTitle(), "Tips in frames");
    EXPECT_FALSE(viewer_.BackButtonEnabled());

    Click(*Frame("contents").Viewer(), "Name files");
    EXPECT_EQ(Shown("page"), "tip2.html");
    Click(*Frame("contents").Viewer(), "Try it");
    EXPECT_EQ(Shown("page"), "tip3.html");
    EXPECT_EQ(Shown("contents"), "contents.html");
    EXPECT_EQ(viewer_.History().size(), 1u);
    EXPECT_TRUE(viewer_.BackButtonEnabled());
    EXPECT_FALSE(viewer_.FwdButtonEnabled());

    viewer_.HistoryBack();
    EXPECT_EQ(Shown("page"), "tip2.html");
    viewer_.HistoryBack();
    EXPECT_EQ(Shown("page"), "tip1.html");
    EXPECT_FALSE(viewer_.BackButtonEnabled());
    viewer_.HistoryForward();
    EXPECT_EQ(Shown("page"), "tip2.html");
    EXPECT_TRUE(viewer_.FwdButtonEnabled());
    // A new navigation drops what lay ahead.
    Click(*Frame("page").Viewer(), "Previous tip");
    EXPECT_EQ(Shown("page"), "tip1.html");
    EXPECT_FALSE(viewer_.FwdButtonEnabled());
}

// A link to _top replaces the whole set with an ordinary page of one frame and adds a second
// top-level entry.
TEST_F(FrameViewerTest, TopLinksReplaceTheSetAndBackReturnsToIt) {
    viewer_.OpenFile(kFrames + "frameset.html");
    Click(*Frame("contents").Viewer(), "Name files");
    Click(*Frame("contents").Viewer(), "Leave the frames");
    EXPECT_EQ(BaseName(viewer_.DocumentFile()), "index.html");
    EXPECT_EQ(viewer_.CurrentSet().Frames().size(), 1u);
    EXPECT_EQ(viewer_.History().size(), 2u);

    viewer_.HistoryBack();
    EXPECT_EQ(BaseName(viewer_.DocumentFile()), "frameset.html");
    // The set comes back as it was left, its frame on the second tip.
    EXPECT_EQ(Shown("page"), "tip2.html");
    viewer_.HistoryForward();
    EXPECT_EQ(BaseName(viewer_.DocumentFile()), "index.html");
}

// Both _blank and a name no frame has are handed to OnBlankWindowRequest with the href as written,
// and the clicked frame keeps its page. Only _self loads into the clicking frame.
TEST_F(FrameViewerTest, TargetsThatNameNoFrameGoToTheBlankWindowRequestOnly) {
    Write("a.html", "<p>Page A");
    Write("links.html", R"(<a href="a.html" target="_blank">Blank</a> <a href="a.html" target="nowhere">Nowhere</a>)"
                        R"( <a href="a.html" target="_self">Self</a>)");
    viewer_.OpenFile(Write("set.html", R"(<frameset cols="*,*"><frame name=l src=links.html>)"
                                       R"(<frame name=r src=a.html></frameset>)"));
    std::vector<std::string> requests;
    viewer_.OnBlankWindowRequest = [&](const std::string& target, const std::string& url) {
        requests.push_back(target + " " + url);
    };
    Click(*Frame("l").Viewer(), "Blank");
    Click(*Frame("l").Viewer(), "Nowhere");
    EXPECT_EQ(requests, (std::vector<std::string>{"_blank a.html", "nowhere a.html"}));
    EXPECT_EQ(Shown("l"), "links.html");
    Click(*Frame("l").Viewer(), "Self");
    EXPECT_EQ(Shown("l"), "a.html");
}

// A link in a frame to a page, text file or picture that is not there says
// "Can't locate file: " and the full name; the frames keep their pages and
// every history stays as it was.
TEST_F(FrameViewerTest, ALinkToAMissingFileLeavesTheFramesAndHistoriesAlone) {
    Write("a.html", "<p>Page A");
    Write("b.html", "<p>Page B");
    Write("links.html", R"(<a href="b.html" target=r>Bee</a> <a href="gone.html#part" target=r>Page</a>)"
                        R"( <a href="gone.txt" target=r>Text</a> <a href="gone.gif" target=r>Picture</a>)"
                        R"( <a href="gone.html">Itself</a> <a href="gone.html" target=_top>Top</a>)");
    viewer_.OpenFile(Write("set.html", R"(<frameset cols="*,*"><frame name=l src=links.html>)"
                                       R"(<frame name=r src=a.html></frameset>)"));
    // Moving r to b.html first gives it two history entries, so the checks below can show that a
    // failed load adds none.
    Click(*Frame("l").Viewer(), "Bee");
    ASSERT_EQ(Shown("r"), "b.html");
    // A copy of the frame pointers. Comparing it after each failure shows no frame was rebuilt or
    // replaced.
    const auto frames = viewer_.CurrentSet().Frames();
    struct Missing {
        const char* link;
        const char* file;
    };
    // Each link reaches a missing file by a different path: a framed page with a fragment, a text
    // file, a picture, a link with no target, and _top. The message names the file without its
    // fragment.
    for (const Missing& m : {Missing{"Page", "gone.html"}, Missing{"Text", "gone.txt"},
                             Missing{"Picture", "gone.gif"}, Missing{"Itself", "gone.html"},
                             Missing{"Top", "gone.html"}}) {
        SCOPED_TRACE(m.link);
        try {
            Click(*Frame("l").Viewer(), m.link);
            // Reached only if Click returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& error) {
            EXPECT_EQ(std::string(error.what()), "Can't locate file: " + (folder_ / m.file));
        }
        EXPECT_EQ(viewer_.CurrentSet().Frames(), frames);
        EXPECT_EQ(Shown("l"), "links.html");
        EXPECT_EQ(Shown("r"), "b.html");
        EXPECT_EQ(Frame("r").Source(), folder_ / "b.html");
        EXPECT_EQ(Frame("r").History().size(), 2u);
        EXPECT_EQ(Frame("l").History().size(), 1u);
        EXPECT_EQ(viewer_.History().size(), 1u);
    }
    // Back still moves r from b.html to a.html, so the failed loads left r's history as it was.
    viewer_.HistoryBack();
    EXPECT_EQ(Shown("r"), "a.html");

    // In an ordinary page, a link loads a new top-level document: the same.
    viewer_.OpenFile(Write("page.html", R"(<a href="gone.html">Gone</a>)"));
    // The set's address is kept to show that a failed top-level load keeps the same set, rather
    // than an equal one.
    const TFrameSet* set = &viewer_.CurrentSet();
    try {
        Click(*set->Viewers().front(), "Gone");
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_EQ(std::string(error.what()), "Can't locate file: " + (folder_ / "gone.html"));
    }
    EXPECT_EQ(&viewer_.CurrentSet(), set);
    EXPECT_EQ(BaseName(viewer_.DocumentFile()), "page.html");
    // Two entries: the earlier frame set and this page; the failed link added none.
    EXPECT_EQ(viewer_.History().size(), 2u);
}

// A _parent link in the nested set replaces that set inside the outer frame. The nested frames'
// names, such as "one", can then no longer be found.
TEST_F(FrameViewerTest, ParentTargetsReplaceTheNestedSet) {
    Write("a.html", R"(<a href="b.html" target="_parent">Up</a>)");
    Write("b.html", "<p>Page B");
    Write("inner.html", R"(<frameset rows="*,*"><frame name=one src=a.html><frame src=b.html></frameset>)");
    viewer_.OpenFile(Write("set.html", R"(<frameset cols="*,*"><frame name=outer src=inner.html>)"
                                       R"(<frame src=b.html></frameset>)"));
    ASSERT_NE(Frame("outer").NestedSet(), nullptr);
    Click(*Frame("one").Viewer(), "Up");
    EXPECT_EQ(Frame("outer").NestedSet(), nullptr);
    EXPECT_EQ(Shown("outer"), "b.html");
    EXPECT_EQ(viewer_.CurrentSet().FindFrame("one"), nullptr);
    // Back brings the nested set and its names back.
    viewer_.HistoryBack();
    ASSERT_NE(Frame("outer").NestedSet(), nullptr);
    EXPECT_EQ(Shown("one"), "a.html");
}

// Setting handled in OnHotSpotTargetClick cancels the load. The handler receives the target and
// href as written, and the page frame stays on tip1.
TEST_F(FrameViewerTest, AHandledTargetClickStopsTheNavigation) {
    viewer_.OpenFile(kFrames + "frameset.html");
    std::vector<std::string> clicks;
    viewer_.OnHotSpotTargetClick = [&](const std::string& target, const std::string& url, bool& handled) {
        clicks.push_back(target + " " + url);
        handled = true;
    };
    Click(*Frame("contents").Viewer(), "Name files");
    EXPECT_EQ(clicks, (std::vector<std::string>{"page tip2.html"}));
    EXPECT_EQ(Shown("page"), "tip1.html");
}

TEST_F(FrameViewerTest, PageLinksMakeTopLevelEntriesAndBackRestoresThePlace) {
    // Two hundred paragraphs make the page tall enough to scroll to 700.
    std::string tall = "<a href=b.html>Onward</a>";
    for (int i = 0; i < 200; ++i) tall += "<p>Line " + std::to_string(i);
    Write("b.html", "<p>Page B");
    viewer_.OpenFile(Write("a.html", tall));
    THTMLViewer& first = *viewer_.ActiveViewer();
    first.SetVScrollPos(0);
    Click(first, "Onward");
    EXPECT_EQ(BaseName(viewer_.DocumentFile()), "b.html");
    ASSERT_EQ(viewer_.History().size(), 2u);
    viewer_.ActiveViewer();
    viewer_.HistoryBack();
    EXPECT_EQ(BaseName(viewer_.DocumentFile()), "a.html");
    viewer_.ActiveViewer()->SetVScrollPos(700);
    // Position taken after scrolling. A forward and back round trip must bring the same position
    // back.
    const std::int32_t place = viewer_.ActiveViewer()->PositionCode();
    viewer_.HistoryForward();
    viewer_.HistoryBack();
    EXPECT_EQ(viewer_.ActiveViewer()->PositionCode(), place);

    // The same file again reuses its set and adds an entry.
    const TFrameSet* set = &viewer_.CurrentSet();
    viewer_.OpenFile(folder_ / "A.html" == folder_ / "a.html" ? folder_ / "a.html" : folder_ / "a.html");
    EXPECT_EQ(&viewer_.CurrentSet(), set);
    EXPECT_EQ(viewer_.History().size(), 2u);
}

// Sixteen pages against a limit of 15. History keeps the newest entry at the front, so after the
// overflow p0 is gone and the oldest kept entry, at the back, is p1.
TEST_F(FrameViewerTest, HistoryKeepsAtMostItsCountAndFreesDroppedSets) {
    for (int i = 0; i < 16; ++i) Write("p" + std::to_string(i) + ".html", "<p>Page " + std::to_string(i));
    viewer_.OpenFile(folder_ / "p0.html");
    const std::weak_ptr<TFrameSet> oldest = viewer_.History().front().set;
    for (int i = 1; i < 16; ++i) viewer_.OpenFile(folder_ / ("p" + std::to_string(i) + ".html"));
    EXPECT_EQ(viewer_.History().size(), 15u);
    EXPECT_EQ(BaseName(viewer_.History().back().fileName), "p1.html");
    viewer_.HistoryBack();  // the next navigation frees what was dropped
    EXPECT_TRUE(oldest.expired());
    // After Back the current page is p14, and the failed open leaves it shown.
    EXPECT_THROW(viewer_.OpenFile(folder_ / "missing.html"), EInOutError);
    EXPECT_EQ(BaseName(viewer_.DocumentFile()), "p14.html");
}

// Back undoes the newest navigation of any frame first; the sequence
// numbers keep that order however many navigations there were.
TEST_F(FrameViewerTest, TwentyThousandFrameNavigationsWalkBackAndForward) {
    // Both frames start on a.html. Odd steps move the left frame and even steps the right. For
    // example, step 1 gives (2 / 2) % 2 = 1, so b; step 3 gives 2 % 2 = 0, so a. Each frame thus
    // alternates b, a, b, and so on.
    Write("a.html", "<p>A");
    Write("b.html", "<p>B");
    viewer_.OpenFile(Write("set.html", R"(<frameset cols="*,*"><frame name=l src=a.html>)"
                                       R"(<frame name=r src=a.html></frameset>)"));
    TFrame& left = Frame("l");
    TFrame& right = Frame("r");
    constexpr int kSteps = 20000;
    for (int i = 1; i <= kSteps; ++i) {
        TFrame& frame = i % 2 == 1 ? left : right;
        const bool toB = ((i + 1) / 2) % 2 == 1;  // each frame goes a, b, a, b, ...
        frame.ShowFrameURL(folder_ / (toB ? "b.html" : "a.html"), "", true);
    }
    // One entry per step plus each frame's first page.
    EXPECT_EQ(left.History().size() + right.History().size(), static_cast<std::size_t>(kSteps + 2));
    // Back must undo the newest step first, frame by frame. HistoryIndex counts from the newest
    // entry, so undoing a frame's step raises that frame's index by one.
    for (int i = kSteps; i >= 1; --i) {
        TFrame& moved = i % 2 == 1 ? left : right;
        const std::size_t before = static_cast<std::size_t>(moved.HistoryIndex());
        viewer_.HistoryBack();
        ASSERT_EQ(static_cast<std::size_t>(moved.HistoryIndex()), before + 1) << i;
    }
    EXPECT_FALSE(viewer_.BackButtonEnabled());
    EXPECT_EQ(BaseName(left.Source()), "a.html");
    // Forward replays the steps oldest first, and each one lowers the moved frame's index by one.
    for (int i = 1; i <= kSteps; ++i) {
        TFrame& moved = i % 2 == 1 ? left : right;
        const int before = moved.HistoryIndex();
        viewer_.HistoryForward();
        ASSERT_EQ(moved.HistoryIndex(), before - 1) << i;
    }
    EXPECT_FALSE(viewer_.FwdButtonEnabled());
    // The last step, 20000, belongs to the right frame: (20001 / 2) % 2 = 10000 % 2 = 0, so it
    // ends on a.html.
    EXPECT_EQ(BaseName(right.Viewer()->DocumentFile()), "a.html");
}

// OnProcessing is called with true before the load and false after it. The OpenFile inside the
// handler runs while the viewer is busy and is ignored, so frameset.html stays loaded.
TEST_F(FrameViewerTest, BusyIsReportedAroundLoadsAndBlocksNavigation) {
    std::vector<bool> reports;
    viewer_.OnProcessing = [&](bool busy) {
        reports.push_back(busy);
        if (busy) viewer_.OpenFile(kFrames + "tip1.html");  // ignored while busy
    };
    viewer_.OpenFile(kFrames + "frameset.html");
    ASSERT_GE(reports.size(), 2u);
    EXPECT_TRUE(reports.front());
    EXPECT_FALSE(reports.back());
    EXPECT_FALSE(viewer_.Busy());
    EXPECT_EQ(BaseName(viewer_.DocumentFile()), "frameset.html");
}

TEST_F(FrameViewerTest, TextOperationsGoToTheActiveViewer) {
    viewer_.OpenFile(kFrames + "frameset.html");
    // Before any frame has focus there is no active viewer, and FindText finds nothing.
    EXPECT_EQ(viewer_.ActiveViewer(), nullptr);
    EXPECT_FALSE(viewer_.FindText("Keep", false));
    ASSERT_TRUE(viewer_.CurrentSet().Frames()[1]->Slot()->Focus());
    THTMLViewer& page = *Frame("page").Viewer();
    EXPECT_EQ(viewer_.ActiveViewer(), &page);
    // With the page frame focused, the search selects "frame" (length 5) in that viewer, and the
    // copy reaches the clipboard of that frame's slot host.
    EXPECT_TRUE(viewer_.FindText("frame", false));
    EXPECT_EQ(viewer_.SelLength(), 5);
    viewer_.CopySelection();
    auto& host = dynamic_cast<testing::TestViewerSlot&>(*Frame("page").Slot()).host;
    EXPECT_EQ(host.clipboard.copies, (std::vector<std::string>{"frame"}));
    viewer_.SelectAllText();
    EXPECT_GT(viewer_.SelLength(), 100);
    viewer_.SetSelLength(0);
    EXPECT_EQ(viewer_.SelLength(), 0);
}

// 32000 characters exceed kMaxCopyLength. The inner catch checks the message and rethrows so that
// EXPECT_THROW still sees the type.
TEST_F(FrameViewerTest, CopyingMoreThanTheBufferRaisesAndLeavesTheClipboard) {
    viewer_.OpenFile(Write("long.html", "<p>" + std::string(32000, 'x')));
    viewer_.SelectAllText();
    auto& host = dynamic_cast<testing::TestViewerSlot&>(*viewer_.CurrentSet().Frames()[0]->Slot()).host;
    ASSERT_GT(viewer_.SelLength(), TFrameViewer::kMaxCopyLength);
    EXPECT_THROW(
        {
            try {
                viewer_.CopySelection();
            } catch (const EBufferTooSmall& error) {
                EXPECT_STREQ(error.what(), "Selected text exceeds buffer size");
                throw;
            }
        },
        EBufferTooSmall);
    // The failed copy put nothing on the clipboard.
    EXPECT_TRUE(host.clipboard.copies.empty());
    viewer_.OpenFile(Write("short.html", "<p>" + std::string(31000, 'y')));
    viewer_.SelectAllText();
    viewer_.CopySelection();
    // The host is looked up again from the frame of the set now shown.
    auto& shortHost = dynamic_cast<testing::TestViewerSlot&>(*viewer_.CurrentSet().Frames()[0]->Slot()).host;
    EXPECT_EQ(shortHost.clipboard.copies.size(), 1u);
}

// Font size and NoSelect are set before loading and must reach every viewer the set creates. The
// history count comes from the fixture.
TEST_F(FrameViewerTest, PropertiesReachEveryViewerNowAndLater) {
    viewer_.SetDefFontSize(14);
    viewer_.SetNoSelect(true);
    std::vector<std::string> metas;
    viewer_.OnMeta = [&](const std::string& equiv, const std::string&, const std::string&) { metas.push_back(equiv); };
    viewer_.OpenFile(kFrames + "frameset.html");
    for (THTMLViewer* viewer : viewer_.CurrentSet().Viewers()) {
        EXPECT_EQ(viewer->DefFontSize(), 14);
        EXPECT_TRUE(viewer->NoSelect());
        EXPECT_TRUE(viewer->ViewImages());
        EXPECT_EQ(viewer->HistoryMaxCount(), 15);
    }
    EXPECT_EQ(Frame("contents").Viewer()->MarginWidth(), 6);
    // Properties changed after loading must also reach the viewers that already exist.
    viewer_.SetDefHotSpotColor(0x00FF00);
    viewer_.SetDefFontName("Arial");
    for (THTMLViewer* viewer : viewer_.CurrentSet().Viewers()) {
        EXPECT_EQ(viewer->DefHotSpotColor(), 0x00FF00u);
        EXPECT_EQ(viewer->DefFontName(), "Arial");
    }
    Write("meta.html", R"(<meta http-equiv="Expires" content="0"><p>x)");
    viewer_.OpenFile(folder_ / "meta.html");
    // Of the two loads, only meta.html reported an http-equiv name to OnMeta.
    EXPECT_EQ(metas, (std::vector<std::string>{"Expires"}));
}

// MetaRefreshOption is off by default, so the first load starts no timer.
TEST_F(FrameViewerTest, MetaRefreshMovesFramesAndSetsOnlyWhenEnabled) {
    Write("next.html", "<p>Next");
    Write("wait.html", R"(<meta http-equiv="refresh" content="2; url=next.html"><p>Wait)");
    Write("set.html", R"(<frameset cols="*,*"><frame name=l src=wait.html><frame src=next.html></frameset>)");
    viewer_.OpenFile(folder_ / "set.html");
    EXPECT_TRUE(toolkit_.timers.empty());

    viewer_.MetaRefreshOption = true;
    viewer_.OpenFile(folder_ / "wait.html");
    viewer_.OpenFile(folder_ / "set.html");
    // The interval is the content's 2 seconds in milliseconds. Firing moves frame l to next.html
    // and disables the timer.
    ASSERT_EQ(toolkit_.timers.size(), 2u);  // the single page's, then the frame's
    platform::Timer& timer = *toolkit_.timers.back();
    EXPECT_EQ(timer.Interval(), 2000);
    timer.Fire();
    EXPECT_EQ(Shown("l"), "next.html");
    EXPECT_FALSE(timer.Enabled());

    // A frame set's own refresh loads the new document in place of the set.
    viewer_.OpenFile(Write("refresh.html", R"(<meta http-equiv="Refresh" content="1;URL=next.html">)"
                                           R"(<frameset rows="*"><frame src=wait.html></frameset>)"));
    // The frame's page starts its timer after the set's, so the set's timer is second from the
    // end. Firing it loads next.html as the top-level document.
    toolkit_.timers.back()->Fire();  // the page in the frame asks first
    toolkit_.timers.at(toolkit_.timers.size() - 2)->Fire();
    EXPECT_EQ(BaseName(viewer_.DocumentFile()), "next.html");
}

TEST_F(FrameViewerTest, InnerBordersDragUnlessAFrameHoldsThem) {
    Write("a.html", "<p>A");
    viewer_.OpenFile(Write("set.html", R"(<frameset cols="100,*,*"><frame src=a.html><frame src=a.html>)"
                                       R"(<frame src=a.html noresize></frameset>)"));
    const TFrameSet& set = viewer_.CurrentSet();
    // The set's area starts 2 pixels in; the first border lies at 102.
    viewer_.MouseMove(102, 300);
    EXPECT_EQ(viewer_.BorderCursor(), FrameCursor::ColumnSplit);
    viewer_.MouseMove(120, 300);
    EXPECT_EQ(viewer_.BorderCursor(), FrameCursor::Default);
    // Pressing at 101 still hits the border and starts a drag on the top-level set, shown as a
    // 2-pixel line.
    viewer_.MouseDown(101, 300);
    ASSERT_EQ(set.Dragged(), &set);
    EXPECT_EQ(set.DragLineShown().width, 2);
    // The border cannot leave the two frames beside it.
    viewer_.MouseMove(790, 300);
    viewer_.MouseUp(790, 300);
    EXPECT_EQ(set.Dragged(), nullptr);
    const auto width = [&](int i) { return set.Children()[static_cast<std::size_t>(i)]->Bounds().width; };
    EXPECT_EQ(width(0), 449);
    EXPECT_EQ(width(1), 1);
    EXPECT_EQ(width(2), 350);
    EXPECT_EQ(set.Frames()[0]->Viewer()->Width(), 449 - 4);
    // The held frame's border shows no split pointer.
    viewer_.MouseMove(2 + 450, 300);
    EXPECT_EQ(viewer_.BorderCursor(), FrameCursor::Default);
}

}  // namespace
}  // namespace quillery

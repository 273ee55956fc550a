// Frame-set documents read into frame trees: ROWS and COLS mixes, nesting,
// frames without SRC or with a missing one, frame sets that load
// themselves, an ordinary page as a set of one frame, and hostile sets that
// must stay bounded.
#include "controls/frame_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/frame_viewer.h"
#include "support/frame_toolkit.h"
#include "test_support.h"

namespace quillery {
namespace {

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A panel as text: a set as R(...) or C(...), a frame by its document's
// name; "-" for a frame with nothing to show, "!" for one that stayed empty.
std::string Dump(const TFrameBase& panel) {
    if (const auto* frame = dynamic_cast<const TFrame*>(&panel)) {
        if (frame->NestedSet() != nullptr) return "[" + Dump(*frame->NestedSet()) + "]";
        if (frame->Source().empty()) return "-";
        if (frame->Viewer() == nullptr) return "!";
        return BaseName(frame->Source());
    }
    const auto& set = dynamic_cast<const TSubFrameSet&>(panel);
    std::string text = set.Rows() ? "R(" : "C(";
    for (const auto& child : set.Children()) text += (text.size() > 2 ? " " : "") + Dump(*child);
    return text + ")";
}

class FrameSetTest : public ::testing::Test {
protected:
    FrameSetTest() { viewer_.SetSize(604, 404); }  // 600 x 400 inside the set's inset

    std::string Write(const std::string& name, const std::string& text) {
        test::WriteFile(folder_ / name, text);
        return folder_ / name;
    }
    void WritePages() {
        Write("a.html", "<p>Page A");
        Write("b.html", "<p>Page B");
    }
    std::string Show(const std::string& frameSet) {
        viewer_.LoadDocument(Write("set.html", frameSet));
        return Dump(viewer_.CurrentSet());
    }
    std::vector<int> ChildWidths(const TSubFrameSet& set) {
        std::vector<int> widths;
        for (const auto& child : set.Children())
            widths.push_back(set.Rows() ? child->Bounds().height : child->Bounds().width);
        return widths;
    }

    test::ScratchFolder folder_;
    testing::TestFrameToolkit toolkit_;
    TFrameViewer viewer_{toolkit_};
};

struct TreeCase {
    std::string frameSet;
    std::string tree;
    std::vector<int> sizes;  // of the top-level set's children, as placed
};

TEST_F(FrameSetTest, FrameSetTextBecomesATreeWithSizes) {
    WritePages();
    const std::vector<TreeCase> cases = {
        {R"(<frameset cols="20%,*,2*"><frame src=a.html><frame src="b.html"><frame src=a.html></frameset>)",
         "C(a.html b.html a.html)", {120, 160, 320}},
        {R"(<frameset rows="100,200"><frame src=a.html><frame src=b.html></frameset>)", "R(a.html b.html)",
         {133, 266}},
        // A single ROWS entry gives way to COLS.
        {R"(<frameset rows="*" cols="150,*"><frame src=a.html><frame src=b.html></frameset>)", "C(a.html b.html)",
         {150, 450}},
        // Frames without SRC stay empty; missing frames are added empty.
        {R"(<frameset cols="*,*,*"><frame><frame src=b.html></frameset>)", "C(- b.html -)", {200, 200, 200}},
        // More frames than dimensions: the rest share as "*".
        {R"(<frameset cols="300"><frame src=a.html><frame src=b.html><frame src=b.html></frameset>)",
         "C(a.html b.html b.html)", {300, 150, 150}},
        {R"(<frameset rows="50%,*"><frameset cols="*,*"><frame src=a.html><frame src=b.html></frameset>)"
         R"(<frame src=a.html></frameset>)",
         "R(C(a.html b.html) a.html)", {200, 200}},
        // A frame whose document is a frame set holds it.
        {R"(<frameset cols="*,3*"><frame src=inner.html><frame src=a.html></frameset>)",
         "C([R(a.html b.html)] a.html)", {150, 450}},
    };
    Write("inner.html", R"(<frameset rows="*,*"><frame src=a.html><frame src=b.html></frameset>)");
    for (const TreeCase& c : cases) {
        EXPECT_EQ(Show(c.frameSet), c.tree) << c.frameSet;
        EXPECT_EQ(ChildWidths(viewer_.CurrentSet()), c.sizes) << c.frameSet;
    }
}

TEST_F(FrameSetTest, FrameAttributesAndNamesAreTaken) {
    WritePages();
    Show(R"(<head><title>Two</title><base target=right></head>)"
         R"(<frameset cols="*,*"><frame name=Left src="a.html#top" noresize scrolling=No marginwidth=3>)"
         R"(<frame name=left src=b.html marginheight=7></frameset>)");
    const TFrameSet& set = viewer_.CurrentSet();
    EXPECT_EQ(set.Title(), "Two");
    EXPECT_EQ(set.BaseTarget(), "right");
    ASSERT_EQ(set.Frames().size(), 2u);
    const TFrame& left = *set.Frames()[0];
    EXPECT_EQ(left.Source(), folder_ / "a.html");
    EXPECT_EQ(left.Destination(), "#top");
    EXPECT_TRUE(left.NoResize());
    EXPECT_TRUE(left.NoScroll());
    EXPECT_EQ(left.Viewer()->MarginWidth(), 3);
    EXPECT_EQ(set.Frames()[1]->Viewer()->MarginHeight(), 7);
    // Two frames of one name: the name reaches the first.
    EXPECT_EQ(set.FindFrame("LEFT"), &left);
    EXPECT_EQ(set.FrameNames().size(), 1u);
}

TEST_F(FrameSetTest, AnOrdinaryPageIsASetOfOneFrame) {
    Show("<title>Plain</title><p>Just a page<frameset><frame src=a.html></frameset>");
    const TFrameSet& set = viewer_.CurrentSet();
    ASSERT_EQ(set.Frames().size(), 1u);
    EXPECT_EQ(set.Viewers().size(), 1u);
    EXPECT_EQ(set.Title(), "Plain");
    EXPECT_EQ(viewer_.DocumentFile(), folder_ / "set.html");
    EXPECT_EQ(viewer_.ActiveViewer(), set.Viewers().front());
}

TEST_F(FrameSetTest, AMissingDocumentShowsTheErrorPageInItsFrame) {
    WritePages();
    Show(R"(<frameset cols="*,*"><frame src=gone.html><frame src=a.html></frameset>)");
    const TFrame& broken = *viewer_.CurrentSet().Frames()[0];
    ASSERT_NE(broken.Viewer(), nullptr);
    const std::string text = broken.Viewer()->Core().Text(toolkit_.canvas.Measurer(), 300, TextForm::Terminal);
    EXPECT_NE(text.find("Can't load"), std::string::npos) << text;
    EXPECT_NE(text.find(folder_ / "gone.html"), std::string::npos) << text;
    EXPECT_NE(viewer_.CurrentSet().Frames()[1]->Viewer(), nullptr);
}

// A set that shows itself in every frame, directly or through another
// page, stops at the loading depth: frames more than four levels deep stay
// empty.
TEST_F(FrameSetTest, SelfReferenceStopsAtTheDepthBound) {
    const std::string level4 = "[C(! !)]";
    const std::string level3 = "[C(" + level4 + " " + level4 + ")]";
    const std::string level2 = "[C(" + level3 + " " + level3 + ")]";
    const std::string level1 = "[C(" + level2 + " " + level2 + ")]";
    EXPECT_EQ(Show(R"(<frameset cols="*,*"><frame src=set.html><frame src=set.html></frameset>)"),
              "C(" + level1 + " " + level1 + ")");
    Write("other.html", R"(<frameset rows="*"><frame src=set.html></frameset>)");
    EXPECT_EQ(Show(R"(<frameset rows="*"><frame src=other.html></frameset>)"), "R([R([R([R([R(!)])])])])");
}

TEST_F(FrameSetTest, HostileSetsStayBounded) {
    WritePages();
    std::string many = R"(<frameset rows=")";
    for (int i = 0; i < 100000; ++i) many += "*,";
    many += R"(">)";
    for (int i = 0; i < 10000; ++i) many += "<frame>";
    Show(many + "</frameset>");
    EXPECT_EQ(viewer_.CurrentSet().Children().size(), static_cast<std::size_t>(kMaxFramePanels - 1));
    EXPECT_EQ(viewer_.CurrentSet().Dimensions().size(), viewer_.CurrentSet().Children().size());

    std::string deep;
    for (int i = 0; i < 1000; ++i) deep += "<frameset rows=\"*,*\"><frame src=a.html>";
    Show(deep);
    int depth = 0;
    for (const TSubFrameSet* set = &viewer_.CurrentSet(); set != nullptr; ++depth) {
        const auto& children = set->Children();
        set = children.size() > 1 ? dynamic_cast<const TSubFrameSet*>(children[1].get()) : nullptr;
    }
    EXPECT_EQ(depth, kMaxFrameSetNesting);

    // Every frame of a large set loads the set again: the tree stops
    // growing at its bound.
    std::string wide = R"(<frameset cols="*">)";
    for (int i = 0; i < 900; ++i) wide += "<frame src=set.html>";
    Show(wide + "</frameset>");
    EXPECT_LE(viewer_.CurrentSet().FramesMade(), kMaxFramesInView + kMaxFramePanels);
}

TEST_F(FrameSetTest, ReadsEndQuietlyAtAnOpenComment) {
    WritePages();
    EXPECT_EQ(Show(R"(<frameset cols="*,*"><frame src=a.html> <frame src=b.html><!-- never closed)"),
              "C(a.html -)");
}

}  // namespace
}  // namespace quillery

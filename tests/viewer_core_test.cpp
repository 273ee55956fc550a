// The viewer core: pages load with the viewer's defaults and find their
// pictures beside them, hit tests follow the scroll position, a clip band
// paints only what reaches it, and what the page hands on reaches the
// client's host.
#include "controls/viewer_core.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/htmlsubs/dump.h"
#include "platform/core/canvas_test_canvas.h"
#include "support/recording_host.h"
#include "test_support.h"

namespace quillery {
namespace {

// ViewerCore reports to a RecordingHost. Pages are written into a scratch folder, and a TestCanvas
// both measures and paints, listing its drawing calls in Dump.
class ViewerCoreTest : public ::testing::Test {
protected:
    // Returns the page's full path, so LoadFile always gets a path whose folder holds the page's
    // pictures.
    std::string Page(const std::string& name, const std::string& html) {
        const std::string path = folder_ / name;
        test::WriteFile(path, html);
        return path;
    }

    test::ScratchFolder folder_;
    testing::RecordingHost client_;
    ViewerCore core_{client_};
    platform::TestCanvas canvas_;
};

TEST_F(ViewerCoreTest, APageShowsWithTheDefaultsAndItsPicturesBesideIt) {
    test::WriteFile(folder_ / "pic.jpg", test::ReadFile(std::string(QUILLERY_FIXTURES) + "/images/baseline.jpg"));
    // The image source has a leading space and must still find pic.jpg beside the page. The single
    // META reaches the host once.
    core_.LoadFile(Page("page.html", "<TITLE>Owls</TITLE><META NAME=a CONTENT=b><IMG SRC=\" pic.jpg\">"));
    EXPECT_EQ(core_.PageInfo().Title, "Owls");
    EXPECT_EQ(core_.Document().Background, ViewerDefaults::kBackground);
    EXPECT_EQ(core_.Document().FontName, ViewerDefaults::kFontName);
    EXPECT_EQ(client_.metas.size(), 1u);
    core_.Layout(canvas_.Measurer(), 300);
    // The 32 x 24 picture was found beside the page; a missing one shows
    // the error picture instead.
    EXPECT_NE(DumpLayout(core_.Document()).find("[img 32x24]"), std::string::npos) << DumpLayout(core_.Document());
    core_.LoadFile(Page("other.html", "<IMG SRC=\"absent.jpg\">"));
    core_.Layout(canvas_.Measurer(), 300);
    EXPECT_EQ(DumpLayout(core_.Document()).find("[img 32x24]"), std::string::npos) << DumpLayout(core_.Document());
}

// Scans down from y = 0, just inside the left margin, for the first point that hits the link.
// After scrolling to 500, that point must be found 500 higher on screen, and not at its unscrolled
// y.
TEST_F(ViewerCoreTest, HitTestsFollowTheScrollPosition) {
    std::string html;
    for (int i = 0; i < 60; ++i) html += "line<BR>";
    html += "<A HREF=\"far.htm\">far</A>";
    core_.LoadFile(Page("long.htm", html));
    core_.Layout(canvas_.Measurer(), 400);
    auto linkAt = [&](int y) {
        TFormControlObj* control = nullptr;
        std::unique_ptr<TUrlTarget> url;
        return core_.UrlAt(canvas_.Measurer(), ViewerDefaults::kMarginWidth + 2, y, control, url) && url &&
               url->Url == "far.htm";
    };
    int linkY = 0;
    while (linkY < core_.DocumentHeight() && !linkAt(linkY)) ++linkY;
    ASSERT_LT(linkY, core_.DocumentHeight());
    core_.SetPosition(500);
    EXPECT_EQ(core_.Position(), 500);
    EXPECT_TRUE(linkAt(linkY - 500));
    EXPECT_FALSE(linkAt(linkY));
}

// At position 1000, a band 40 high is painted. The dump must begin by clipping to the band and
// filling it with the background colour. Neither the first nor the last row is drawn, and only the
// two to four rows that overlap the band are.
TEST_F(ViewerCoreTest, AClipBandPaintsOnlyTheLinesThatReachIt) {
    std::string html;
    for (int i = 0; i < 100; ++i) html += "row" + std::to_string(i) + "<BR>";
    core_.LoadFile(Page("rows.html", html));
    core_.Layout(canvas_.Measurer(), 400);
    core_.SetPosition(1000);
    core_.Paint(canvas_, platform::Rect{0, 0, 400, 40}, 400);
    const std::string painted = canvas_.Dump();
    // The band is the clip of everything painted.
    EXPECT_EQ(painted.find("push-clip 0,0 400x40\nfill 0,0 400x40 color=c0c0c0"), 0u) << painted;
    EXPECT_EQ(painted.find("'row0'"), std::string::npos);
    EXPECT_EQ(painted.find("'row99'"), std::string::npos);
    int rows = 0;
    for (std::size_t at = painted.find("'row"); at != std::string::npos; at = painted.find("'row", at + 1)) ++rows;
    EXPECT_GE(rows, 2);
    EXPECT_LE(rows, 4);
}

// A file with an upper-case .TXT extension is shown as plain text: its tags stay literal. In the
// Terminal text form, CRLF comes back as LF.
TEST_F(ViewerCoreTest, TextFilesAreShownAsTheyAre) {
    core_.LoadFile(Page("notes.TXT", "<B>not bold</B>\r\nsecond line\r\n"));
    const std::string text = core_.Text(canvas_.Measurer(), 400, TextForm::Terminal);
    EXPECT_EQ(text.rfind("<B>not bold</B>\nsecond line\n", 0), 0u) << text;
}

}  // namespace
}  // namespace quillery

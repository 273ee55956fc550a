#include "shared/viewer_start.h"

#include <gtest/gtest.h>

#include <tuple>

namespace quillery {
namespace {

TEST(FindStartPage, LastPathHoldingTheNameWinsAndCaseCounts) {
    const std::vector<std::string> files = {"/x/LEAFSET.CFG", "/x/a/index.html", "/x/b/index.html", "/x/b/pic.gif"};
    EXPECT_EQ(FindStartPage(files, "index.html"), "/x/b/index.html");
    EXPECT_EQ(FindStartPage(files, "a/index"), "/x/a/index.html");
    EXPECT_EQ(FindStartPage(files, "Index.html"), "");
    EXPECT_EQ(FindStartPage({}, "index.html"), "");
}

// What the reader sees of the maximised window is checked under a window
// manager by window_manager_xvfb_test.sh.
TEST(StartWindowPlace, FollowsTheSizeCodes) {
    const struct {
        int widthCode, heightCode, screenWidth, screenHeight;
        WindowPlace expected;
    } cases[] = {
        {1, 1, 1280, 1000, {0, 0, 1280, 1000, true}},
        {2, 2, 640, 480, {107, 80, 426, 320, false}},
        {2, 2, 800, 600, {133, 100, 533, 400, false}},
        {2, 7, 1024, 768, {171, 128, 682, 512, false}},
        {2, 2, 1280, 1024, {140, 80, 800, 600, false}},
        {640, 480, 1024, 768, {192, 144, 640, 480, false}},
        {0, -5, 1024, 768, {462, 334, 100, 100, false}},
        {5000, 5000, 1024, 768, {0, 0, 1024, 768, false}},
    };
    for (const auto& each : cases) {
        const WindowPlace got =
            StartWindowPlace(each.widthCode, each.heightCode, {0, 0, each.screenWidth, each.screenHeight});
        EXPECT_EQ(std::tie(got.x, got.y, got.width, got.height, got.maximised),
                  std::tie(each.expected.x, each.expected.y, each.expected.width, each.expected.height,
                           each.expected.maximised))
            << each.widthCode << "x" << each.heightCode << " on " << each.screenWidth;
    }
}

}  // namespace
}  // namespace quillery

#include "shared/viewer_start.h"

#include <gtest/gtest.h>

#include <tuple>

namespace quillery {
namespace {

TEST(FindStartPage, TheExactPathNearestTheTopFirstThenTheLastHoldingTheName) {
    // As a book made of /home/a/book extracts: the folders' pages in the
    // list's order, subfolders after the top folder's own files.
    const std::vector<std::string> book = {
        "/x/LEAFSET.CFG",           "/x/home/a/book/about/index.html", "/x/home/a/book/index.html",
        "/x/home/a/book/oldindex.html", "/x/home/a/book/pics/logo.gif", "/x/home/a/book/sub/deep/index.html",
        "/x/home/a/book/sub/index.html"};
    const std::vector<std::string> twoFolders = {"/x/LEAFSET.CFG", "/x/a/index.html", "/x/b/index.html",
                                                 "/x/b/pic.gif"};
    const struct {
        const std::vector<std::string>& files;
        std::string startName;
        std::string expected;
    } cases[] = {
        {book, "index.html", "/x/home/a/book/index.html"},
        {book, "sub/index.html", "/x/home/a/book/sub/index.html"},
        {book, "deep/index.html", "/x/home/a/book/sub/deep/index.html"},
        {book, "about/index.html", "/x/home/a/book/about/index.html"},
        // No exact path: the last path holding the name, as before.
        {book, "dex.html", "/x/home/a/book/sub/index.html"},
        {book, "ub/index", "/x/home/a/book/sub/index.html"},
        {book, "Index.html", ""},
        {book, "", "/x/home/a/book/sub/index.html"},
        // Equally deep exact matches: the last.
        {twoFolders, "index.html", "/x/b/index.html"},
        {twoFolders, "a/index", "/x/a/index.html"},
        {{}, "index.html", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FindStartPage(c.files, c.startName), c.expected) << c.startName;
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

// Search All Pages' walk over real files in a scratch folder: which names
// are searched, the order, the page shown, folders, and the restart.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "shared/wmiscio.h"
#include "test_support.h"
#include "viewer/search/search_walk.h"

namespace quillery {
namespace {

using test::ScratchFolder;
using test::WriteFile;

// Marks, in the list of what was shown, a press that returned no entry.
constexpr const char* kEnd = "(no more files)";

void MakeFiles(const ScratchFolder& root, const std::map<std::string, std::string>& files) {
    for (const auto& [name, content] : files) {
        // A name may hold '/' to place its file in a subfolder; the folders are created first so
        // WriteFile has a parent folder to write into.
        const std::size_t slash = name.rfind('/');
        if (slash != std::string::npos) std::filesystem::create_directories(root / name.substr(0, slash));
        WriteFile(root / name, content);
    }
}

// What `clicks` presses of Search All Pages show: the found file's name, or
// kEnd for "No more files to search".
std::vector<std::string> Clicks(SearchWalk& walk, const std::string& text, int clicks) {
    std::vector<std::string> shown;
    for (int i = 0; i < clicks; ++i) {
        // Each press resumes the walk where the last one stopped. A null return marks the end, and
        // the press after it starts over from the first name.
        const SearchEntry* found = walk.NextHolding(text);
        shown.push_back(found != nullptr ? found->name : kEnd);
        if (found != nullptr) {
            // A found entry must name an existing regular file, so its path can be used on its
            // own.
            EXPECT_TRUE(IsRegularFile(found->path)) << found->path;
        }
    }
    return shown;
}

struct WalkCase {
    const char* what;
    std::map<std::string, std::string> files;
    std::string text;
    std::vector<std::string> expected;
};

class SearchWalkCases : public ::testing::TestWithParam<WalkCase> {};

TEST_P(SearchWalkCases, ClicksShowTheFilesInOrderThenStartOver) {
    const WalkCase& c = GetParam();
    ScratchFolder root;
    MakeFiles(root, c.files);
    // The second argument is the page being shown, which the walk skips.
    SearchWalk walk(root.Path(), root / "index.html");
    // Presses exactly as many times as there are expected results, so a case that lists a name
    // after kEnd checks the restart.
    EXPECT_EQ(Clicks(walk, c.text, static_cast<int>(c.expected.size())), c.expected);
}

// 254 characters is the longest text the walk still finds; one more makes the text too long, and
// the walk ends at once.
const std::string kLongText(254, 'q');

// Found names come back upper-cased and relative to the root. Folders are visited in name order at
// the place where their name sorts, so "EXTRAS/DEEP/CELLAR.HTM" comes before "EXTRAS/PANTRY.HTML".
// A folder called "old.htm" is entered rather than searched as a page.
INSTANTIATE_TEST_SUITE_P(
    Table, SearchWalkCases,
    ::testing::Values(
        WalkCase{"the shown page is skipped; the walk starts over after the end",
                 {{"index.html", "a secret"}, {"a.htm", "nothing"}, {"notes.txt", "the secret"}},
                 "secret",
                 {"NOTES.TXT", kEnd, "NOTES.TXT", kEnd}},
        WalkCase{"a name holding .HTM anywhere is searched, a picture is not",
                 {{"report.html.bak", "word"}, {"picture.gif", "word"}, {"readme", "word"}},
                 "word",
                 {"REPORT.HTML.BAK", kEnd}},
        WalkCase{"letter case of the text and of the page does not matter",
                 {{"a.htm", "MarMaLade"}, {"B.Txt", "marmalade"}},
                 "MARMALADE",
                 {"A.HTM", "B.TXT", kEnd}},
        WalkCase{"text only inside markup counts", {{"a.htm", "<IMG ALT=\"zebra\">"}}, "zebra", {"A.HTM"}},
        WalkCase{"an empty text is never found", {{"a.htm", "x"}}, "", {kEnd, kEnd}},
        WalkCase{"254 characters are found, 255 are not and the walk ends",
                 {{"a.htm", kLongText + "q"}},
                 kLongText,
                 {"A.HTM", kEnd}},
        WalkCase{"a text too long to match ends the walk", {{"a.htm", kLongText + "q"}}, kLongText + "q", {kEnd}},
        WalkCase{"pages in folders are searched in name order, at any depth",
                 {{"index.html", "jam"},
                  {"extras/pantry.html", "jam"},
                  {"zoo.htm", "jam"},
                  {"extras/deep/cellar.htm", "jam"},
                  {"old.htm/b.txt", "jam"}},
                 "jam",
                 {"EXTRAS/DEEP/CELLAR.HTM", "EXTRAS/PANTRY.HTML", "OLD.HTM/B.TXT", "ZOO.HTM", kEnd,
                  "EXTRAS/DEEP/CELLAR.HTM"}},
        WalkCase{"only the shown page is skipped, not its namesake in a folder",
                 {{"index.html", "w"}, {"sub/index.html", "w"}},
                 "w",
                 {"SUB/INDEX.HTML", kEnd}}),
    [](const ::testing::TestParamInfo<WalkCase>& param) { return "case" + std::to_string(param.index); });

TEST(SearchWalk, AFolderWithoutNamesHasNothingToSearch) {
    ScratchFolder root;
    // An empty folder and a missing folder both give an empty walk, and the shown page may be
    // empty text.
    EXPECT_TRUE(SearchWalk(root.Path(), "").Empty());
    EXPECT_TRUE(SearchWalk(root / "missing", "").Empty());
    WriteFile(root / "picture.gif", "GIF89a");
    SearchWalk onlyPictures(root.Path(), "");
    // A folder holding only a picture is not empty, yet no press finds anything in it, because
    // pictures are not searched.
    EXPECT_FALSE(onlyPictures.Empty());
    EXPECT_EQ(onlyPictures.NextHolding("GIF"), nullptr);
}

// A link to a folder above would walk in a circle; links are not followed.
TEST(SearchWalk, FolderLinksAreNotFollowed) {
    ScratchFolder root;
    MakeFiles(root, {{"sub/page.htm", "loop"}});
    // The link "sub/up" points back at the root. If it were followed, the walk would keep reaching
    // sub/page.htm; instead the third press restarts at the same page.
    ASSERT_EQ(::symlink(root.Path().c_str(), (root / "sub/up").c_str()), 0);
    SearchWalk walk(root.Path(), "");
    EXPECT_EQ(Clicks(walk, "loop", 3), (std::vector<std::string>{"SUB/PAGE.HTM", kEnd, "SUB/PAGE.HTM"}));
}

// The names are full paths under the root, so the search does not depend
// on the current folder.
TEST(SearchWalk, FindsFilesWhateverTheCurrentFolder) {
    ScratchFolder root;
    ScratchFolder elsewhere;
    MakeFiles(root, {{"page.htm", "here"}});
    // The current folder is saved and restored around the walk, so later tests run from where they
    // started.
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir(elsewhere.Path().c_str()), 0);
    SearchWalk walk(root.Path(), "");
    const SearchEntry* found = walk.NextHolding("here");
    ASSERT_EQ(::chdir(previous), 0);
    ASSERT_NE(found, nullptr);
    // The entry holds the full path under the root, not a path relative to the current folder.
    EXPECT_EQ(found->path, root / "page.htm");
}

}  // namespace
}  // namespace quillery

// Collecting a book's files: the folder walk, the editor's pictures and the
// list's ordering and duplicate rules.
#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"
#include "tool/compile/collect_files.h"
#include "tool/compile/file_list.h"

namespace quillery {
namespace {

namespace fs = std::filesystem;
using test::ScratchFolder;
using test::WriteFile;

class FolderWalk : public ::testing::Test {
protected:
    // Each file holds its own relative name as its content. This gives a root with two files,
    // folder b holding a file and a further folder c, and folder z holding one file.
    void SetUp() override {
        fs::create_directories(root / "b/c");
        fs::create_directories(root / "z");
        for (const char* f : {"a.html", ".hidden", "b/b1.txt", "b/c/c1.txt", "z/z1.txt"}) WriteFile(root / f, f);
    }
    std::string R(const std::string& name) const { return root / name; }
    ScratchFolder root;
};

TEST_F(FolderWalk, RecursionGoesFolderByFolderBreadthFirst) {
    // The root's files come first, sorted, then every first-level folder's files in name order (b,
    // then z), and only then b/c. A trailing slash on the root gives the same paths, with no
    // doubled separator.
    EXPECT_EQ(FindFiles(root.Path(), true),
              (std::vector<std::string>{R(".hidden"), R("a.html"), R("b/b1.txt"), R("z/z1.txt"), R("b/c/c1.txt")}));
    EXPECT_EQ(FindFiles(root.Path(), false), (std::vector<std::string>{R(".hidden"), R("a.html")}));
    EXPECT_EQ(FindFiles(root.Path() + "/", false), (std::vector<std::string>{R(".hidden"), R("a.html")}));
}

TEST_F(FolderWalk, LinkLoopsEndAndLinkedFilesCount) {
    fs::create_directory_symlink(root.Path(), root / "b/loop");
    fs::create_symlink(root / "a.html", root / "z/link.html");
    const auto found = FindFiles(root.Path(), true);
    // There are five plain files plus z/link.html. Files reached again through the b/loop link
    // back to the root are not counted twice.
    EXPECT_EQ(found.size(), 6u);
    EXPECT_NE(std::find(found.begin(), found.end(), R("z/link.html")), found.end());
}

TEST_F(FolderWalk, CollectionAddsFolderThenPicturesFromWhereTheyWerePicked) {
    ToolSettings s;
    s.sourceFolder = root.Path();
    s.recurse = false;
    // The quotes and the folder are stripped off, so this picture enters the list under its bare
    // name "Back Button.bmp".
    s.noFocusBox[0] = "\"C:\\Art\\Back Button.bmp\"";
    s.focusBox[6] = "/pics/exit.bmp";
    s.logoBox = "/art/logo.gif";
    // A box holding only blanks adds nothing.
    s.noFocusBox[1] = "   ";
    s.noFocusBox[2] = "forward.bmp";
    FileList list;
    EXPECT_EQ(CollectFiles(s, list), "");
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"/art/logo.gif", "/pics/exit.bmp", R(".hidden"), R("a.html"),
                                                      "Back Button.bmp", "forward.bmp"}));
    // With no source folder, the picture boxes add nothing either, even though they are still set.
    s.sourceFolder.clear();
    FileList none;
    EXPECT_EQ(CollectFiles(s, none), "");
    EXPECT_TRUE(none.Items().empty());
}
TEST(FileList, SortsAndComparesWithoutRegardToCase) {
    FileList list;
    // Add keeps duplicates and sorts without regard to case.
    for (const char* p : {"/b/Zeta.html", "/b/alpha.html", "/b/Beta.gif", "/b/alpha.html"}) list.Add(p);
    EXPECT_EQ(list.Items(),
              (std::vector<std::string>{"/b/alpha.html", "/b/alpha.html", "/b/Beta.gif", "/b/Zeta.html"}));
    // AddUnique compares case-insensitively and returns false when it adds nothing.
    EXPECT_FALSE(list.AddUnique("/B/ZETA.HTML"));
    EXPECT_TRUE(list.AddUnique("/b/gamma.txt"));
    EXPECT_FALSE(list.AddUnique("/b/gamma.txt"));
    list.Remove(99);  // no selection: nothing changes
    EXPECT_EQ(list.Size(), 5u);
    // Only the first of the two "/b/alpha.html" entries goes, so the other stays at the front.
    list.Remove(0);
    EXPECT_EQ(list.Items().front(), "/b/alpha.html");
    list.Clear();
    EXPECT_EQ(list.Size(), 0u);
}

}  // namespace
}  // namespace quillery

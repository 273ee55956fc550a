// Extraction of the archive appended to an e-book, with well-formed books and
// hostile archives: nothing may be written outside the extraction folder, and
// every case ends with the documented result.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>

#include "shared/ebook_layout.h"
#include "test_support.h"
#include "viewer/sfx/archive_extractor.h"
#include "viewer/sfx/extracted_book.h"
#include "zip_fixture.h"

namespace quillery {
namespace {

using test::ArchiveBytes;
using test::FakeStub;
using test::PathExists;
using test::ReadFile;
using test::ScratchFolder;
using test::WriteFile;
using test::ZipEntry;

struct Recorded {
    std::string text, caption;
    bool operator==(const Recorded&) const = default;
};

class RecordingMessages : public ArchiveMessages {
public:
    void ShowMessage(const std::string& text, const std::string& caption) override {
        shown.push_back({text, caption});
    }
    std::vector<Recorded> shown;
};

ZipEntry Marker() { return {"tmp/0000AAAA.0AA", std::string(1024, 'x') + "made with Bindery"}; }

// Every regular file below `root`, relative, with its content.
std::map<std::string, std::string> FilesBelow(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), root).string()] = ReadFile(entry.path().string());
    return files;
}

// What extraction wrote: the files below the extraction folder but the
// folder's own lock file, which must still hold the owner's record.
std::map<std::string, std::string> ExtractedFiles(const std::string& root) {
    auto files = FilesBelow(root);
    EXPECT_EQ(files[std::string(kOwnerLockName)], std::to_string(::getpid()) + "\n") << root;
    files.erase(std::string(kOwnerLockName));
    return files;
}

// A scratch world: a temporary folder holding the extraction folder, and a
// book file made of a stand-in stub and the given archive bytes.
class ExtractionTest : public ::testing::Test {
protected:
    std::vector<std::string> Extract(const std::string& archive) {
        WriteFile(world / "book.exe", FakeStub() + archive);
        folder = std::make_unique<ExtractionFolder>(world / "tmp");
        return ExtractArchive(world / "book.exe", *folder, messages);
    }
    std::string Root() const { return folder->Path(); }

    ScratchFolder world;
    RecordingMessages messages;
    std::unique_ptr<ExtractionFolder> folder;

    void SetUp() override { std::filesystem::create_directory(world / "tmp"); }
};

TEST_F(ExtractionTest, WritesEveryEntryAndRecordsItsPathInArchiveOrder) {
    const std::string page = "<html><body>Hello</body></html>\r\n";
    const std::string picture(5000, '\x47');
    const auto files = Extract(ArchiveBytes({Marker(),
                                             {"Books/MyBook/index.html", page},
                                             {"Books/MyBook/pics/logo.gif", picture, 0},
                                             {"WINDOWS/LEAFSET.CFG", "[Window]\r\nCaption=x\r\n"}}));
    const std::string root = Root();
    EXPECT_EQ(files, (std::vector<std::string>{root + "tmp/0000AAAA.0AA", root + "Books/MyBook/index.html",
                                               root + "Books/MyBook/pics/logo.gif", root + "LEAFSET.CFG"}));
    EXPECT_EQ(ReadFile(root + "Books/MyBook/index.html"), page);
    EXPECT_EQ(ReadFile(root + "Books/MyBook/pics/logo.gif"), picture);
    EXPECT_EQ(ReadFile(root + "LEAFSET.CFG"), "[Window]\r\nCaption=x\r\n");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ExtractionTest, BookWithoutArchiveExtractsNothingSilently) {
    EXPECT_TRUE(Extract("").empty());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(ExtractedFiles(Root()).empty());
}

TEST_F(ExtractionTest, EntriesLargerThanTheCopyBuffersStreamThrough) {
    std::string big;
    for (int i = 0; big.size() < 200'000; ++i) big += std::to_string(i * 7919) + ",";
    const auto files = Extract(ArchiveBytes({Marker(), {"big.txt", big}, {"big.bin", big, 0}}));
    EXPECT_EQ(ReadFile(Root() + "big.txt"), big);
    EXPECT_EQ(ReadFile(Root() + "big.bin"), big);
}

// What each hostile archive leaves in the extraction folder, the files it
// records and the messages it shows.  "after.txt" follows the bad entry where
// the walk is expected to go on.
struct HostileCase {
    const char* what;
    std::vector<ZipEntry> entries;
    std::map<std::string, std::string> expectedFiles;  // besides the marker
    std::vector<Recorded> expectedMessages;
    std::size_t cutArchiveAt = 0;  // 0: whole archive
};

ZipEntry After() { return {"after.txt", "still extracted"}; }

std::vector<HostileCase> HostileCases() {
    const std::string deflated = test::DeflateRaw("damaged stream content, long enough to matter");
    std::string damaged = deflated;
    damaged[0] = static_cast<char>(0xFF);  // block type 3 is invalid
    return {
        {"parent components", {Marker(), {"../escape.txt", "x"}, {"a/../../escape2.txt", "x"}, After()},
         {{"after.txt", "still extracted"}}, {}},
        {"absolute name", {Marker(), {"/tmp/quillery-absolute.txt", "x"}, After()},
         {{"after.txt", "still extracted"}}, {}},
        {"NUL inside a name", {Marker(), {std::string("ok\0../../x", 10), "x"}, After()},
         {{"after.txt", "still extracted"}}, {}},
        {"NUL as first name byte", {Marker(), {std::string("\0abc", 4), "x"}, After()}, {},
         {{kErrorRetrievingName, kArchiveErrorCaption}}},
        {"empty name", {Marker(), {"", "x"}, After()}, {}, {{kErrorRetrievingName, kArchiveErrorCaption}}},
        {"name longer than 258 bytes", {Marker(), {std::string(259, 'n'), "x"}, After()},
         {{"after.txt", "still extracted"}}, {}},
        {"name of exactly 258 bytes", {Marker(), {std::string(128, 'd') + "/" + std::string(121, 'n') + ".txt.txt", "ok"}},
         {{std::string(128, 'd') + "/" + std::string(121, 'n') + ".txt.txt", "ok"}}, {}},
        {"damaged Deflate stream", {Marker(), ZipEntry("bad.txt", "x").WithPayload(damaged), After()},
         {{"bad.txt", ""}, {"after.txt", "still extracted"}}, {}},
        {"compression method 12", {Marker(), {"bz.txt", "data", 12}, After()},
         {{"bz.txt", ""}, {"after.txt", "still extracted"}}, {}},
        {"encrypted entry (flag bit 0)", {Marker(), {"secret.txt", "x", 8, 3}, After()},
         {{"after.txt", "still extracted"}}, {}},
        {"non-empty extra field is passed over", {Marker(), ZipEntry("extra.txt", "content").WithExtra(std::string("UT\x05\x00\x01\x02\x03\x04\x05", 9)), After()},
         {{"extra.txt", "content"}, {"after.txt", "still extracted"}}, {}},
        {"same name twice: the later one wins", {Marker(), {"twice.txt", "first"}, {"twice.txt", "second"}},
         {{"twice.txt", "second"}}, {}},
        {"file and folder of one name", {Marker(), {"clash", "file"}, {"clash/inner.txt", "x"}, After()},
         {{"clash", "file"}, {"after.txt", "still extracted"}}, {}},
        {"folder entries", {Marker(), {"pics/", "", 0}, {"pics/a.gif", "GIF", 0}},
         {{"pics/a.gif", "GIF"}}, {}},
        {"LEAFSET.CFG name ending in a folder", {Marker(), {"x/LEAFSET.CFG/..", "x"}, After()},
         {{"after.txt", "still extracted"}}, {}},
        {"the folder's own lock file",
         {Marker(), {".leafview-owner", "x"}, {"./.leafview-owner", "x"}, {".leafview-owner/in", "x"},
          {"w/.leafview-owner/LEAFSET.CFG/.leafview-owner", "x"}, After()},
         {{"after.txt", "still extracted"}}, {}},
    };
}

TEST_F(ExtractionTest, HostileArchivesStayInsideAndEndAsDocumented) {
    for (const HostileCase& c : HostileCases()) {
        RecordingMessages recorded;
        ScratchFolder scratch;
        std::filesystem::create_directory(scratch / "tmp");
        WriteFile(scratch / "book.exe", FakeStub() + ArchiveBytes(c.entries));
        {
            ExtractionFolder box(scratch / "tmp");
            ExtractArchive(scratch / "book.exe", box, recorded);
            auto files = ExtractedFiles(box.Path());
            files.erase("tmp/0000AAAA.0AA");
            EXPECT_EQ(files, c.expectedFiles) << c.what;
            EXPECT_EQ(recorded.shown, c.expectedMessages) << c.what;
        }
        // Nothing beside the book itself, inside or outside the scratch world.
        EXPECT_EQ(FilesBelow(scratch.Path()).size(), 1u) << c.what;
        EXPECT_FALSE(PathExists("/tmp/quillery-absolute.txt")) << c.what;
    }
}

TEST_F(ExtractionTest, TruncatedArchivesKeepWhatWasWritten) {
    const std::string content(3000, 'z');
    const std::string archive = ArchiveBytes({Marker(), {"stored.txt", content, 0}, After()});
    const std::size_t storedData = test::LocalEntryBytes(Marker()).size() + 30 + 10;
    const std::size_t afterHeader = storedData + content.size();
    struct Cut {
        std::size_t at;
        std::optional<std::string> stored;  // nullopt: no such file
        bool afterComplete;
    };
    const Cut cuts[] = {
        {15, std::nullopt, false},                          // inside the first header
        {storedData - 5, std::nullopt, false},              // inside a name
        {storedData + 1000, content.substr(0, 1000), false},  // inside stored data
        {afterHeader + 15, content, false},                 // inside the next header
        {archive.size() - 10, content, true},               // inside the end record
    };
    for (const Cut& cut : cuts) {
        ScratchFolder scratch;
        WriteFile(scratch / "book.exe", FakeStub() + archive.substr(0, cut.at));
        ExtractionFolder box(scratch.Path());
        RecordingMessages recorded;
        ExtractArchive(scratch / "book.exe", box, recorded);
        EXPECT_EQ(PathExists(box.Path() + "stored.txt"), cut.stored.has_value()) << cut.at;
        if (cut.stored) {
            EXPECT_EQ(ReadFile(box.Path() + "stored.txt"), *cut.stored) << cut.at;
        }
        EXPECT_EQ(PathExists(box.Path() + "after.txt"), cut.afterComplete) << cut.at;
        EXPECT_TRUE(recorded.shown.empty());
    }
}

TEST_F(ExtractionTest, AStoredFirstEntryIsNotTheArchiveStart) {
    // The marker must compress: a stored first entry does not carry the
    // archive signature, so the walk starts at the first deflated entry.
    ZipEntry storedMarker = Marker();
    storedMarker.method = 0;
    storedMarker.flags = 0;
    const auto files = Extract(ArchiveBytes({storedMarker, {"a.txt", "a"}, {"b.txt", "b"}}));
    EXPECT_EQ(files, (std::vector<std::string>{Root() + "a.txt", Root() + "b.txt"}));
}

TEST_F(ExtractionTest, ADataDescriptorEntryEndsTheWalk) {
    // Flag bit 3 leaves the sizes to a trailing record the viewer never
    // reads: the entry comes out empty and the walk ends at its data.
    ZipEntry described{"described.txt", "payload of the entry"};
    described.flags = 2 | 8;
    described.compressedSizeOverride = 0;
    const auto files = Extract(ArchiveBytes({Marker(), described, After()}));
    EXPECT_EQ(ReadFile(Root() + "described.txt"), "");
    EXPECT_FALSE(PathExists(Root() + "after.txt"));
}

TEST_F(ExtractionTest, NeverWritesThroughAPlantedLink) {
    ScratchFolder outside;
    WriteFile(world / "book.exe", FakeStub() + ArchiveBytes({Marker(), {"link/owned.txt", "x"}, {"file", "y"}}));
    folder = std::make_unique<ExtractionFolder>(world / "tmp");
    std::filesystem::create_directory_symlink(outside.Path(), Root() + "link");
    std::filesystem::create_symlink(outside / "target", Root() + "file");
    ExtractArchive(world / "book.exe", *folder, messages);
    EXPECT_TRUE(FilesBelow(outside.Path()).empty());
    folder.reset();
    EXPECT_TRUE(std::filesystem::is_directory(outside.Path()));
}

TEST(FolderRemoval, RemovesEverythingExtractionWroteAndTheFolder) {
    ScratchFolder world;
    WriteFile(world / "book.exe",
              FakeStub() + ArchiveBytes({Marker(), {"Books/MyBook/a.html", "a"}, {"Books/MyBook/b.html", "b"},
                                         {"Books/Other/c.gif", "c"}, {"top.txt", "t"},
                                         {"a//b/c.htm", "doubled slash"}, {"pics/", "", 0}}));
    RecordingMessages messages;
    std::string folderPath;
    {
        ExtractionFolder folder(world.Path());
        folderPath = folder.Path();
        EXPECT_EQ(ExtractArchive(world / "book.exe", folder, messages).size(), 7u);
        folder.Remove();
        EXPECT_FALSE(PathExists(folderPath));
        folder.Remove();  // a second removal finds nothing and fails nothing
    }
    EXPECT_EQ(FilesBelow(world.Path()).size(), 1u);
}

TEST(FolderRemoval, LeavesWhatALinkPointsAt) {
    ScratchFolder world, outside;
    WriteFile(outside / "keep.txt", "keep");
    std::string folderPath;
    {
        ExtractionFolder folder(world.Path());
        folderPath = folder.Path();
        std::filesystem::create_directory_symlink(outside.Path(), folderPath + "link");
        std::filesystem::create_symlink(outside / "keep.txt", folderPath + "file-link");
    }
    EXPECT_EQ(ReadFile(outside / "keep.txt"), "keep");
    EXPECT_FALSE(PathExists(folderPath));
}

// An entry shaped like a deep-tree bomb: its own top folder, `depth` nested
// folders in it and one small file; it needs depth + 1 new folders.
ZipEntry DeepEntry(int index, int depth) {
    std::string name = "d" + std::to_string(index) + "/";
    for (int i = 0; i < depth; ++i) name += "a/";
    return {name + "f", "x"};
}

std::size_t FoldersBelow(const std::string& root) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_directory() && !entry.is_symlink()) ++count;
    return count;
}

TEST(FolderBound, EntriesBeyondTheBoundAreSkippedWhole) {
    ScratchFolder world;
    // The marker's folder and two chains of 40 use 81 of 101 folders; a third
    // chain of 40 no longer fits and makes nothing, while an entry in a
    // folder that is there, a chain of exactly the 20 left and a top-level
    // file still come out.  Then nothing is left for one more folder.
    WriteFile(world / "book.exe",
              FakeStub() + ArchiveBytes({Marker(), DeepEntry(0, 39), DeepEntry(1, 39), DeepEntry(2, 39),
                                         {"d0/a/next.txt", "n"}, DeepEntry(3, 19), {"d4/g.txt", "g"},
                                         {"top.txt", "t"}}));
    RecordingMessages messages;
    ExtractionFolder folder(world.Path());
    const auto files = ExtractArchive(world / "book.exe", folder, messages, nullptr, 101);
    const std::string root = folder.Path();
    EXPECT_EQ(files, (std::vector<std::string>{root + "tmp/0000AAAA.0AA", root + DeepEntry(0, 39).name,
                                               root + DeepEntry(1, 39).name, root + "d0/a/next.txt",
                                               root + DeepEntry(3, 19).name, root + "top.txt"}));
    EXPECT_FALSE(PathExists(root + "d2"));
    EXPECT_FALSE(PathExists(root + "d4"));
    EXPECT_EQ(FoldersBelow(root), 101u);
    EXPECT_TRUE(messages.shown.empty());
}

TEST(FolderBound, TheDeepTreeBookStopsAtTheBoundAndIsRemovedWhole) {
    // The shape of the reproduction: 2,000 entries of 257-byte names made of
    // "a/" chains, 252,000 folders if nothing stopped them.  Its real bound
    // (kMaxBookFolders) takes minutes of disk time on some machines, so a
    // bound of 300 stands in; bench/extraction_bench runs it whole.
    std::vector<ZipEntry> entries{Marker()};
    for (int i = 0; i < 2000; ++i) entries.push_back(DeepEntry(1000 + i, 125));
    ASSERT_EQ(entries.back().name.size(), 257u);
    ScratchFolder world;
    WriteFile(world / "book.exe", FakeStub() + ArchiveBytes(entries));
    RecordingMessages messages;
    std::string folderPath;
    {
        ExtractionFolder folder(world.Path());
        folderPath = folder.Path();
        const auto files = ExtractArchive(world / "book.exe", folder, messages, nullptr, 300);
        EXPECT_EQ(files.size(), 3u);  // the marker's folder, then 126 folders an entry
        EXPECT_EQ(FoldersBelow(folderPath), 1u + 2 * 126);
    }
    EXPECT_FALSE(PathExists(folderPath));
    EXPECT_EQ(FilesBelow(world.Path()).size(), 1u);
}

TEST(ExtractedBook, CleansUpWhenItGoes) {
    ScratchFolder world;
    WriteFile(world / "book.exe", FakeStub() + ArchiveBytes({Marker(), {"dir/page.html", "p"}}));
    RecordingMessages messages;
    {
        ExtractedBook book(world / "book.exe", world.Path(), messages);
        EXPECT_EQ(book.Files().size(), 2u);
        EXPECT_EQ(ReadFile(book.Folder().Path() + "dir/page.html"), "p");
        struct stat st {};
        ASSERT_EQ(::stat(book.Folder().Path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    EXPECT_EQ(FilesBelow(world.Path()).size(), 1u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(world.Path()), {}), 1);
}

TEST(ExtractedBook, TheLiveBookCanBeRemovedAtOnce) {
    ScratchFolder world;
    WriteFile(world / "book.exe", FakeStub() + ArchiveBytes({Marker(), {"dir/page.html", "p"}}));
    RecordingMessages messages;
    {
        ExtractedBook book(world / "book.exe", world.Path(), messages);
        ExtractedBook::RemoveLiveBookNow();
        EXPECT_FALSE(PathExists(book.Folder().Path()));
    }
    ExtractedBook::RemoveLiveBookNow();  // no book lives: nothing to do
    EXPECT_EQ(FilesBelow(world.Path()).size(), 1u);
}

TEST(EntryTargetName, MapsNamesIntoTheFolder) {
    const std::pair<std::string, std::string> cases[] = {
        {"Books/MyBook/index.html", "Books/MyBook/index.html"},
        {"WINDOWS/LEAFSET.CFG", "LEAFSET.CFG"},
        {"deep/dir/leafset.cfg", "leafset.cfg"},
        {"a\\b\\LEAFSET.CFG", "LEAFSET.CFG"},
        {"../x", ""},
        {"a/../b", ""},
        {"/etc/passwd", ""},
        {"..", ""},
        {".", ""},
        {"a/..b/c", "a/..b/c"},
        {"pics/", "pics/"},
        {".leafview-owner", ""},
        {"./.leafview-owner", ""},
        {".leafview-owner/x", ""},
        {"a/.leafview-owner", "a/.leafview-owner"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(EntryTargetName(name), expected) << name;
}

}  // namespace
}  // namespace quillery

// The compile from settings and file list to e-book, checked by extracting
// the result with the viewer's own extraction.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include <climits>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "shared/cipher.h"
#include "shared/ebook_layout.h"
#include "shared/errors.h"
#include "test_support.h"
#include "tool/compile/compile_pipeline.h"
#include "shared/wmiscio.h"
#include "tool/compile/ebook_writer.h"
#include "tool/compile/zip_writer.h"
#include "viewer/sfx/archive_extractor.h"

namespace quillery {
namespace {

namespace fs = std::filesystem;
using test::PathExists;
using test::ReadFile;
using test::ScratchFolder;
using test::WriteFile;

class RecordingUi : public CompileUi {
public:
    void ShowError(const std::string& text) override { said.push_back("error: " + text); }
    void ShowInformation(const std::string& text) override { said.push_back(text); }
    bool AskYesNo(const std::string& text) override {
        said.push_back("ask: " + text);
        return answer;
    }
    void SetBusy(bool busy) override { busyNow = busy; }
    std::vector<std::string> said;
    bool answer = false;
    bool busyNow = false;
};

class QuietMessages : public ArchiveMessages {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
};

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

std::map<std::string, std::string> Snapshot(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = ReadFile(e.path().string());
    return files;
}

// A source folder, the program folder with QUILLBIN.EXE, the settings folder
// and the target folder, all in one scratch world.
class CompileTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* dir : {"src/pics", "src/sub/deeper", "start", "config", "out", "tmp"})
            fs::create_directories(world / dir);
        WriteFile(world / "src/index.html", "<html>\r\n<body>Start page</body>\r\n</html>\r\n");
        WriteFile(world / "src/sub/page.htm", "<p>caf\xe9\ttab</p>\r\n");
        WriteFile(world / "src/sub/deeper/notes.txt", "plain notes");
        WriteFile(world / "src/pics/a.gif", std::string("GIF89a\0\x01\x02", 9));
        WriteFile(world / "src/.hidden", "hidden file");
        fs::copy_file(std::string(QUILLERY_BUILD_DIR) + "/QUILLBIN.EXE", world / "start/QUILLBIN.EXE");
        paths.toolIniPath = world / "config/QUILLERY.INI";
        paths.viewerCfgPath = world / "config/LEAFSET.CFG";
        paths.startFolder = world / "start";
        paths.programFolder = world / "start";
        settings.sourceFolder = world / "src";
        settings.exeBox = world / "out/Book.exe";
        settings.caption = "Test Book";
    }

    bool Compile() { return CompileBook(settings, list, drop, paths, ui); }

    // The book's files as the viewer extracts them, by entry name.
    std::map<std::string, std::string> Extracted(const std::string& book) {
        ExtractionFolder folder(world.Path());
        QuietMessages quiet;
        const auto files = ExtractArchive(book, folder, quiet);
        std::map<std::string, std::string> out;
        for (const std::string& path : files) out[path.substr(folder.Path().size())] = ReadFile(path);
        return out;
    }

    std::string Entry(const std::string& path) { return path.substr(1); }

    ScratchFolder world;
    // The compile's private folder is made here, so a test sees what stays.
    test::EnvironmentGuard temporaryFolder{"TMPDIR", world / "tmp"};
    CompilePaths paths;
    ToolSettings settings;
    FileList list;
    std::vector<std::string> drop;
    RecordingUi ui;
};

TEST_F(CompileTest, BuildsABookTheViewerExtractsByteForByte) {
    ASSERT_TRUE(Compile());
    const auto files = Extracted(world / "out/Book.exe");
    const std::string marker = Entry(world / "out/0000AAAA.0AA");
    ASSERT_TRUE(files.count(marker));
    EXPECT_EQ(files.at(marker), MarkerFileContent());
    for (const char* name : {"index.html", "sub/page.htm", "sub/deeper/notes.txt", "pics/a.gif", ".hidden"})
        EXPECT_EQ(files.at(Entry(world / ("src/" + std::string(name)))), ReadFile(world / ("src/" + std::string(name))))
            << name;
    ASSERT_TRUE(files.count("LEAFSET.CFG"));
    EXPECT_NE(files.at("LEAFSET.CFG").find("Caption=Test Book\r\n"), std::string::npos);
    EXPECT_EQ(files.size(), 7u);
    EXPECT_EQ(ui.said.back(), "HTML files compiled - " + (world / "out/Book.exe"));
    EXPECT_FALSE(ui.busyNow);
    // Temporary files are gone; only the book is left beside it.
    EXPECT_EQ(fs::directory_iterator(world / "out")->path().filename(), "Book.exe");
    EXPECT_FALSE(PathExists(paths.viewerCfgPath));
    EXPECT_TRUE(PathExists(paths.toolIniPath));
    // The book runs: it starts with the stub.
    EXPECT_EQ(ReadFile(world / "out/Book.exe").substr(0, kSignatureLength), StubSignature());
    EXPECT_EQ(::access((world / "out/Book.exe").c_str(), X_OK), 0);
}

std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

TEST_F(CompileTest, LocalHeadersAreExactlyWhatTheViewerReads) {
    ASSERT_TRUE(Compile());
    const std::string book = ReadFile(world / "out/Book.exe");
    const std::string stub = ReadFile(std::string(QUILLERY_BUILD_DIR) + "/leafview.stub");
    ASSERT_EQ(book.compare(0, stub.size(), stub), 0);
    std::size_t at = stub.size();
    ASSERT_EQ(book.compare(at, kSignatureLength, ArchiveSignature()), 0);
    std::set<std::string> names;
    std::vector<std::string> order;
    while (book.compare(at, 4, LocalHeaderSignature()) == 0) {
        const std::string name = book.substr(at + 30, Le(book, at + 26, 2));
        EXPECT_EQ(Le(book, at + 4, 2), 20u) << name;
        EXPECT_EQ(Le(book, at + 6, 2), 2u) << name;  // maximum compression; no encryption or descriptor
        EXPECT_EQ(Le(book, at + 8, 2), 8u) << name;
        EXPECT_EQ(Le(book, at + 28, 2), 0u) << name;  // no extra field
        EXPECT_NE(Le(book, at + 18, 4), 0u) << name;  // sizes stand in the header
        EXPECT_EQ(name.find('\\'), std::string::npos);
        EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
        order.push_back(name);
        at += 30 + name.size() + Le(book, at + 18, 4);
    }
    EXPECT_EQ(names.size(), 7u);
    // The marker comes first, named as if it stood beside the target, and the
    // configuration last, named as if it stood in the program folder.
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), Entry(world / "out/0000AAAA.0AA"));
    EXPECT_EQ(order.back(), Entry(paths.viewerCfgPath));
    EXPECT_EQ(book.compare(at, 4, std::string("PK\x01\x02", 4)), 0);  // the central directory follows
}

TEST_F(CompileTest, EncipheredPagesGoInTheBookAndTheAuthorsFilesStayAsTheyWere) {
    settings.encrypt = true;
    const auto before = Snapshot(world / "src");
    ASSERT_TRUE(Compile());
    EXPECT_EQ(Snapshot(world / "src"), before);
    const auto files = Extracted(world / "out/Book.exe");
    const std::string page = files.at(Entry(world / "src/sub/page.htm"));
    EXPECT_EQ(page, std::string(kEncipheredMarker) + "\r\n" + EncodeText("<p>caf\xe9\ttab</p>") + "\r\n");
    EXPECT_EQ(files.at(Entry(world / "src/pics/a.gif")), ReadFile(world / "src/pics/a.gif"));
    EXPECT_EQ(files.at(Entry(world / "src/sub/deeper/notes.txt")), "plain notes");
}

TEST_F(CompileTest, TargetNameChecks) {
    const struct {
        std::string box;
        std::string error;  // empty: the compile goes on
    } cases[] = {
        {"", "error: Please specify a target EXE file name to create"},
        {"   ", "error: Please specify a target EXE file name to create"},
        {world / "out/book.bin", "error: Target file to create must be an EXE file name"},
        {world / "out/book.EXE.BAK", ""},
        {"\"" + (world / "out/with blank.exe") + "\"", ""},
    };
    for (const auto& c : cases) {
        ui.said.clear();
        settings.exeBox = c.box;
        EXPECT_EQ(Compile(), c.error.empty()) << c.box;
        if (!c.error.empty()) {
            EXPECT_EQ(ui.said, std::vector<std::string>{c.error});
        }
    }
    EXPECT_TRUE(PathExists(world / "out/with blank.exe"));
    EXPECT_TRUE(PathExists(world / "out/book.EXE.BAK"));
}

TEST_F(CompileTest, MissingFilesAreReportedAndTheAuthorDecides) {
    drop = {world / "src/gone.html"};
    list.AddUnique(world / "src/gone.html");
    ui.answer = false;
    EXPECT_FALSE(Compile());
    EXPECT_NE(std::find(ui.said.begin(), ui.said.end(), "File not found - " + (world / "src/gone.html")), ui.said.end());
    EXPECT_EQ(ui.said.back(), "ask: Files were missing. Do you want to contunue Yes/No");
    EXPECT_TRUE(fs::is_empty(world / "out"));
    EXPECT_FALSE(PathExists(paths.viewerCfgPath));
    // Answering No leaves each entry in the list once, however often, and
    // a missing file the collection adds again is reported once.
    const auto afterNo = list.Items();
    EXPECT_EQ(std::set<std::string>(afterNo.begin(), afterNo.end()).size(), afterNo.size());
    settings.logoBox = world / "art/gone.gif";
    ui.said.clear();
    EXPECT_FALSE(Compile());
    EXPECT_FALSE(Compile());
    EXPECT_EQ(std::count(ui.said.begin(), ui.said.end(), "File not found - " + (world / "art/gone.gif")), 2);
    EXPECT_EQ(ui.said.size(), 6u);
    EXPECT_EQ(list.Items().size(), afterNo.size() + 1);
    EXPECT_TRUE(list.Contains(world / "art/gone.gif"));
    const auto afterNoAgain = list.Items();
    EXPECT_FALSE(Compile());
    EXPECT_EQ(list.Items(), afterNoAgain);
    ui.answer = true;
    EXPECT_TRUE(Compile());
    EXPECT_TRUE(PathExists(world / "out/Book.exe"));
    EXPECT_EQ(list.Items(), afterNoAgain);
}

// A source folder that cannot give the book its files is refused by name,
// with why, before anything is written; the list is left as it was.
TEST_F(CompileTest, ASourceFolderWithNoFilesToGiveIsRefused) {
    WriteFile(world / "a-file", "not a folder");
    fs::create_directories(world / "empty");
    fs::create_directories(world / "only-folders/sub");
    WriteFile(world / "only-folders/sub/page.html", "<p>below</p>");
    const struct {
        std::string folder;
        bool recurse;
        std::string message;
    } cases[] = {
        {world / "missing", true, "Source folder not found - " + (world / "missing")},
        {world / "a-file/src", true, "Source folder not found - " + (world / "a-file/src") + " (Not a directory)"},
        {world / "a-file", true, "Source folder is not a folder - " + (world / "a-file")},
        {world / "empty", true, "Source folder holds no files - " + (world / "empty")},
        {world / "only-folders", false, "Source folder holds no files - " + (world / "only-folders")},
    };
    list.AddUnique(world / "src/index.html");  // a file dropped earlier
    for (const auto& c : cases) {
        settings.sourceFolder = c.folder;
        settings.recurse = c.recurse;
        ui.said.clear();
        EXPECT_FALSE(Compile()) << c.folder;
        EXPECT_EQ(ui.said, std::vector<std::string>{"error: " + c.message}) << c.folder;
        EXPECT_EQ(list.Items(), std::vector<std::string>{world / "src/index.html"}) << c.folder;
        EXPECT_TRUE(fs::is_empty(world / "out")) << c.folder;
        EXPECT_TRUE(fs::is_empty(world / "tmp")) << c.folder;
        EXPECT_FALSE(PathExists(paths.toolIniPath)) << c.folder;
    }
    // No folder and nothing dropped: no book of nothing.
    settings.sourceFolder.clear();
    list.Clear();
    ui.said.clear();
    EXPECT_FALSE(Compile());
    EXPECT_EQ(ui.said, std::vector<std::string>{
                           "error: No files to compile - name a source folder or drop files on the window"});
    EXPECT_TRUE(fs::is_empty(world / "out"));
}

// Button pictures and the logo go into the book beside LEAFSET.CFG under
// their bare names, where the viewer looks for them: one chosen with its
// folder is read from there, a bare name from the program folder.
TEST_F(CompileTest, PicturesArePackedFromWhereTheAuthorPickedThem) {
    fs::create_directories(world / "art");
    WriteFile(world / "art/back.bmp", "BM picked in art");
    WriteFile(world / "art/logo.gif", "GIF89a picked in art");
    WriteFile(world / "start/exit.bmp", "BM in the program folder");
    settings.noFocusBox[0] = world / "art/back.bmp";
    settings.focusBox[6] = "exit.bmp";
    settings.logoBox = "\"" + (world / "art/logo.gif") + "\"";
    // A picture that is also one of the folder's files keeps its place there.
    settings.focusBox[0] = world / "src/pics/a.gif";
    char previous[PATH_MAX];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir((world / "start").c_str()), 0);
    const bool compiled = Compile();
    ASSERT_EQ(::chdir(previous), 0);
    ASSERT_TRUE(compiled) << ui.said.front();
    EXPECT_EQ(ui.said.size(), 1u) << ui.said.front();
    const auto files = Extracted(world / "out/Book.exe");
    EXPECT_EQ(files.at("back.bmp"), "BM picked in art");
    EXPECT_EQ(files.at("logo.gif"), "GIF89a picked in art");
    EXPECT_EQ(files.at("exit.bmp"), "BM in the program folder");
    EXPECT_EQ(files.at("a.gif"), ReadFile(world / "src/pics/a.gif"));
    EXPECT_EQ(files.at(Entry(world / "src/pics/a.gif")), ReadFile(world / "src/pics/a.gif"));
    EXPECT_EQ(files.size(), 11u);
    EXPECT_TRUE(list.Contains(world / "art/back.bmp"));
    EXPECT_TRUE(list.Contains("exit.bmp"));
}

TEST_F(CompileTest, StartPageSearchIsCaseSensitiveAndWarnsButBuilds) {
    const std::string warning =
        "** Warning **\rSpecified start file - Index.html wasn't found.\r"
        "Viewer must now have the start filename passed\ras a command line parameter.\r";
    settings.firstPage = "Index.html";
    EXPECT_TRUE(Compile());
    EXPECT_NE(std::find(ui.said.begin(), ui.said.end(), warning), ui.said.end());
    ui.said.clear();
    settings.firstPage = "dex.html";  // found inside index.html
    EXPECT_TRUE(Compile());
    EXPECT_EQ(ui.said.size(), 1u);
}

TEST_F(CompileTest, TheListHoldsEachPathOnceAfterEveryCompile) {
    drop = {world / "src/index.html"};
    ASSERT_TRUE(Compile());
    const auto first = list.Items();
    ASSERT_TRUE(Compile());
    EXPECT_EQ(list.Items(), first);
    std::set<std::string> unique(first.begin(), first.end());
    EXPECT_EQ(unique.size(), first.size());
    EXPECT_TRUE(std::is_sorted(first.begin(), first.end(), [](const std::string& a, const std::string& b) {
        return LowerAscii(a) < LowerAscii(b);
    }));
}

TEST_F(CompileTest, NoStubMeansNoBook) {
    fs::remove(world / "start/QUILLBIN.EXE");
    EXPECT_THROW(Compile(), EProcessError);
    EXPECT_TRUE(fs::is_empty(world / "out"));
    // A QUILLBIN.EXE with only one program in it holds no stub.
    fs::copy_file(std::string(QUILLERY_BUILD_DIR) + "/quillbin-head", world / "start/QUILLBIN.EXE");
    EXPECT_THROW(Compile(), EProcessError);
    EXPECT_TRUE(fs::is_empty(world / "out"));
    EXPECT_FALSE(PathExists(paths.viewerCfgPath));
}

TEST_F(CompileTest, AnUnwritableTargetFolderGivesAnErrorAndNoBook) {
    settings.exeBox = world / "no/such/folder/Book.exe";
    EXPECT_THROW(Compile(), EInOutError);
    EXPECT_FALSE(PathExists(world / "no"));
    EXPECT_FALSE(PathExists(paths.viewerCfgPath));
}

// Another user who can write the target's folder plants the compile's
// temporary names there, as links to the author's files or as a stale
// archive.  The compile writes its temporary files in a private folder of
// its own, so nothing planted is written through, used or removed, and the
// only new name in the target's folder is the finished book.
TEST_F(CompileTest, NamesPlantedInTheTargetFolderAreNeitherWrittenThroughNorUsed) {
    fs::create_directories(world / "author");
    WriteFile(world / "author/thesis.txt", "years of work");
    WriteFile(world / "author/settings.txt", "private");
    fs::create_symlink(world / "author/thesis.txt", world / "out/0000AAAA.0AA");
    WriteFile(world / "out/HelpData.Dat", "not an archive at all");
    fs::create_symlink(world / "author/settings.txt", world / "config/LEAFSET.CFG");
    ASSERT_TRUE(Compile());
    EXPECT_EQ(ReadFile(world / "author/thesis.txt"), "years of work");
    EXPECT_EQ(ReadFile(world / "author/settings.txt"), "private");
    EXPECT_TRUE(fs::is_symlink(world / "out/0000AAAA.0AA"));
    EXPECT_TRUE(fs::is_symlink(world / "config/LEAFSET.CFG"));
    EXPECT_EQ(ReadFile(world / "out/HelpData.Dat"), "not an archive at all");
    const auto files = Extracted(world / "out/Book.exe");
    EXPECT_EQ(files.size(), 7u);
    EXPECT_EQ(files.at(Entry(world / "out/0000AAAA.0AA")), MarkerFileContent());
    EXPECT_TRUE(fs::is_empty(world / "tmp"));
}

// One compile saves the settings file once, after the book is written, and
// writes nothing into the program folder but that; the book's LEAFSET.CFG is
// what saving the settings into a new file gives.
TEST_F(CompileTest, OneCompileWritesTheSettingsFileOnce) {
    WriteFile(paths.toolIniPath, ReadFile(std::string(QUILLERY_FIXTURES) + "/settings/hand-edited.ini"));
    test::FolderWatch watch(world / "config");
    ASSERT_TRUE(Compile());
    EXPECT_EQ(watch.WritesOf("QUILLERY.INI"), 1);
    EXPECT_FALSE(watch.Touched("LEAFSET.CFG"));
    // Both files follow the unit's update rules: the settings file's hand
    // edits are kept, LEAFSET.CFG is what saving into a new file gives.
    ToolSettings same = settings;
    SaveSettings(world / "expected.cfg", same);
    EXPECT_EQ(Extracted(world / "out/Book.exe").at("LEAFSET.CFG"), ReadFile(world / "expected.cfg"));
    WriteFile(world / "expected.ini", ReadFile(std::string(QUILLERY_FIXTURES) + "/settings/hand-edited.ini"));
    SaveSettings(world / "expected.ini", same);
    EXPECT_EQ(ReadFile(paths.toolIniPath), ReadFile(world / "expected.ini"));
}

// A compile that does not write the book writes nothing else either: the
// settings file keeps its bytes and its inode, and no LEAFSET.CFG, temporary
// file or folder stays behind.
TEST_F(CompileTest, ACompileThatFailsWritesNothing) {
    const std::string saved = "\r\n[Window]\r\nCaption=As saved\r\n";
    WriteFile(paths.toolIniPath, saved);
    struct stat before {};
    ASSERT_EQ(::stat(paths.toolIniPath.c_str(), &before), 0);
    const ToolSettings good = settings;
    const struct {
        const char* why;
        std::function<void()> spoil;
    } cases[] = {
        {"no target name", [this] { settings.exeBox = " "; }},
        {"the author stops at missing files",
         [this] {
             list.AddUnique(world / "src/gone.html");
             ui.answer = false;
         }},
        {"a file too large", [this] { fs::resize_file(world / "src/index.html", std::uint64_t{1} << 32); }},
        {"no target folder", [this] { settings.exeBox = world / "none/Book.exe"; }},
        {"no stub", [this] { fs::remove(world / "start/QUILLBIN.EXE"); }},
    };
    for (const auto& c : cases) {
        settings = good;
        list.Clear();
        c.spoil();
        try {
            EXPECT_FALSE(Compile()) << c.why;
        } catch (const std::exception&) {
        }
        struct stat after {};
        ASSERT_EQ(::stat(paths.toolIniPath.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << c.why;
        EXPECT_EQ(ReadFile(paths.toolIniPath), saved) << c.why;
        EXPECT_EQ(Names(world / "config"), std::set<std::string>{"QUILLERY.INI"}) << c.why;
        EXPECT_TRUE(fs::is_empty(world / "out")) << c.why;
        EXPECT_TRUE(fs::is_empty(world / "tmp")) << c.why;
    }
}

// The local header has 32 bits for each size, so a file of 4 GiB or more
// cannot be described in it.  Such a file is refused by name before a byte
// of it is read (these are sparse files of zeros), and no book is written.
TEST_F(CompileTest, AFileTooLargeForTheLocalHeaderIsRefusedByName) {
    const std::string huge = world / "src/disc.iso";
    for (const std::uint64_t size : {std::uint64_t{4} << 30, kLargestPackableFile + 1, std::uint64_t{5} << 30}) {
        WriteFile(huge, "");
        fs::resize_file(huge, size);
        ui.said.clear();
        EXPECT_FALSE(Compile()) << size;
        EXPECT_NE(std::find(ui.said.begin(), ui.said.end(), "error: " + TooLargeMessage(huge)), ui.said.end()) << size;
        EXPECT_TRUE(fs::is_empty(world / "out")) << size;
        EXPECT_TRUE(fs::is_empty(world / "tmp")) << size;
        EXPECT_FALSE(PathExists(paths.toolIniPath)) << size;
    }
    fs::resize_file(huge, 4096);
    EXPECT_TRUE(Compile());
}

TEST(ZipWriterLimits, TheLargestPackableFileStillFitsALocalHeaderWhenDeflated) {
    z_stream stream{};
    ASSERT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    EXPECT_LE(deflateBound(&stream, kLargestPackableFile), kLargestLocalSize);
    deflateEnd(&stream);
    // Only the last two megabytes below 4 GiB are given up.
    EXPECT_GT(kLargestPackableFile, (std::uint64_t{4} << 30) - (2u << 20));
}

// The target may not replace a file the compile reads or keeps, however its
// name is spelled: a file being packed, QUILLBIN.EXE or the settings file.
TEST_F(CompileTest, ATargetThatIsAFileTheCompileReadsIsRefused) {
    WriteFile(world / "src/tool.exe", "a program of the author's");
    fs::create_hard_link(world / "src/tool.exe", world / "out/hard.exe");
    fs::create_symlink(world / "src/tool.exe", world / "out/soft.exe");
    WriteFile(world / "config/settings.exe", "\r\n[Window]\r\nCaption=x\r\n");
    const std::string packed = "error: The target file is one of the files being packed - " + (world / "src/tool.exe");
    const std::string stub =
        "error: The target file is QUILLBIN.EXE, which the viewer is copied from - " + (world / "start/QUILLBIN.EXE");
    const struct {
        std::string target;
        std::string settingsFile;
        std::string message;
    } cases[] = {
        {world / "src/tool.exe", paths.toolIniPath, packed},
        {world / "src/sub/../tool.exe", paths.toolIniPath, packed},
        {world / "out/hard.exe", paths.toolIniPath, packed},
        {world / "out/soft.exe", paths.toolIniPath, packed},
        {world / "start/QUILLBIN.EXE", paths.toolIniPath, stub},
        {world / "out/../start/./QUILLBIN.EXE", paths.toolIniPath, stub},
        {world / "config/settings.exe", world / "config/settings.exe",
         "error: The target file is the settings file - " + (world / "config/settings.exe")},
        // Neither exists yet: the same canonical path.
        {world / "out/../config/new.EXE", world / "config/new.EXE",
         "error: The target file is the settings file - " + (world / "config/new.EXE")},
    };
    const std::string quillbin = ReadFile(world / "start/QUILLBIN.EXE");
    for (const auto& c : cases) {
        paths.toolIniPath = c.settingsFile;
        settings.exeBox = c.target;
        ui.said.clear();
        EXPECT_FALSE(Compile()) << c.target;
        EXPECT_EQ(ui.said, std::vector<std::string>{c.message}) << c.target;
        EXPECT_EQ(ReadFile(world / "src/tool.exe"), "a program of the author's");
        EXPECT_EQ(ReadFile(world / "start/QUILLBIN.EXE"), quillbin);
        EXPECT_EQ(ReadFile(world / "config/settings.exe"), "\r\n[Window]\r\nCaption=x\r\n");
        EXPECT_FALSE(PathExists(world / "config/new.EXE"));
        EXPECT_TRUE(fs::is_empty(world / "tmp"));
    }
    // A new name beside them is fine.
    settings.exeBox = world / "out/new.exe";
    EXPECT_TRUE(Compile());
}

TEST_F(CompileTest, AwkwardNamesAndLinkLoopsAreHandled) {
    const std::vector<std::string> names = {"with blank.html", "quote\"d.html", "[brackets].gif",
                                            "caf\xe9.txt", "-leading-dash.txt"};
    for (const std::string& name : names) WriteFile(world / ("src/" + name), name);
    fs::create_directory_symlink(world / "src", world / "src/sub/loop");
    ASSERT_TRUE(Compile());
    const auto files = Extracted(world / "out/Book.exe");
    for (const std::string& name : names) EXPECT_EQ(files.at(Entry(world / ("src/" + name))), name) << name;
}

TEST_F(CompileTest, TooLongEntryNamesAreReportedLikeMissingFiles) {
    const std::string deep = world / ("src/" + std::string(120, 'd') + "/" + std::string(150, 'f'));
    fs::create_directories(fs::path(deep).parent_path());
    WriteFile(deep, "x");
    ui.answer = false;
    EXPECT_FALSE(Compile());
    EXPECT_EQ(ui.said.front(), "File name too long for an e-book - " + deep);
}

TEST(EntryNameForPath, MakesRelativeSafeNames) {
    const std::pair<std::string, std::string> cases[] = {
        {"/home/a/book/index.html", "home/a/book/index.html"},
        {"back.bmp", "back.bmp"},
        {"pics/a.gif", "work/here/pics/a.gif"},
        {"/home/a/../b/./c.html", "home/b/c.html"},
        {"../../../../x.html", "x.html"},
        {"//double//slash", "double/slash"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(EntryNameForPath(path, "/work/here"), expected) << path;
}

}  // namespace
}  // namespace quillery

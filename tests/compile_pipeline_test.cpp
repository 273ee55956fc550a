// The compile from settings and file list to e-book, checked by extracting
// the result with the viewer's own extraction.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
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
        for (const char* dir : {"src/pics", "src/sub/deeper", "start", "config", "out"}) fs::create_directories(world / dir);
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
    while (book.compare(at, 4, LocalHeaderSignature()) == 0) {
        const std::string name = book.substr(at + 30, Le(book, at + 26, 2));
        EXPECT_EQ(Le(book, at + 4, 2), 20u) << name;
        EXPECT_EQ(Le(book, at + 6, 2), 2u) << name;  // maximum compression; no encryption or descriptor
        EXPECT_EQ(Le(book, at + 8, 2), 8u) << name;
        EXPECT_EQ(Le(book, at + 28, 2), 0u) << name;  // no extra field
        EXPECT_NE(Le(book, at + 18, 4), 0u) << name;  // sizes stand in the header
        EXPECT_EQ(name.find('\\'), std::string::npos);
        EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
        at += 30 + name.size() + Le(book, at + 18, 4);
    }
    EXPECT_EQ(names.size(), 7u);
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
    ui.answer = true;
    EXPECT_TRUE(Compile());
    EXPECT_TRUE(PathExists(world / "out/Book.exe"));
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

TEST_F(CompileTest, AStaleArchiveIsNotAddedTo) {
    WriteFile(world / "out/HelpData.Dat", "not an archive at all");
    ASSERT_TRUE(Compile());
    EXPECT_EQ(Extracted(world / "out/Book.exe").size(), 7u);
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

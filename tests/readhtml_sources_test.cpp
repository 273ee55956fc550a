// Where the HTML scanner reads from: buffers, line lists, streams and page
// files (deciphered into a scratch file), line-end normalisation and the end
// byte 26.
#include <gtest/gtest.h>
#include <sys/stat.h>


#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/readhtml/errors.h"
#include "engine/readhtml/file_source.h"
#include "engine/readhtml/scanner.h"
#include "shared/cipher.h"
#include "shared/errors.h"
#include "shared/wmiscio.h"
#include "support/readhtml_token_dump.h"
#include "test_support.h"

namespace quillery {
namespace {

using test::DumpAll;
using test::DumpHtml;
using test::ScratchFolder;

// Every character FetchChar gives up to the end byte, as bytes.
std::string FetchAll(std::string_view bytes) {
    HtmlScanner scanner(std::make_unique<HtmlBufferSource>(bytes));
    std::string out;
    // FetchChar is called without AdvanceChar first. It gives each character after line-end and
    // tab handling but without tag or comment reading, and the loop stops at the end byte.
    for (scanner.FetchChar(); scanner.Ch != kEndOfSource; scanner.FetchChar()) out += static_cast<char>(scanner.Ch);
    return out;
}

// Raw bytes, and what FetchChar should give for them.
struct LineEndCase {
    const char* name;
    std::string raw;
    std::string fetched;
};

void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.name; }

class ReadHtmlLineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(ReadHtmlLineEnds, BecomeOneCarriageReturn) { EXPECT_EQ(FetchAll(GetParam().raw), GetParam().fetched); }

// A CR LF or LF CR pair is one line end and becomes one CR, while two of the same byte are two
// line ends, so CR CR LF is CR then CR LF. A tab becomes a space, and the end byte stops reading
// even right after a line end.
INSTANTIATE_TEST_SUITE_P(
    ReadHtml, ReadHtmlLineEnds,
    ::testing::Values(LineEndCase{"CrLf", "a\r\nb", "a\rb"},
                      LineEndCase{"LfCr", "a\n\rb", "a\rb"},
                      LineEndCase{"LoneCr", "a\rb", "a\rb"},
                      LineEndCase{"LoneLf", "a\nb", "a\rb"},
                      LineEndCase{"CrCrLfIsTwo", "a\r\r\nb", "a\r\rb"},
                      LineEndCase{"LfLfIsTwo", "a\n\nb", "a\r\rb"},
                      LineEndCase{"CrLfCrLfIsTwo", "\r\n\r\n", "\r\r"},
                      LineEndCase{"LfCrLfIsTwo", "\n\r\n", "\r\r"},
                      LineEndCase{"LineEndAtTheEnd", "a\r", "a\r"},
                      LineEndCase{"TabIsASpace", "a\tb", "a b"},
                      LineEndCase{"EndByteEndsTheBuffer", "a\x1A" "b", "a"},
                      LineEndCase{"EndByteAfterALineEnd", "a\r\x1A" "b", "a\r"}),
    [](const ::testing::TestParamInfo<LineEndCase>& test) { return std::string(test.param.name); });

TEST(ReadHtmlSources, CommentsAreNotSkippedByFetchChar) { EXPECT_EQ(FetchAll("<!-- x -->"), "<!-- x -->"); }

TEST(ReadHtmlSources, StringListLinesEndWithALineEnd) {
    const std::vector<std::string> lines = {"<B>one", "two</B>", "", "three"};
    HtmlScanner scanner(std::make_unique<HtmlStringsSource>(lines));
    // Each line is followed by a line end, the last one too, so "three" gets a space after it. The
    // empty line's line end merges with the one before it into a single space.
    EXPECT_EQ(DumpAll(scanner), R"(<B> "one two" </B> " three ")");
}

TEST(ReadHtmlSources, StringListQuotedValueSpansLines) {
    const std::vector<std::string> lines = {"<IMG ALT=\"one", "two\">"};
    HtmlScanner scanner(std::make_unique<HtmlStringsSource>(lines));
    // The line end between the two lines is dropped inside the quoted value. The last line's own
    // line end gives the trailing text.
    EXPECT_EQ(DumpAll(scanner), R"(<IMG ALT="onetwo"> " ")");
}

TEST(ReadHtmlSources, StringListEndByteEndsTheList) {
    const std::vector<std::string> lines = {"a\x1A" "b", "c"};
    HtmlScanner scanner(std::make_unique<HtmlStringsSource>(lines));
    // The end byte on the first line stops the whole list, so "c" on the next line is never read.
    EXPECT_EQ(DumpAll(scanner), R"("a")");
}

TEST(ReadHtmlSources, EmptyStringList) {
    const std::vector<std::string> lines;
    HtmlScanner scanner(std::make_unique<HtmlStringsSource>(lines));
    // No lines give no symbols at all, not even a line end.
    EXPECT_EQ(DumpAll(scanner), "");
}

TEST(ReadHtmlSources, StreamIsReadFromItsStart) {
    std::istringstream stream("<B>bold</B>");
    // The stream is left at its end, yet the source reads it from the start.
    stream.seekg(0, std::ios::end);
    HtmlScanner scanner(std::make_unique<HtmlStreamSource>(stream));
    EXPECT_EQ(DumpAll(scanner), R"(<B> "bold" </B>)");
}

TEST(ReadHtmlSources, StreamLongerThanOneBlockAndAfterEof) {
    // A word across block boundaries, from a stream whose end was reached.
    const std::string word(10000, 'w');
    std::istringstream stream(word + "<BR>");
    std::string ignored;
    // Reading the one whitespace-free word takes the whole stream and sets eof, so the source must
    // read despite that state.
    stream >> ignored;
    ASSERT_TRUE(stream.eof());
    HtmlScanner scanner(std::make_unique<HtmlStreamSource>(stream));
    std::string text;
    scanner.AdvanceChar();
    // Joins the text runs back together. Their sum must equal the word, with no byte lost or
    // repeated where a block ends.
    for (scanner.NextSymbol(); scanner.Sym == Sy::Text; scanner.NextSymbol()) text += scanner.TokenText;
    EXPECT_EQ(text, word);
    EXPECT_EQ(scanner.Sym, Sy::Br);
}

TEST(ReadHtmlSources, StreamEndByteEndsTheStream) {
    std::istringstream stream(std::string("a\x1A" "b"));
    HtmlScanner scanner(std::make_unique<HtmlStreamSource>(stream));
    EXPECT_EQ(DumpAll(scanner), R"("a")");
}

TEST(ReadHtmlSources, BufferEndByteEndsTheBufferForGood) {
    // The text after the end byte, "<I>b", never appears.
    HtmlScanner scanner(std::make_unique<HtmlBufferSource>("<B>a\x1A<I>b"));
    EXPECT_EQ(DumpAll(scanner), R"(<B> "a")");
    // Past the end byte nothing more is read, however often one advances.
    scanner.AdvanceChar();
    scanner.AdvanceChar();
    EXPECT_EQ(scanner.Ch, kEndOfSource);
}

class ReadHtmlFile : public ::testing::Test {
protected:
    // The folder that each test's page files are written to; operator/ joins a file name onto it.
    ScratchFolder pages_;

    // Reads through HtmlFileSource, which turns an enciphered page back into its text.
    std::string DumpFile(const std::string& path) {
        HtmlScanner scanner(std::make_unique<HtmlFileSource>(path));
        return DumpAll(scanner);
    }
};

TEST_F(ReadHtmlFile, EncipheredPageIsReadDeciphered) {
    const std::string plain = pages_ / "plain.htm";
    const std::string enciphered = pages_ / "page.htm";
    test::WriteFile(plain, "<B>Hello</B>\r\n<I>world</I>\r\n");
    // EncipherFile writes a marker line followed by the enciphered text; the file source
    // recognises the marker.
    EncipherFile(plain, enciphered);
    EXPECT_EQ(DumpFile(enciphered), R"(<B> "Hello" </B> " " <I> "world" </I> " ")");
    // The same bytes from a buffer are read as they stand: the marker line
    // and the enciphered text.
    const std::string bytes = test::ReadFile(enciphered);
    // rfind at position 0 is a prefix check: the buffer dump must start with the marker as plain
    // text.
    EXPECT_EQ(DumpHtml(bytes).rfind(R"("THIS FILE IS {~ENCRYPTED~} )", 0), 0u) << DumpHtml(bytes);
    EXPECT_EQ(DumpHtml(bytes).find("Hello"), std::string::npos);
}

TEST_F(ReadHtmlFile, PlainPageIsReadAsItIs) {
    const std::string page = pages_ / "page.htm";
    test::WriteFile(page, "<P ALIGN=\"center\">a\nb");
    EXPECT_EQ(DumpFile(page), R"(<P ALIGN="center"> "a b ")");
}

TEST_F(ReadHtmlFile, DecipheredTextNeverReachesAFile) {
    const std::string plain = pages_ / "plain.htm";
    const std::string page = pages_ / "page.htm";
    test::WriteFile(plain, "secret words");
    EncipherFile(plain, page);
    ::unlink(plain.c_str());
    // With the plain copy removed, the pages folder holds only page.htm. A second, empty folder is
    // made to serve as TMPDIR.
    ScratchFolder temporary;
    // The old TMPDIR is saved for restoring. Pointing it at the empty folder makes any temporary
    // file the source made there show up in the check below.
    const char* before = std::getenv("TMPDIR");
    const std::string saved = before != nullptr ? before : "";
    ::setenv("TMPDIR", temporary.Path().c_str(), 1);
    {
        // The checks run while the scanner and its source are still alive, when any scratch file
        // they made would still exist.
        HtmlScanner scanner(std::make_unique<HtmlFileSource>(page));
        scanner.AdvanceChar();
        scanner.NextSymbol();
        EXPECT_EQ(scanner.TokenText, "secret words ");
        EXPECT_EQ(FolderNames(pages_.Path()), std::vector<std::string>{"page.htm"});
        EXPECT_TRUE(FolderNames(temporary.Path()).empty());
    }
    // Restores TMPDIR, or unsets it if it was not set, so later tests see the environment as it
    // was.
    if (before != nullptr) {
        ::setenv("TMPDIR", saved.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
}

TEST_F(ReadHtmlFile, MissingPageRaises) {
    EXPECT_THROW(DumpFile(pages_ / "missing.htm"), EInOutError);
}

TEST_F(ReadHtmlFile, EndByteEndsThePage) {
    const std::string page = pages_ / "page.htm";
    test::WriteFile(page, "a\x1A" "b");
    // The end byte stops the page at "a", which still gets a line end after it.
    EXPECT_EQ(DumpFile(page), R"("a ")");
}

}  // namespace
}  // namespace quillery

namespace quillery {
namespace {

// Every byte a source gives, up to its end.
std::string AllBytes(HtmlSource& source) {
    std::string bytes;
    // Reads straight from the source, with no scanner, until the end byte.
    for (unsigned char b = source.NextByte(); b != kEndOfSource; b = source.NextByte()) bytes.push_back(static_cast<char>(b));
    return bytes;
}

struct PageBytesCase {
    const char* name;
    std::string bytes;
    bool enciphered;
};

void PrintTo(const PageBytesCase& c, std::ostream* os) { *os << c.name; }

class PageFileBytes : public ::testing::TestWithParam<PageBytesCase> {};

// The page source gives exactly what DecipherFile writes.
TEST_P(PageFileBytes, AreWhatDecipherFileWrites) {
    ScratchFolder folder;
    std::string page = folder / "page.htm";
    test::WriteFile(page, GetParam().bytes);
    if (GetParam().enciphered) {
        EncipherFile(page, folder / "secret.htm");
        page = folder / "secret.htm";
    }
    // DecipherFile is run on plain pages too. Its output is the reference for what the file source
    // must give.
    DecipherFile(page, folder / "plain.txt");
    HtmlFileSource source(page);
    EXPECT_EQ(AllBytes(source), test::ReadFile(folder / "plain.txt"));
}

std::string LongLineWithBreakAtBlockEnd() {
    // 65535 x plus the CR make 65536 bytes, exactly one 64 KiB block. The LF is therefore the
    // first byte of the next block, and the pair must still come out as DecipherFile writes it.
    std::string bytes(65535, 'x');
    return bytes + "\r\nafter";  // the CR ends one 64 KiB block, its LF starts the next
}

// Each case is written as it stands, or enciphered first when its flag is set. The cases cover the
// line-end forms, the end byte, the block split, and the marker line alone or followed by more
// text.
const PageBytesCase kPageBytesCases[] = {
    {"Empty", "", false},
    {"OneLineWithoutEnd", "abc", false},
    {"LineEndingInCR", "abc\r", false},
    {"LineEndingInCRLF", "abc\r\n", false},
    {"LoneLineFeedStays", "a\nb", false},
    {"LineFeedThenCR", "a\n\rb", false},
    {"EmptyLines", "\r\r\n\r", false},
    {"EndByteEndsTheText", std::string("a\x1A" "b", 3), false},
    {"EndByteFirst", std::string("\x1A" "b", 2), false},
    {"BreakAcrossBlocks", LongLineWithBreakAtBlockEnd(), false},
    {"MarkerAloneIsEnciphered", "THIS FILE IS {~ENCRYPTED~}", false},
    {"MarkerFollowedByMoreIsPlain", "THIS FILE IS {~ENCRYPTED~}X\r\nabc", false},
    {"EncipheredLines", "<B>one</B>\r\ntwo\r\n\xE9t\xE9\r\n", true},
    {"EncipheredWithoutLastEnd", "one\r\ntwo", true},
    {"EncipheredEmpty", "", true},
};

INSTANTIATE_TEST_SUITE_P(Pages, PageFileBytes, ::testing::ValuesIn(kPageBytesCases),
                         [](const ::testing::TestParamInfo<PageBytesCase>& tested) { return std::string(tested.param.name); });

// Only a regular file is a page: a FIFO (opened without waiting for a
// writer), a device that never ends and a folder are refused at once, so a
// link or a FRAME SRC to one cannot hang the viewer.
TEST(ReadHtmlSources, OnlyARegularFileIsReadAsAPage) {
    const ScratchFolder scratch;
    const std::string fifo = scratch / "page.html";
    // A FIFO with no writer behind it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Each name must be refused with an EInOutError whose message says it is not a regular file.
    for (const std::string& name : {fifo, std::string("/dev/zero"), scratch.Path()}) {
        try {
            HtmlFileSource source(name);
            // ADD_FAILURE rather than FAIL keeps the loop going, so all three names are checked.
            ADD_FAILURE() << name << " was opened as a page";
        } catch (const EInOutError& error) {
            EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace quillery

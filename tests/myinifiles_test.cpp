/*
 * Tests for MyIniFile, which loads a settings file into a list of lines at IniOpen, answers reads
 * by section and key with a caller's default when nothing matches, edits that list in memory on
 * each write, and writes the whole list back once at IniClose with CR LF line ends. The fixture
 * writes exact bytes to a scratch folder and opens them. Table-driven suites pin the lookup and
 * insertion rules. Separate tests cover line splitting, integer conversion, failures at open and
 * close, and malformed input. Each test calls IniOpen, then reads or writes, then IniClose.
 */
#include "tool/settings/myinifiles.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <string>
#include <vector>

#include "shared/errors.h"
#include "test_support.h"

namespace quillery {
namespace {

using Lines = std::vector<std::string>;

// gtest wants names of letters, digits and '_'.
std::string TestName(std::string text) {
    // The cast to unsigned char keeps isalnum defined for bytes above 0x7F. For example, "missing
    // key" becomes "missing_key", so case names must stay distinct after this mapping.
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return text;
}

// Every line, the last included, gets CR LF, so {"a", "b"} gives "a\r\nb\r\n" and an empty list
// gives "". This is the form IniClose writes, which lets the write tests compare files with
// Join(after).
std::string Join(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Members are destroyed in reverse order of declaration, so ini_ goes before folder_ is removed.
class MyIniFileTest : public ::testing::Test {
protected:
    // Opens a settings file holding exactly these bytes.
    void OpenText(const std::string& text) {
        // Tests that loop call this again on the same path without IniClose, so each IniOpen must
        // replace the previous list.
        test::WriteFile(Path(), text);
        ini_.IniOpen(Path());
    }
    std::string Path() const { return folder_ / "QUILLERY.INI"; }

    test::ScratchFolder folder_;
    MyIniFile ini_;
};

// ---- reading --------------------------------------------------------------

struct ReadCase {
    const char* name;
    Lines file;
    const char* section;
    const char* key;
    const char* expected;  // with default "dflt"
};

// The cases fix these rules: names are trimmed of spaces and compared without case; any line
// holding '[' and ']' is taken as a header named by the text between them, even a value line; a
// read keeps scanning past the next header; the first matching header wins; the value is
// everything after the first '='.
const ReadCase kReadCases[] = {
    {"plain", {"[Window]", "Caption=Book"}, "Window", "Caption", "Book"},
    {"names trimmed and case-blind", {"[ window ]", "  CAPTION = Book  "}, "Window", "caption", "Book"},
    {"missing section", {"[Window]", "Caption=Book"}, "Menu", "Caption", "dflt"},
    {"missing key", {"[Window]", "Caption=Book"}, "Window", "Width", "dflt"},
    {"empty file", {}, "Window", "Caption", "dflt"},
    {"key taken from a later section",
     {"[Buttons]", "Back=1", "", "[Menu]", "BackText=Go back"}, "Buttons", "BackText", "Go back"},
    {"key above its header not seen", {"Caption=early", "[Window]"}, "Window", "Caption", "dflt"},
    {"first header of the name counts",
     {"[Window]", "Caption=one", "[WINDOW]", "Caption=two"}, "Window", "Caption", "one"},
    {"value with brackets reads as a header",
     {"[Window]", "Caption=[Menu]", "Visible=0"}, "Menu", "Visible", "0"},
    {"value with brackets is still a value",
     {"[Window]", "Caption=[Menu]"}, "Window", "Caption", "[Menu]"},
    {"value split at the first equals sign", {"[S]", "k=a=b"}, "S", "k", "a=b"},
    {"empty value is not the default", {"[S]", "k="}, "S", "k", ""},
    {"tabs are not trimmed", {"[S]", "k=\tv"}, "S", "k", "\tv"},
    {"']' before '[' gives an empty name", {"]x[", "k=v"}, "", "k", "v"},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// Joins the fixture with the gtest parameter, so each ReadCase runs in a fresh scratch folder.
class MyIniFileRead : public MyIniFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(MyIniFileRead, FindsValueOrDefault) {
    // The case lines are stored with CR LF ends, and the read uses "dflt" as its default.
    OpenText(Join(GetParam().file));
    EXPECT_EQ(ini_.IniReadString(GetParam().section, GetParam().key, "dflt"), GetParam().expected);
}

// Uses each case's cleaned name as the test name, so listings show "missing_key" rather than an
// index.
INSTANTIATE_TEST_SUITE_P(MyIniFile, MyIniFileRead, ::testing::ValuesIn(kReadCases),
                         [](const auto& test) { return TestName(test.param.name); });

// CR, LF and CR LF each end one line, while LF followed by CR is two ends and yields an empty
// line. A final line end adds no empty line, so "a\r\n\r\n" gives {"a", ""}.
TEST_F(MyIniFileTest, LoadSplitsOnAnyLineEnd) {
    const struct {
        const char* text;
        Lines lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"", {}},
    };
    for (const auto& c : cases) {
        OpenText(c.text);
        EXPECT_EQ(ini_.Lines(), c.lines) << c.text;
    }
}

// Opening a path that does not exist is not an error: the list is empty, reads return the default,
// and closing writes an empty file.
TEST_F(MyIniFileTest, MissingFileOpensEmptyAndCloseCreatesIt) {
    ini_.IniOpen(Path());
    EXPECT_TRUE(ini_.Lines().empty());
    EXPECT_EQ(ini_.IniReadInteger("Window", "Width", 7), 7);
    ini_.IniClose();
    EXPECT_EQ(test::ReadFile(Path()), "");
}

TEST_F(MyIniFileTest, CloseRewritesLineEndsAsCrLf) {
    // The file mixes LF and a lone CR, and IniClose writes every line with CR LF, the last one
    // included.
    OpenText("[S]\nk=v\rx=y");
    ini_.IniClose();
    EXPECT_EQ(test::ReadFile(Path()), "[S]\r\nk=v\r\nx=y\r\n");
}

// The expected values pin the conversion. '$' starts hex. Digits stop at the first other
// character, so "12abc" gives 12. Text with no digits gives 0. "$FFFFFFFF" wraps to -1. Reading
// stops before a digit that would overflow: "99999999999" stops at 999999999, because one more 9
// would pass 2147483647, and "$123456789" keeps its first eight hex digits.
TEST_F(MyIniFileTest, ReadIntegerConvertsAsTheRunTimeDoes) {
    const struct {
        const char* value;
        int expected;
    } cases[] = {
        {"640", 640},        {"-7", -7},           {"+5", 5},
        {"$1F", 31},         {"$ff", 255},         {"-$10", -16},
        {"$FFFFFFFF", -1},   {"12abc", 12},        {"1.5", 1},
        {"abc", 0},          {"", 0},              {"-", 0},
        {"$", 0},            {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},          {"99999999999", 999999999},
        {"$123456789", 0x12345678},
    };
    for (const auto& c : cases) {
        OpenText(Join({"[Window]", std::string("Width=") + c.value}));
        EXPECT_EQ(ini_.IniReadInteger("Window", "Width", 2), c.expected) << c.value;
    }
    // A missing key returns the caller's default unchanged, negative included.
    EXPECT_EQ(ini_.IniReadInteger("Window", "Height", -3), -3);
}

// ---- writing --------------------------------------------------------------

struct WriteCase {
    const char* name;
    Lines before;
    const char* section;
    const char* key;
    Lines after;  // writing value "new"
};

// The write rules pinned below: a new section goes at the end after a blank line. A new key goes
// above the blank line before the next header, or, with no blank line, above the section's last
// key line. A key is placed directly below its header when the section is empty or a bracketed
// value follows the header. An existing key is replaced in place under its stored spelling.
const WriteCase kWriteCases[] = {
    {"new file", {}, "Window", "Caption", {"", "[Window]", "Caption=new"}},
    {"new section appended",
     {"", "[A]", "x=1"}, "Window", "Caption", {"", "[A]", "x=1", "", "[Window]", "Caption=new"}},
    {"last section appends", {"", "[S]", "a=1"}, "S", "k", {"", "[S]", "a=1", "k=new"}},
    {"inserted above the blank before the next header",
     {"", "[S]", "a=1", "", "[T]", "b=2"}, "S", "k",
     {"", "[S]", "a=1", "k=new", "", "[T]", "b=2"}},
    {"no blank line: lands above the last key line",
     {"[S]", "a=1", "b=2", "[T]"}, "S", "k", {"[S]", "a=1", "k=new", "b=2", "[T]"}},
    {"empty section before a header: directly below its header",
     {"[S]", "[T]", "x=1"}, "S", "k", {"[S]", "k=new", "[T]", "x=1"}},
    {"bracket value right below the header: directly below the header",
     {"[S]", "x=a[b", "y=1"}, "S", "k", {"[S]", "k=new", "x=a[b", "y=1"}},
    {"bracket value ends the search",
     {"[S]", "a=1", "x=p[q", "k=old"}, "S", "k", {"[S]", "k=new", "a=1", "x=p[q", "k=old"}},
    {"key on the line with a bracket is replaced", {"[S]", "k=a[b"}, "S", "K", {"[S]", "k=new"}},
    {"existing key keeps its spelling", {"[s]", "  BackText =old"}, "S", "backtext",
     {"[s]", "BackText=new"}},
    {"same key in a later section untouched",
     {"[S]", "a=1", "", "[T]", "k=1"}, "S", "k", {"[S]", "a=1", "k=new", "", "[T]", "k=1"}},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class MyIniFileWrite : public MyIniFileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(MyIniFileWrite, FollowsTheUpdateRulesAndSavesAtClose) {
    const WriteCase& c = GetParam();
    // An empty "before" list opens a missing file, covering the path where IniOpen finds nothing
    // on disk.
    if (c.before.empty())
        ini_.IniOpen(Path());
    else
        OpenText(Join(c.before));
    ini_.IniWriteString(c.section, c.key, "new");
    EXPECT_EQ(ini_.Lines(), c.after);
    // Reading back must find the written value, so an insertion may not land where lookup fails to
    // reach it.
    EXPECT_EQ(ini_.IniReadString(c.section, c.key, "dflt"), "new");
    ini_.IniClose();
    EXPECT_EQ(test::ReadFile(Path()), Join(c.after));
}

INSTANTIATE_TEST_SUITE_P(MyIniFile, MyIniFileWrite, ::testing::ValuesIn(kWriteCases),
                         [](const auto& test) { return TestName(test.param.name); });

TEST_F(MyIniFileTest, FreshFileBytes) {
    ini_.IniOpen(Path());
    // On a fresh file the first write starts with a blank line and a header. Integers are written
    // in signed decimal, and string values keep their spaces.
    ini_.IniWriteInteger("Window", "Width", -640);
    ini_.IniWriteString("Window", "Caption", " padded ");
    ini_.IniWriteString("Menu", "Visible", "1");
    ini_.IniClose();
    EXPECT_EQ(test::ReadFile(Path()),
              "\r\n[Window]\r\nWidth=-640\r\nCaption= padded \r\n\r\n[Menu]\r\nVisible=1\r\n");
}

TEST_F(MyIniFileTest, UnwritableTargetThrowsAtCloseAndKeepsTheList) {
    // The parent folder does not exist, yet IniOpen succeeds as for any missing file. The failure
    // only appears at IniClose.
    ini_.IniOpen(folder_ / "missing/QUILLERY.INI");
    ini_.IniWriteString("S", "k", "v");
    EXPECT_THROW(ini_.IniClose(), EFCreateError);
    // After the failed save the in-memory list is intact, so the caller can still read or retry.
    EXPECT_EQ(ini_.Lines(), (Lines{"", "[S]", "k=v"}));
    EXPECT_EQ(ini_.IniReadString("S", "k", ""), "v");
}

// A whole series of writes gives the file the bytes that saving after each
// write would, in one write at IniClose: until then the file on disk is not
// touched at all.
TEST_F(MyIniFileTest, ASeriesOfWritesSavesTheFileOnceAtClose) {
    const Lines before = {"; notes", "[Window]", "Caption=Old", "[Menu]", "Visible=0"};
    OpenText(Join(before));
    struct stat opened {};
    // Checks that the file exists before the watch starts counting writes.
    ASSERT_EQ(::stat(Path().c_str(), &opened), 0);
    test::FolderWatch watch(folder_.Path());
    // Sixty writes alternate between two sections over seven key names. Keys therefore repeat, and
    // both insertions and in-place replacements happen.
    for (int i = 0; i < 60; ++i)
        ini_.IniWriteString(i % 2 ? "Window" : "Menu", "Key" + std::to_string(i % 7), "v" + std::to_string(i));
    ini_.IniWriteString("Window", "Caption", "New");
    EXPECT_EQ(watch.WritesOf("QUILLERY.INI"), 0);
    EXPECT_EQ(test::ReadFile(Path()), Join(before));
    // The list is captured before IniClose so the bytes on disk can be compared with exactly what
    // was in memory.
    const Lines expected = ini_.Lines();
    ini_.IniClose();
    EXPECT_EQ(watch.WritesOf("QUILLERY.INI"), 1);
    EXPECT_EQ(test::ReadFile(Path()), Join(expected));
    EXPECT_NE(Join(expected).find("\r\nCaption=New\r\n"), std::string::npos);
}

TEST_F(MyIniFileTest, UnreadableFileIsAnErrorNotAnEmptyList) {
    // Opening it as empty would overwrite it with defaults at the next save.
    ASSERT_EQ(::mkdir(Path().c_str(), 0700), 0);
    EXPECT_THROW(ini_.IniOpen(Path()), EInOutError);
}

TEST_F(MyIniFileTest, UnwritableFileThrowsAndKeepsTheLines) {
    // A folder that is gone by the time of the save cannot be written, even
    // by root (permission bits would not stop root).
    const std::string gone = folder_ / "gone";
    ASSERT_EQ(::mkdir(gone.c_str(), 0700), 0);
    // The file name differs from the fixture's Path(), so every check here goes through this
    // explicit path.
    ini_.IniOpen(gone + "/LEAFSET.CFG");
    ASSERT_EQ(::rmdir(gone.c_str()), 0);
    ini_.IniWriteInteger("Window", "Width", 2);
    EXPECT_THROW(ini_.IniClose(), EFCreateError);
    // The value written before the failed close is still readable from the in-memory list.
    EXPECT_EQ(ini_.IniReadInteger("Window", "Width", 0), 2);
}

// ---- hostile files --------------------------------------------------------

TEST_F(MyIniFileTest, HostileFilesReadAndWriteSafely) {
    const struct {
        const char* name;
        std::string text;
        std::string expected;  // Window/Caption with default "dflt"
    } cases[] = {
        {"NUL bytes", std::string("[Window]\0\r\nCaption=a\0b\r\n", 24), std::string("a\0b", 3)},
        {"very long line", "[Window]\r\nCaption=" + std::string(200000, 'x'),
         std::string(200000, 'x')},
        {"no line ends", "[Window]Caption=x", "dflt"},
        {"only brackets", std::string(5000, '['), "dflt"},
        {"only equals signs", std::string(5000, '='), "dflt"},
        {"only line ends", std::string(5000, '\r'), "dflt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenText(c.text);
        EXPECT_EQ(ini_.IniReadString("Window", "Caption", "dflt"), c.expected);
        // After each malformed file, a write followed by a read must still work before IniClose
        // saves it.
        ini_.IniWriteString("Window", "Caption", "set");
        EXPECT_EQ(ini_.IniReadString("Window", "Caption", "dflt"), "set");
        ini_.IniClose();
    }
}

}  // namespace
}  // namespace quillery

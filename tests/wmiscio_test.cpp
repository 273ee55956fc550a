// The shared text and file helpers.  The occurrence search's window counting
// is what Bindery and every e-book agree on, so it is pinned down case by case.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "shared/wmiscio.h"
#include "test_support.h"

namespace quillery {
namespace {

using test::EnvironmentGuard;
using test::ScratchFolder;
using test::WriteFile;

const std::string kPattern = "SIGNATURE!";  // 10 bytes

// `size` filler bytes with `pattern` placed at each offset.
std::string FileWith(std::size_t size, const std::vector<std::pair<std::size_t, std::string>>& placed) {
    std::string bytes(size, '.');
    for (const auto& [offset, text] : placed) bytes.replace(offset, text.size(), text);
    return bytes;
}

struct OccurrenceCase {
    const char* what;
    std::string file;
    std::string pattern;
    int n;
    std::int64_t expected;
};

void PrintTo(const OccurrenceCase& c, std::ostream* os) { *os << c.what; }

class FindOccurrenceTest : public ::testing::TestWithParam<OccurrenceCase> {};

TEST_P(FindOccurrenceTest, CountsWindowsAsBothProgramsExpect) {
    ScratchFolder dir;
    WriteFile(dir / "f", GetParam().file);
    EXPECT_EQ(FindOccurrence(dir / "f", GetParam().pattern, GetParam().n), GetParam().expected)
        << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindOccurrenceTest,
    ::testing::Values(
        OccurrenceCase{"file shorter than the pattern", "SIGN", kPattern, 1, -1},
        OccurrenceCase{"empty file", "", kPattern, 1, -1},
        OccurrenceCase{"empty pattern", "abc", "", 1, -1},
        OccurrenceCase{"first match at offset 0", FileWith(1000, {{0, kPattern}}), kPattern, 1, 0},
        OccurrenceCase{"second of 0 and 700", FileWith(1000, {{0, kPattern}, {700, kPattern}}), kPattern, 2, 700},
        OccurrenceCase{"third does not exist", FileWith(1000, {{0, kPattern}, {700, kPattern}}), kPattern, 3, -1},
        OccurrenceCase{"capital pattern found in lower case", FileWith(1000, {{400, "signature!"}}), kPattern, 1, 400},
        OccurrenceCase{"mixed case", FileWith(1000, {{30, "SiGnAtUrE!"}}), kPattern, 1, 30},
        // Two matches 20 bytes apart in one window count once; only a later
        // window that holds a match supplies the second count.
        OccurrenceCase{"two matches in one window", FileWith(1000, {{100, kPattern}, {120, kPattern}}), kPattern, 2,
                       -1},
        OccurrenceCase{"two in one window, third later", FileWith(1000, {{10, kPattern}, {30, kPattern}, {600, kPattern}}),
                       kPattern, 2, 600},
        // A match at 255 - 10 = 245 lies wholly in the first window and starts
        // the second one: it counts twice.
        OccurrenceCase{"match at the window overlap counts twice", FileWith(1000, {{245, kPattern}}), kPattern, 2, 245},
        OccurrenceCase{"match straddling a window end", FileWith(1000, {{250, kPattern}}), kPattern, 1, 250},
        // The first window's exact match wins over an earlier case variant.
        OccurrenceCase{"exact match before case variants", FileWith(1000, {{5, "signature!"}, {90, kPattern}}), kPattern,
                       1, 90},
        // The first window holds no match, so the search is case-blind when
        // the second one is searched: the pattern in small letters is what
        // it looks for first there.
        OccurrenceCase{"once case-blind, small letters win", FileWith(1000, {{300, "SiGnAtUrE!"}, {320, "signature!"}}),
                       kPattern, 1, 320},
        OccurrenceCase{"zero bytes compare like others", FileWith(600, {{300, std::string("a\0b", 3)}}),
                       std::string("a\0b", 3), 1, 300},
        OccurrenceCase{"a 255-byte pattern is refused", std::string(600, 'x'), std::string(255, 'x'), 1, -1}));

// The window rule on bytes in memory, one window after another, as the
// search is defined; the file search passes windows that cannot match and
// must answer the same.
std::int64_t OccurrenceByEveryWindow(const std::string& bytes, std::string needle, int n) {
    const auto lower = [](std::string text) {
        for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        return text;
    };
    int counter = 0;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::string window = bytes.substr(start, 255);
        std::size_t k = window.find(needle);
        if (k == std::string::npos) {
            needle = lower(needle);
            k = lower(window).find(needle);
        }
        if (k != std::string::npos && ++counter == n) return static_cast<std::int64_t>(start + k);
        start += window.size() == 255 ? 255 - needle.size() : window.size();
    }
    return -1;
}

// Matches in every case near the ends of the search's 64 KiB reads, where a
// window starts a new read, among bytes of every value; one pattern holds
// the bytes on either side of A-Z and high bytes whose low bits are capitals.
TEST(FindOccurrence, AnswersAsTheWindowRuleAcrossReads) {
    ScratchFolder dir;
    const std::string patterns[] = {kPattern, "@AZ[`az{\xC1\xDA"};
    std::srand(7);
    for (const std::string& pattern : patterns) {
        std::string lower = pattern;
        for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        const std::string variants[] = {pattern, lower, pattern.substr(0, pattern.size() - 1)};
        for (int round = 0; round < 20; ++round) {
            std::string bytes(4 * 65536, '.');
            for (char& c : bytes) c = static_cast<char>(std::rand() % 256);
            for (int i = 0; i < 12; ++i) {
                const std::size_t near = static_cast<std::size_t>(std::rand() % 3 + 1) * 65536;
                const std::string& text = variants[std::rand() % 3];
                bytes.replace(near + static_cast<std::size_t>(std::rand() % 600) - 300, text.size(), text);
            }
            WriteFile(dir / "f", bytes);
            for (int n = 1; n <= 14; ++n)
                ASSERT_EQ(FindOccurrence(dir / "f", pattern, n), OccurrenceByEveryWindow(bytes, pattern, n))
                    << "round " << round << ", occurrence " << n;
        }
    }
}

TEST(FindOccurrence, MissingFileIsNotFound) { EXPECT_EQ(FindOccurrence("/nonexistent/q", kPattern, 1), -1); }

TEST(FindOccurrence, FindsLateMatchesInLargeFiles) {
    ScratchFolder dir;
    WriteFile(dir / "big", FileWith(3'000'000, {{2'999'000, kPattern}}));
    EXPECT_EQ(FindOccurrence(dir / "big", kPattern, 1), 2'999'000);
}

TEST(FolderExists, AnswersTheSameWithAndWithoutTrailingSlash) {
    ScratchFolder dir;
    WriteFile(dir / "file", "x");
    EXPECT_TRUE(FolderExists(dir.Path()));
    EXPECT_TRUE(FolderExists(dir.Path() + "/"));
    EXPECT_FALSE(FolderExists(dir / "missing"));
    EXPECT_FALSE(FolderExists(dir / "missing/"));
    EXPECT_FALSE(FolderExists(dir / "file"));
    EXPECT_TRUE(FolderExists("/"));
}

TEST(MakeFolderChain, CreatesEachFolderKeepsCaseAndEntersTheDeepest) {
    ScratchFolder dir;
    const auto before = std::filesystem::current_path();
    MakeFolderChain(dir.Path() + "/TEMP/Book/Pics/a.gif");
    const auto after = std::filesystem::current_path();
    std::filesystem::current_path(before);
    EXPECT_EQ(after, std::filesystem::path(dir.Path() + "/TEMP/Book/Pics"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() + "/TEMP/Book/Pics"));
    EXPECT_FALSE(test::PathExists(dir.Path() + "/TEMP/Book/Pics/a.gif"));
    // Existing folders are entered, not an error.
    MakeFolderChain(dir.Path() + "/TEMP/Book/x");
    std::filesystem::current_path(before);
}

TEST(MakeFolderChain, NeverFollowsALinkOrClimbsOut) {
    ScratchFolder dir, outside;
    std::filesystem::create_directory_symlink(outside.Path(), dir / "link");
    const auto before = std::filesystem::current_path();
    MakeFolderChain(dir / "link/made/file");
    MakeFolderChain(dir / "up/../../escaped/file");
    std::filesystem::current_path(before);
    EXPECT_FALSE(test::PathExists(outside / "made"));
    EXPECT_FALSE(test::PathExists(std::filesystem::path(dir.Path()).parent_path().string() + "/escaped"));
}

struct StringCase {
    std::string got;
    std::string expected;
};

TEST(StringHelpers, BehaveAsDocumented) {
    const StringCase cases[] = {
        {LeftChars("abcdef", 3), "abc"},      {LeftChars("ab", 10), "ab"},       {LeftChars("", 2), ""},
        {RightChars("abcdef", 2), "ef"},      {RightChars("ab", 10), "ab"},      {RightChars("", 3), ""},
        {RightChars("abc", 0), ""},           {TrimSpaces("  a b  "), "a b"},    {TrimSpaces("     "), ""},
        {TrimSpaces("\ta\t"), "\ta\t"},       {TrimSpaces(""), ""},              {StripQuotes("\"a\"b\"\""), "ab"},
        {StripQuotes("none"), "none"},        {ExtractFileName("C:\\a\\b.bmp"), "b.bmp"},
        {ExtractFileName("a/b/c.gif"), "c.gif"}, {ExtractFileName("x:y"), "y"}, {UpperAscii("ab\xe9z"), "AB\xe9Z"},
    };
    for (const StringCase& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(SystemFolders, TemporaryFolderEndsWithSlashAndFallsBackToTmp) {
    EnvironmentGuard guard("TMPDIR");
    ::setenv("TMPDIR", "/var/tmp", 1);
    EXPECT_EQ(GetTempFolder(), "/var/tmp/");
    ::setenv("TMPDIR", "relative/path", 1);
    EXPECT_EQ(GetTempFolder(), "/tmp/");
    ::unsetenv("TMPDIR");
    EXPECT_EQ(GetTempFolder(), "/tmp/");
}

TEST(SystemFolders, ProgramFolderIsMadeUnderTheConfigHome) {
    ScratchFolder dir;
    EnvironmentGuard guard("XDG_CONFIG_HOME");
    ::setenv("XDG_CONFIG_HOME", (dir / "config/").c_str(), 1);
    EXPECT_EQ(GetWindowsFolder(), dir / "config/quillery");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "config/quillery"));
}

}  // namespace
}  // namespace quillery

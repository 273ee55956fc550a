// File names from the names that links give.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/htmlun2/link_names.h"

namespace quillery {
namespace {

// One HtmlToDosName case: the test name shown in listings, the link as written, and the file name
// expected.
struct NameCase {
    const char* name;
    std::string link;
    std::string file;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class LinkNamesToFile : public ::testing::TestWithParam<NameCase> {};

// Percent escapes are decoded before anything else, so "file%3A" becomes a file URL. A decoded
// percent is read again: "a%2541" becomes "a%41" and then "aA". Decoding stops at a leading
// percent, at a malformed or unfinished escape, or at "%00", and everything from there on stays
// literal.
TEST_P(LinkNamesToFile, HtmlToDosName) { EXPECT_EQ(HtmlToDosName(GetParam().link), GetParam().file); }

// A "file:" prefix in any case is dropped along with its slashes, and a drive letter with '|' or
// ':' is dropped too. Backslashes turn into slashes and letter case is kept. "file:" with no slash
// after it stays whole. With two slashes, what follows them is kept, as in "host/a.htm".
INSTANTIATE_TEST_SUITE_P(
    LinkNames, LinkNamesToFile,
    ::testing::Values(
        NameCase{"EscapedBlank", "foo%20bar.htm", "foo bar.htm"},
        NameCase{"FileUrlWithDrive", "file:///C|/X/Y.HTM", "/X/Y.HTM"},
        NameCase{"FileUrlWithDriveColon", "file:///c:/x/y.htm", "/x/y.htm"},
        NameCase{"FileUrlTwoSlashesWithDrive", "file://C|/X/Y.HTM", "/X/Y.HTM"},
        NameCase{"FileUrlPath", "file:///home/ann/Book/A.htm", "/home/ann/Book/A.htm"},
        NameCase{"FileUrlAnyCase", "FILE:///srv/a.htm", "/srv/a.htm"},
        NameCase{"FileUrlWithHost", "file://host/a.htm", "host/a.htm"},
        NameCase{"DriveWithoutUrl", "C:/Book/a.htm", "/Book/a.htm"},
        NameCase{"BackslashesBecomeSlashes", "images\\Pic.GIF", "images/Pic.GIF"},
        NameCase{"WindowsPath", "C:\\Book\\a.htm", "/Book/a.htm"},
        NameCase{"CaseIsKept", "Pages/Intro.HTM", "Pages/Intro.HTM"},
        NameCase{"BarKeptOutsideADrive", "a|b/c|d.htm", "a|b/c|d.htm"},
        NameCase{"NoSlashLeavesTheUrl", "file:a.htm", "file:a.htm"},
        NameCase{"EveryEscapeDecoded", "a%41%42/%43.htm", "aAB/C.htm"},
        NameCase{"LowerCaseHex", "a%3d%3D", "a=="},
        NameCase{"EscapedPercentDecodedAgain", "a%2541", "aA"},
        NameCase{"LeadingPercentStopsDecoding", "%41%42", "%41%42"},
        NameCase{"BadEscapeStopsDecoding", "a%zz%20b", "a%zz%20b"},
        NameCase{"ShortEscapeAtTheEnd", "a%20b%4", "a b%4"},
        NameCase{"LonePercentAtTheEnd", "a%20%", "a %"},
        NameCase{"ZeroByteNeverDecoded", "evil.htm%00.gif%20", "evil.htm%00.gif%20"},
        NameCase{"EscapedSlashSeparates", "a%2Fb.htm", "a/b.htm"},
        NameCase{"EscapesDecodedBeforeTheUrlIsRead", "file%3A///srv/a", "/srv/a"},
        NameCase{"EightBitEscape", "caf%C3%A9.htm", "caf\xC3\xA9.htm"},
        NameCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<NameCase>& test) { return std::string(test.param.name); });

struct ExpandCase {
    const char* name;
    std::string link;
    std::string root;
    std::string file;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ExpandCase& c, std::ostream* os) { *os << c.name; }

class LinkNamesExpand : public ::testing::TestWithParam<ExpandCase> {};

// A name starting with a slash or backslash is placed under root. Exactly one slash joins them,
// even when root ends in one. Empty root leaves the name as it is.
TEST_P(LinkNamesExpand, ExpandHtmlName) {
    EXPECT_EQ(ExpandHtmlName(GetParam().link, GetParam().root), GetParam().file);
}

// Relative names and names without a slash are returned as they are. File URLs and drive paths
// become absolute paths that ignore root, and escapes are decoded as in HtmlToDosName.
INSTANTIATE_TEST_SUITE_P(
    LinkNames, LinkNamesExpand,
    ::testing::Values(
        ExpandCase{"RootRelative", "/pages/a.htm", "/srv/site", "/srv/site/pages/a.htm"},
        ExpandCase{"RootWithTrailingSlash", "/pages/a.htm", "/srv/site/", "/srv/site/pages/a.htm"},
        ExpandCase{"RootRelativeWindowsStyle", "\\pages\\a.htm", "/srv/site", "/srv/site/pages/a.htm"},
        ExpandCase{"EmptyRootLeavesTheFileSystemRoot", "/pages/a.htm", "", "/pages/a.htm"},
        ExpandCase{"RelativeUntouched", "pages/a.htm", "/srv/site", "pages/a.htm"},
        ExpandCase{"FileUrlIsAbsolute", "file:///home/ann/a.htm", "/srv/site", "/home/ann/a.htm"},
        ExpandCase{"DriveIsAbsolute", "file:///C|/X/Y.HTM", "/srv/site", "/X/Y.HTM"},
        ExpandCase{"EscapedRootRelative", "/my%20pages/a.htm", "/srv/site", "/srv/site/my pages/a.htm"},
        ExpandCase{"NameWithoutSlash", "a.htm", "/srv/site", "a.htm"}),
    [](const ::testing::TestParamInfo<ExpandCase>& test) { return std::string(test.param.name); });

// Blanks and control bytes, NUL included, are stripped only at the two ends, while the inner blank
// of "a b" stays. Byte 0xA0 is not stripped.
TEST(LinkNamesTrim, RemovesControlCharactersAndBlanksAtBothEnds) {
    EXPECT_EQ(TrimBlanks(" \t\r\n a b \x01\x1F "), "a b");
    EXPECT_EQ(TrimBlanks(std::string("\0x\0", 3)), "x");
    EXPECT_EQ(TrimBlanks("\xA0x\xA0"), "\xA0x\xA0");  // no-break space is no blank
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks(""), "");
}

}  // namespace
}  // namespace quillery

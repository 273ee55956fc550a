// What may be handed to the desktop's opener and to a started program.
#include "platform/core/shell_open_check.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>

namespace quillery::platform {
namespace {

// One ShellOpenArgument case: the target, and the argument expected for it, or no value when the
// target must be refused.
struct OpenCase {
    const char* name;
    std::string target;
    std::optional<std::string> argument;  // nothing: refused
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class ShellOpenArgumentTest : public ::testing::TestWithParam<OpenCase> {};

TEST_P(ShellOpenArgumentTest, RefusesOrMakesAbsolute) {
    // Every case uses the same absolute current folder, which relative targets are joined to.
    EXPECT_EQ(ShellOpenArgument(GetParam().target, "/home/ann/work"), GetParam().argument);
}

// A web link, and a mail link in any case, pass unchanged. An unknown scheme, or a scheme with
// nothing after it, counts as a relative file name and is joined to the current folder. A leading
// '-' is refused, as are tab, line feed, carriage return, DEL and an empty target.
INSTANTIATE_TEST_SUITE_P(
    Targets, ShellOpenArgumentTest,
    ::testing::Values(
        OpenCase{"AbsoluteFolderAsItIs", "/home/ann/book", "/home/ann/book"},
        OpenCase{"RelativeMadeAbsolute", "book/pages", "/home/ann/work/book/pages"},
        OpenCase{"DotRelativeMadeAbsolute", "./x.html", "/home/ann/work/./x.html"},
        OpenCase{"WebLinkAsItIs", "https://example.org/a?b=c", "https://example.org/a?b=c"},
        OpenCase{"MailLinkAnyCase", "MAILTO:someone@example.org", "MAILTO:someone@example.org"},
        OpenCase{"UnknownSchemeIsAFileName", "javascript:alert(1)", "/home/ann/work/javascript:alert(1)"},
        OpenCase{"BareSchemeIsAFileName", "http:", "/home/ann/work/http:"},
        OpenCase{"LeadingDashRefused", "--help", std::nullopt},
        OpenCase{"DashAloneRefused", "-", std::nullopt},
        OpenCase{"LineFeedRefused", "/tmp/a\nb", std::nullopt},
        OpenCase{"TabRefused", "/tmp/a\tb", std::nullopt},
        OpenCase{"DeleteRefused", "/tmp/a\x7f", std::nullopt},
        OpenCase{"ControlInLinkRefused", "https://x/\r\nHeader: y", std::nullopt},
        OpenCase{"EmptyRefused", "", std::nullopt}),
    [](const ::testing::TestParamInfo<OpenCase>& test) { return std::string(test.param.name); });

TEST(ShellOpenArgument, JoinsWithTheRootFolder) {
    // Joining with "/" does not double the slash: "a b" becomes "/a b", and its blank is kept.
    EXPECT_EQ(ShellOpenArgument("a b", "/"), std::optional<std::string>("/a b"));
}

TEST(ShellOpenArgument, RefusesWhenTheCurrentFolderIsNotAbsolute) {
    // A relative current folder refuses every target, but an empty one is treated as the root,
    // giving "/a".
    EXPECT_EQ(ShellOpenArgument("a", "relative"), std::nullopt);
    EXPECT_EQ(ShellOpenArgument("a", ""), std::optional<std::string>("/a"));
}

TEST(IsAcceptableLaunchName, KeepsHighBytesAndBlanks) {
    // Launch names may hold bytes above 127, blanks and dashes after the first character; a
    // leading dash or an embedded NUL byte is refused.
    EXPECT_TRUE(IsAcceptableLaunchName("/home/ann/caf\xE9 book.exe"));
    EXPECT_TRUE(IsAcceptableLaunchName("a-b"));
    EXPECT_FALSE(IsAcceptableLaunchName("-a"));
    EXPECT_FALSE(IsAcceptableLaunchName(std::string("/a\0b", 4)));
}

}  // namespace
}  // namespace quillery::platform

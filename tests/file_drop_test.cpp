// Decoding the data of a file drop into paths.
#include "platform/core/file_drop_decode.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace quillery::platform {
namespace {

// One drop: a name for test listings, the raw bytes as delivered, and the paths expected from them
// in order.
struct DropCase {
    const char* name;
    std::string data;
    std::vector<std::string> paths;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DecodeDroppedPathsTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DecodeDroppedPathsTest, GivesThePathsInOrder) {
    EXPECT_EQ(DecodeDroppedPaths(GetParam().data), GetParam().paths);
}

// The name lambda turns each case's name into its test name, so every name must be unique and
// usable as an identifier.
INSTANTIATE_TEST_SUITE_P(
    Drops, DecodeDroppedPathsTest,
    ::testing::Values(
        DropCase{"UriListWithCrLf", "file:///home/ann/book/index.html\r\nfile:///home/ann/book/My%20Page.html\r\n",
                 {"/home/ann/book/index.html", "/home/ann/book/My Page.html"}},
        DropCase{"HostPartDropped", "file://localhost/srv/a.gif\nfile://box/b.gif", {"/srv/a.gif", "/b.gif"}},
        DropCase{"SingleSlashForm", "file:/tmp/x.html", {"/tmp/x.html"}},
        DropCase{"SchemeCaseIgnored", "FILE:///Tmp/X.HTML", {"/Tmp/X.HTML"}},
        DropCase{"EscapesGiveRawBytes", "file:///caf%C3%A9/%e9t%E9.gif", {"/caf\xC3\xA9/\xE9t\xE9.gif"}},
        DropCase{"BrokenEscapesStay", "file:///a%zz%4/b%", {"/a%zz%4/b%"}},
        DropCase{"PlainPathsNotDecoded", "/plain/50%20off.txt\n/other path/a.b\n",
                 {"/plain/50%20off.txt", "/other path/a.b"}},
        DropCase{"CommentsAndBlankLinesSkipped", "# from a file manager\n\n\r\nfile:///a\n", {"/a"}},
        DropCase{"DataEndsAtNul", std::string("file:///a\n\0file:///b\n", 21), {"/a"}},
        DropCase{"EncodedNulNamesNothing", "file:///etc/passwd%00.html\nfile:///ok", {"/ok"}},
        DropCase{"UriWithoutPathNamesNothing", "file://host-only\n", {}},
        DropCase{"NothingDropped", "", {}}),
    [](const ::testing::TestParamInfo<DropCase>& test) { return std::string(test.param.name); });

TEST(DecodeDroppedPaths, CutsLongPathsTo260Characters) {
    // A slash and 299 letters make 300 characters, which both the URI form and the plain form must
    // shorten.
    const std::string longPath = "/" + std::string(299, 'a');
    const std::vector<std::string> paths = DecodeDroppedPaths("file://" + longPath + "\n" + longPath);
    ASSERT_EQ(paths.size(), 2u);
    for (const std::string& path : paths) EXPECT_EQ(path, longPath.substr(0, kMaxDroppedPathLength));
}

TEST(DecodeDroppedPaths, CutsAfterDecodingEscapes) {
    // 130 escaped blanks are 390 characters of URI but 130 of path.
    std::string uri = "file:///";
    // The URI is 8 + 130 × 3 = 398 characters; its decoded path of 131 characters is below the
    // limit and has to survive in full.
    for (int i = 0; i < 130; ++i) uri += "%20";
    const std::vector<std::string> paths = DecodeDroppedPaths(uri);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], "/" + std::string(130, ' '));
}

}  // namespace
}  // namespace quillery::platform

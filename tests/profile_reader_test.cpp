/*
 * Pins down how ProfileReader finds values in INI-style text and what it returns when it finds
 * none. A table of section, key and text rows is read through FromText with the default "dflt". A
 * loop reads integer spellings with the default -99. File tests cover a missing path, a folder
 * path and a file longer than one mebibyte. Across the rows, section and key names match without
 * regard to case, blanks are trimmed, one matching pair of quotes is stripped, and values are cut
 * to 1023 characters.
 */
#include "shared/profile_reader.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <string>

#include "test_support.h"

namespace quillery {
namespace {

// gtest wants names of letters, digits and '_'.
std::string TestName(std::string text) {
    // Every byte that is not a letter or digit becomes '_', so "case-blind names" becomes
    // "case_blind_names". The cast keeps bytes above 127 from reaching isalnum as negative values.
    // Row names must stay distinct after this mapping.
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return text;
}

// One table row: section and key go to ReadString. The text is a std::string, so rows can hold NUL
// bytes and long generated runs.
struct StringCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::string expected;  // with default "dflt"
};

// Traced rows: "k=a=b" splits at the first '=' and gives "a=b". "k=\"\"x\"\"" loses only the outer
// pair. "[S]k=v" puts the key on the header line, where text after ']' is ignored, so the default
// comes back. In "[S]..[s]k=second" the search stays in the first S section and never sees the
// later one.
const StringCase kStringCases[] = {
    {"plain", "[Window]\r\nCaption=Book\r\n", "Window", "Caption", "Book"},
    {"case-blind names", "[WINDOW]\r\ncaption=Book", "window", "CAPTION", "Book"},
    {"blanks and tabs trimmed", " [\t Window ] \n\t Caption \t= \tMy Book\t \n", "Window",
     "Caption", "My Book"},
    {"double quotes removed", "[S]\nk=\" padded \"", "S", "k", " padded "},
    {"single quotes removed", "[S]\nk='x'", "S", "k", "x"},
    {"only one pair removed", "[S]\nk=\"\"x\"\"", "S", "k", "\"x\""},
    {"unmatched quotes kept", "[S]\nk=\"x'", "S", "k", "\"x'"},
    {"lone quote kept", "[S]\nk=\"", "S", "k", "\""},
    {"value split at the first equals sign", "[S]\nk=a=b", "S", "k", "a=b"},
    {"empty value is not the default", "[S]\nk=", "S", "k", ""},
    {"comment line ignored", "[S]\n;k=commented\nk=real", "S", "k", "real"},
    {"indented comment ignored", "[S]\n  ;k=commented", "S", "k", "dflt"},
    {"keys before any section ignored", "k=early\n[S]\n", "S", "k", "dflt"},
    {"search stays within the section",
     "[Buttons]\nBack=1\n[Menu]\nBackText=Go back\n", "Buttons", "BackText", "dflt"},
    {"first section of a name wins", "[S]\na=1\n[T]\n[s]\nk=second\n", "S", "k", "dflt"},
    {"first key wins", "[S]\nk=one\nK=two\n", "S", "k", "one"},
    {"missing section", "[S]\nk=v\n", "T", "k", "dflt"},
    {"line without equals sign is no key", "[S]\nk\n", "S", "k", "dflt"},
    {"CR line ends", "[S]\rk=v\r", "S", "k", "v"},
    {"LF line ends", "[S]\nk=v\n", "S", "k", "v"},
    {"header without closing bracket", "[Window\nCaption=x", "Window", "Caption", "x"},
    {"text after the closing bracket ignored", "[S] trailing\nk=v", "S", "k", "v"},
    {"NUL bytes are ordinary", std::string("[S]\nk=a\0b\n", 10), "S", "k", std::string("a\0b", 3)},
    {"no line ends", "[S]k=v", "S", "k", "dflt"},
    {"only brackets", std::string(4096, '['), "S", "k", "dflt"},
    {"only equals signs", std::string(4096, '='), "", "", "dflt"},
    {"value cut to 1023", "[S]\nk=" + std::string(100000, 'v'), "S", "k", std::string(1023, 'v')},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const StringCase& c, std::ostream* os) { *os << c.name; }

class ProfileReaderString : public ::testing::TestWithParam<StringCase> {};

TEST_P(ProfileReaderString, FindsValueOrDefault) {
    const StringCase& c = GetParam();
    const ProfileReader reader = ProfileReader::FromText(c.text);
    EXPECT_EQ(reader.ReadString(c.section, c.key, "dflt"), c.expected);
}

// Each instance is named from its row through TestName, while PrintTo keeps the row's text, up to
// 100000 bytes, out of listings.
INSTANTIATE_TEST_SUITE_P(ProfileReader, ProfileReaderString, ::testing::ValuesIn(kStringCases),
                         [](const auto& test) { return TestName(test.param.name); });

// Each spelling follows "Width=" in section W but is read as "w"/"width", so case-blind lookup is
// exercised too. Accepted: a sign, decimal or 0x/0X hex, blanks and one quote pair. Leftover
// characters, values past the 32-bit int range (0x7FFFFFFF passes, 0x80000000 fails) and empty or
// sign-only values all give -99.
TEST(ProfileReaderInteger, AcceptsOnlyWholeNumbers) {
    // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int.
    const struct {
        const char* value;
        int expected;  // with default -99
    } cases[] = {
        {"640", 640},
        {"-7", -7},
        {"+5", 5},
        {" 12\t", 12},
        {"\"3\"", 3},
        {"0x1F", 31},
        {"0Xff", 255},
        {"-0x10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"0x7FFFFFFF", 2147483647},
        {"2147483648", -99},
        {"-2147483649", -99},
        {"0x80000000", -99},
        {"99999999999999999999", -99},
        {"12abc", -99},
        {"1.5", -99},
        {"1 2", -99},
        {"abc", -99},
        {"", -99},
        {"-", -99},
        {"--1", -99},
        {"0x", -99},
        {"$10", -99},
    };
    for (const auto& c : cases) {
        const ProfileReader reader = ProfileReader::FromText(std::string("[W]\nWidth=") + c.value);
        // The spelling is streamed into any failure, since the whole loop is a single test.
        EXPECT_EQ(reader.ReadInteger("w", "width", -99), c.expected) << c.value;
    }
    // A section with no Width key also yields the default, here 2.
    EXPECT_EQ(ProfileReader::FromText("[W]\n").ReadInteger("W", "Width", 2), 2);
}

TEST(ProfileReaderFile, MissingFileGivesDefaults) {
    const test::ScratchFolder folder;
    // Constructing a reader on an absent path does not throw; every read then returns its default.
    const ProfileReader reader(folder / "absent.cfg");
    EXPECT_EQ(reader.ReadString("Window", "Caption", "dflt"), "dflt");
    EXPECT_EQ(reader.ReadInteger("Window", "Width", 2), 2);
    const ProfileReader fromFolder(folder.Path());  // unreadable as a file
    EXPECT_EQ(fromFolder.ReadString("Window", "Caption", "dflt"), "dflt");
}

TEST(ProfileReaderFile, ReadsOnlyTheFirstMebibyte) {
    const test::ScratchFolder folder;
    const std::string head = "[S]\r\nearly=1\r\n";
    // The filler is one comment line sized so head plus filler is exactly 1 << 20 bytes: 14 + 1 +
    // (1048576 - 17) + 2 = 1048576. So "late=1" begins at the first byte past the limit.
    const std::string filler = ";" + std::string((1 << 20) - head.size() - 3, 'x') + "\r\n";
    test::WriteFile(folder / "big.cfg", head + filler + "late=1\r\n");
    const ProfileReader reader(folder / "big.cfg");
    EXPECT_EQ(reader.ReadString("S", "early", "0"), "1");
    // The key lies past the limit, so the default "0" comes back.
    EXPECT_EQ(reader.ReadString("S", "late", "0"), "0");
}

}  // namespace
}  // namespace quillery

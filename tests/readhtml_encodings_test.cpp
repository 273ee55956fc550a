// Pages in UTF-8 and Windows-1252 read into the characters they mean: text,
// pre-formatted text, plain-text files and titles, with no character cut
// where the reader hands text on in pieces.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/htmlsubs/section_list.h"
#include "engine/readhtml/readhtml.h"
#include "support/readhtml_page.h"

namespace quillery {
namespace {

using testing::ModelDoc;
using testing::ReadPage;

const std::string kFixtures = std::string(QUILLERY_FIXTURES) + "/encodings/";

std::string FileBytes(const std::string& name) {
    std::ifstream file(kFixtures + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

const TSection& SectionAt(const ReadPage& page, std::size_t index) {
    return dynamic_cast<const TSection&>(page.doc.root[index]);
}

TEST(ReadHtmlEncodings, AUtf8PageGivesItsCharactersAndTitle) {
    ReadPage page(FileBytes("scripts-utf8.html"));
    EXPECT_EQ(page.result.Title, "\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC \u03BA\u03B1\u03B9 "
                                 "\u0440\u0443\u0441\u0441\u043A\u0438\u0439");
    const std::string text = page.Text(2000);
    for (const char* line :
         {"Greek: \u0397 \u03B3\u03C1\u03AE\u03B3\u03BF\u03C1\u03B7", "Cyrillic: \u0421\u044A\u0435\u0448\u044C",
          "\u201Cquoted\u201D \u2018single\u2019 \u2014 em dash \u2013 en dash \u2026 ellipsis \u2022 bullet \u20AC 20 \u2122",
          "Entities: \u2018--emulate\u2019 \u201Cx\u201D \u2014 \u2026 \u03A9 \u0107 \u263A \u20AC",
          "\u2502 left \u2502 right\u2502", "CJK: \u4E2D\u6587"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

TEST(ReadHtmlEncodings, AWindows1252PageKeepsLatin1AndGetsItsQuotes) {
    ReadPage page(FileBytes("windows-1252.html"));
    const std::string text = page.Text(2000);
    EXPECT_NE(text.find("\u201Ccurly\u201D \u2018single\u2019 \u2013 en \u2014 em \u2026 \u20AC 5 caf\u00E9 na\u00EFve \u00A9"),
              std::string::npos);
    EXPECT_NE(text.find("Latin-1: \u00C0\u00C9\u00CE\u00D5\u00DC \u00E0\u00E9\u00EE\u00F5\u00FC \u00DF \u00BD"),
              std::string::npos);
}

// The reader hands text on in runs and pre-formatted text in pieces of a
// few hundred bytes; a multi-byte character at the seam stays whole.
TEST(ReadHtmlEncodings, LongRunsOfWideCharactersStayWhole) {
    std::string wide;
    for (int i = 0; i < 301; ++i) wide += "\u4E2D";
    ReadPage flow(wide + "x<pre>" + wide + "y</pre>");
    const std::u32string expected(301, U'\u4E2D');
    EXPECT_EQ(SectionAt(flow, 0).Text, expected + U"x");
    EXPECT_EQ(SectionAt(flow, 1).Text, expected + U"y");
}

// Inside PRE every reference is one character, so columns stay in line.
TEST(ReadHtmlEncodings, EachReferenceIsOneCharacterInPre) {
    ReadPage page("<pre>&lsquo;a&rsquo;|\n'a'|\n&#x2500;&#9472;&boxh|</pre>");
    EXPECT_EQ(SectionAt(page, 1).Text, U"\u2018a\u2019|");
    EXPECT_EQ(SectionAt(page, 2).Text, U"'a'|");
    EXPECT_EQ(SectionAt(page, 3).Text, U"\u2500\u2500&boxh|");  // boxh is not an HTML 4 name
}

TEST(ReadHtmlEncodings, PlainTextFilesAreSniffedWithoutMeta) {
    const std::vector<std::string> utf8 = {"caf\xC3\xA9 \xE2\x80\x94 ok"};
    ModelDoc doc;
    TNameList names;
    ReadTextStrings(doc.root, names, utf8);
    EXPECT_EQ(dynamic_cast<const TSection&>(doc.root[0]).Text, U"caf\u00E9 \u2014 ok");

    const std::vector<std::string> declared = {"<meta charset=utf-8> caf\xE9"};
    ModelDoc other;
    ReadTextStrings(other.root, names, declared);
    EXPECT_EQ(dynamic_cast<const TSection&>(other.root[0]).Text, U"<meta charset=utf-8> caf\u00E9");
}

}  // namespace
}  // namespace quillery

// Search All Pages reads an enciphered page deciphered: the same page plain
// and enciphered gives the same answer, and the deciphered pieces are the
// text DecipherFile writes, whatever the line ends and the read boundaries.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "shared/cipher.h"
#include "shared/wmiscio.h"
#include "test_support.h"
#include "viewer/search/searched_bytes.h"
#include "viewer/search/page_search.h"

namespace quillery {
namespace {

using test::ReadFile;
using test::ScratchFolder;
using test::WriteFile;

std::string AllPieces(const std::string& page) {
    SearchedBytes text(page);
    std::string all;
    std::string piece;
    while (text.Next(piece)) all += piece;
    return all;
}

// Lines longer than the deciphering runs and the reads, with words placed
// across their boundaries (19,456 and 32,768 bytes).
std::string LongLinePage() {
    std::string line(40000, 'x');
    line.replace(19450, 9, "MARMALADE");
    line.replace(32764, 9, "jamjarlid");
    return "<P>" + line + "</P>\r\nsecond line\r\n";
}

struct PatternCase {
    std::string text;
    bool expected;
};

// Every pattern against the page plain and enciphered.
void ExpectSameAnswers(const std::string& plainText, const std::vector<PatternCase>& cases) {
    ScratchFolder folder;
    const std::string plain = folder / "plain.htm";
    const std::string enciphered = folder / "enciphered.htm";
    WriteFile(plain, plainText);
    EncipherFile(plain, enciphered);
    ASSERT_TRUE(SearchedBytes(enciphered).Enciphered());
    for (const PatternCase& c : cases) {
        EXPECT_EQ(PageHoldsText(plain, c.text), c.expected) << "plain: " << c.text.substr(0, 40);
        EXPECT_EQ(FindOccurrence(plain, c.text, 1) >= 0, c.expected) << "FindOccurrence: " << c.text.substr(0, 40);
        EXPECT_EQ(PageHoldsText(enciphered, c.text), c.expected) << "enciphered: " << c.text.substr(0, 40);
    }
}

TEST(PageSearch, PlainAndEncipheredPagesGiveTheSameAnswers) {
    const std::string page =
        "<HTML><BODY BGCOLOR=\"#FFF8E8\">\r\n<P>A jar of Seville orange\r\nmarmalade, half empty.</P>\r\n"
        "<P>Caf\xE9 au lait\nwith a line feed inside a line.</P>\r\n</BODY></HTML>\r\n";
    ExpectSameAnswers(page, {
                                {"marmalade", true},
                                {"MARMALADE", true},
                                {"mArMaLaDe, HALF", true},
                                {"bgcolor=\"#fff8e8\"", true},             // markup counts
                                {"orange\r\nmarmalade", true},              // across a line end
                                {"lait\nwith", true},                       // a line feed inside a line
                                {"caf\xE9", true},
                                {"CAF\xC9", false},                         // only A-Z fold
                                {"orange marmalade", false},
                                {"</BODY></HTML>\r\n", true},
                                {"THIS FILE IS", false},                    // the marker is no text
                                {"", false},
                                {std::string(255, 'x'), false},
                            });
}

TEST(PageSearch, MatchesAcrossReadBoundariesOfLongLines) {
    ExpectSameAnswers(LongLinePage(), {{"marmalade", true}, {"JAMJARLID", true}, {"xxxxsecond", false},
                                       {std::string(254, 'x'), true}, {"</p>\r\nsecond line", true}});
}

// One text in its UTF-8 and Latin-1 forms finds pages stored either way,
// enciphered or not.
TEST(PageSearch, AnyOfATextsFormsIsFound) {
    const std::vector<std::string> forms = {"CAF\xC3\x89 noir", "CAF\xC9 noir"};
    ExpectSameAnswers("<P>caf\xC9 NOIR</P>\r\n", {{forms[0], false}, {forms[1], true}});
    ScratchFolder folder;
    for (const char* stored : {"x caf\xC3\x89 NOIR", "x caf\xC9 NOIR"}) {
        WriteFile(folder / "page.htm", stored);
        EncipherFile(folder / "page.htm", folder / "enciphered.htm");
        EXPECT_TRUE(PageHoldsAnyText(folder / "page.htm", forms)) << stored;
        EXPECT_TRUE(PageHoldsAnyText(folder / "enciphered.htm", forms)) << stored;
    }
    EXPECT_FALSE(PageHoldsAnyText(folder / "page.htm", {"", std::string(255, 'x')}));
}

// A pipe under a page's name would block the search for good.
TEST(PageSearch, OnlyRegularFilesThatCanBeReadAreSearched) {
    ScratchFolder folder;
    EXPECT_FALSE(PageHoldsText(folder / "missing.htm", "a"));
    EXPECT_FALSE(PageHoldsText(folder.Path(), "a"));
    ASSERT_EQ(::mkfifo((folder / "pipe.htm").c_str(), 0600), 0);
    EXPECT_FALSE(PageHoldsText(folder / "pipe.htm", "a"));
}

struct StoredCase {
    const char* what;
    std::string stored;
    bool enciphered;
};

// Hand-made stored pages: the pieces are what DecipherFile writes for an
// enciphered page, and the stored bytes of a plain one.
TEST(SearchedBytes, PiecesAreTheTextDecipherFileWrites) {
    const std::string marker(kEncipheredMarker);
    const std::string body = EncodeText("first line") + "\r\n" + EncodeText("second") + "\r" + EncodeText("third");
    const std::vector<StoredCase> cases = {
        {"CR LF after the marker", marker + "\r\n" + body, true},
        {"CR alone after the marker", marker + "\r" + body, true},
        {"the marker alone", marker, true},
        {"the marker and its line end", marker + "\r\n", true},
        {"the end-of-text byte after the marker", marker + "\x1A" + body, true},
        {"the end-of-text byte inside a line", marker + "\r\n" + EncodeText("abc") + "\x1A" + "junk\r\n", true},
        {"empty lines and a final CR", marker + "\r\n\r\n\r\n" + EncodeText("x") + "\r", true},
        {"a line feed ends the marker line: plain", marker + "\n" + body, false},
        {"the marker in small letters: plain", "this file is {~encrypted~}\r\n" + body, false},
        {"the marker followed by more: plain", marker + " \r\n" + body, false},
        {"shorter than the marker: plain", "THIS FILE", false},
        {"empty: plain", "", false},
    };
    ScratchFolder folder;
    for (const StoredCase& c : cases) {
        WriteFile(folder / "page.htm", c.stored);
        EXPECT_EQ(SearchedBytes(folder / "page.htm").Enciphered(), c.enciphered) << c.what;
        DecipherFile(folder / "page.htm", folder / "plain.htm");
        EXPECT_EQ(AllPieces(folder / "page.htm"), c.enciphered ? ReadFile(folder / "plain.htm") : c.stored) << c.what;
    }
}

TEST(SearchedBytes, LongLinesComeBackWhole) {
    ScratchFolder folder;
    WriteFile(folder / "plain.htm", LongLinePage() + std::string(70000, 'y'));
    EncipherFile(folder / "plain.htm", folder / "enciphered.htm");
    DecipherFile(folder / "enciphered.htm", folder / "deciphered.htm");
    EXPECT_EQ(AllPieces(folder / "enciphered.htm"), ReadFile(folder / "deciphered.htm"));
}

}  // namespace
}  // namespace quillery

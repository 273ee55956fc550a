// The document builder's body flow: paragraphs and line breaks, headings,
// style and font tags with their quirks, BODY, BASEFONT, CENTER and DIV,
// rules, page breaks, images and links.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/htmlsubs/section_list.h"
#include "support/readhtml_page.h"

namespace quillery {
namespace {

using testing::CaseName;
using testing::ModelCase;
using testing::ReadModel;
using testing::ReadPage;

// Each ModelCase carries a name, the input HTML and the expected dump. ReadModel builds a fresh
// document from the HTML and returns its dump.
class ReadHtmlBuildFlow : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ReadHtmlBuildFlow, BuildsTheModel) { EXPECT_EQ(ReadModel(GetParam().html), GetParam().model); }

// Repeated <P> tags give one paragraph space until text comes between them. <BR> starts a section
// that keeps its line's alignment, and two breaks in a row leave a one-space section. CLEAR=left
// and CLEAR=all give clear=1 and clear=3. </P> drops the right alignment, so c is plain, and list
// tags outside a list add nothing.
INSTANTIATE_TEST_SUITE_P(
    Paragraphs, ReadHtmlBuildFlow,
    ::testing::Values(
        ModelCase{"TextRunsWithStyle", "Hello <B>world</B>", "TSection L0: \"Hello \"{12} \"world\"{12b}\n"},
        ModelCase{"RepeatedParagraphsGiveOneSpace", "a<P><P><P>b",
                  "TSection L0: \"a\"{12}\nTParagraphSpace\nTSection L0: \"b\"{12}\n"},
        ModelCase{"ParagraphSpaceComesBackAfterText", "a<P>b<P>c",
                  "TSection L0: \"a\"{12}\nTParagraphSpace\nTSection L0: \"b\"{12}\nTParagraphSpace\n"
                  "TSection L0: \"c\"{12}\n"},
        ModelCase{"LastParagraphAlignmentWinsAndClosingPKeepsTheFlow", "a<P ALIGN=center>b<P align=RIGHT></P>c",
                  "TSection L0: \"a\"{12}\nTParagraphSpace\nTSection L0 center: \"b\"{12}\nTParagraphSpace\n"
                  "TSection L0: \"c\"{12}\n"},
        ModelCase{"LineBreaksKeepEmptyLinesAndClear", "a<BR>b<BR CLEAR=left>c<BR><BR CLEAR=all>d",
                  "TSection L0: \"a\"{12}\nTSection L0: \"b\"{12}\nTSection L0 clear=1: \"c\"{12}\n"
                  "TSection L0: \" \"{12}\nTSection L0 clear=3: \"d\"{12}\n"},
        ModelCase{"LineBreakKeepsTheAlignmentOfItsLine", "<P ALIGN=right>a<BR>b",
                  "TSection L0:\nTParagraphSpace\nTSection L0 right: \"a\"{12}\nTSection L0 right: \"b\"{12}\n"},
        ModelCase{"ListItemOutsideAListJoinsTheParagraph", "a<LI>b<DD>c</UL>d",
                  "TSection L0: \"abcd\"{12}\n"},
        ModelCase{"PageBreak", "a<PAGE>b", "TSection L0: \"a\"{12}\nTPage\nTSection L0: \"b\"{12}\n"},
        ModelCase{"Rule", "a<HR SIZE=5>b", "TSection L0: \"a\"{12}\nTHorzLine\nTSection L0: \"b\"{12}\n"}),
    CaseName);

// H1 gives 24-point bold, H3 15 and H6 8, each between two heading spaces carrying its level. A
// heading with no level, or level 7, gets level 0 and plain 12-point text. A closing heading with
// none open changes nothing, and ADDRESS gives its own italic section.
INSTANTIATE_TEST_SUITE_P(
    Headings, ReadHtmlBuildFlow,
    ::testing::Values(
        ModelCase{"SizesAndSpaces", "<H1>one</H1>a<H3 ALIGN=center>three</H3><H6>six</H6>",
                  "TSection L0:\nTHeadingSpace 1\nTSection L0: \"one\"{24b}\nTHeadingSpace 1\n"
                  "TSection L0: \"a\"{12}\nTHeadingSpace 3\nTSection L0 center: \"three\"{15b}\nTHeadingSpace 3\n"
                  "THeadingSpace 6\nTSection L0: \"six\"{8b}\nTHeadingSpace 6\n"},
        ModelCase{"WithoutALevelIsNotBold", "<H>x</H>",
                  "TSection L0:\nTHeadingSpace 0\nTSection L0: \"x\"{12}\nTHeadingSpace 0\n"},
        ModelCase{"HeadingLevelSevenIsLevelZero", "<H7>x</H7>",
                  "TSection L0:\nTHeadingSpace 0\nTSection L0: \"x\"{12}\nTHeadingSpace 0\n"},
        ModelCase{"StrayClosingHeadingAtTheBaseFontDoesNothing", "a</H2>b", "TSection L0: \"ab\"{12}\n"},
        ModelCase{"Address", "<ADDRESS>me</ADDRESS>x",
                  "TSection L0:\nTSection L0: \"me\"{12i}\nTSection L0: \"x\"{12}\n"}),
    CaseName);

// Style tags set and clear flags instead of nesting: </B> inside <I> clears only bold, and one
// </B> undoes two <B>. SUB and SUP are 9-point, SUP ends at the next paragraph, and TT, CODE, KBD
// and SAMP give 10-point fixed text.
INSTANTIATE_TEST_SUITE_P(
    Styles, ReadHtmlBuildFlow,
    ::testing::Values(
        ModelCase{"FlagsAreNotNested", "<B>one<I>two</B>three</I>",
                  "TSection L0: \"one\"{12b} \"two\"{12bi} \"three\"{12i}\n"},
        ModelCase{"OneClosingTagClearsTheFlag", "<B><B>x</B>y", "TSection L0: \"x\"{12b} \"y\"{12}\n"},
        ModelCase{"EveryStyleTag", "<STRONG>b</STRONG><EM>i</EM><CITE>c</CITE><VAR>v</VAR><U>u</U><S>s</S><STRIKE>t</STRIKE>",
                  "TSection L0: \"b\"{12b} \"i\"{12i} \"c\"{12i} \"v\"{12i} \"u\"{12u} \"s\"{12s} \"t\"{12s}\n"},
        ModelCase{"SubscriptAndSuperscript", "H<SUB>2</SUB>O x<SUP>2</SUP>",
                  "TSection L0: \"H\"{12} \"2\"{9 sub} \"O x\"{12} \"2\"{9 sup}\n"},
        ModelCase{"SuperscriptEndsWithItsSection", "x<SUP>2<P>3",
                  "TSection L0: \"x\"{12} \"2\"{9 sup}\nTParagraphSpace\nTSection L0: \"3\"{12}\n"},
        ModelCase{"TeletypeTags", "a<TT>t</TT><CODE>c</CODE><KBD>k</KBD><SAMP>s</SAMP>b",
                  "TSection L0: \"a\"{12} \"t\"{10 fixed} \"c\"{10 fixed} \"k\"{10 fixed} \"s\"{10 fixed} \"b\"{12}\n"}),
    CaseName);

// From the 12-point base, SIZE=+1 gives 14. SIZE=1 and SIZE=-9 both give 8, and SIZE=12 is clamped
// to 36. BIG and SMALL step one size (12 to 14 or 10) and stay put at 36 and 8. FACE keeps the
// first name with blanks trimmed. A stray </FONT> inside a link removes the link's colour and
// underline but keeps its target. BASEFONT SIZE=5 gives 18, so +1 gives 24; BASEFONT after a
// paragraph break or inside a table is ignored.
INSTANTIATE_TEST_SUITE_P(
    Fonts, ReadHtmlBuildFlow,
    ::testing::Values(
        ModelCase{"FontAttributes", "<FONT COLOR=red FACE=\" Arial , Helvetica\" SIZE=+1>x</FONT>y",
                  "TSection L0: \"x\"{14 'Arial' #ff0000} \"y\"{12}\n"},
        ModelCase{"FontSizesAbsoluteAndClamped", "<FONT SIZE=1>a</FONT><FONT SIZE=-9>b</FONT><FONT SIZE=12>c",
                  "TSection L0: \"a\"{8} \"b\"{8} \"c\"{36}\n"},
        ModelCase{"BigAndSmallStopAtTheEndsOfTheTable",
                  "<FONT SIZE=7>a<BIG>b</BIG></FONT><FONT SIZE=1>c<SMALL>d</SMALL></FONT><BIG>e</BIG><SMALL>f",
                  "TSection L0: \"ab\"{36} \"cd\"{8} \"e\"{14} \"f\"{10}\n"},
        ModelCase{"StrayClosingFontPopsTheLinkFontButNotTheBase", "</FONT></FONT><A HREF=a>x</FONT>y</A>z",
                  "TSection L0: \"x\"{12u #0000ff ->a} \"y\"{12 ->a} \"z\"{12}\n"},
        ModelCase{"BaseFontSetsTheSizeRelativeSizesStartFrom", "<BASEFONT SIZE=5>a<FONT SIZE=+1>b</FONT>",
                  "TSection L0: \"a\"{18} \"b\"{24}\n"},
        ModelCase{"BaseFontAfterAParagraphBreakIsIgnored", "a<P><BASEFONT SIZE=7>b<FONT SIZE=+1>c",
                  "TSection L0: \"a\"{12}\nTParagraphSpace\nTSection L0: \"b\"{12} \"c\"{14}\n"},
        ModelCase{"BaseFontInATableIsIgnored", "<TABLE><TD><BASEFONT SIZE=7>x</TABLE>",
                  "TSection L0:\nThtmlTable L0 pad=1 spacing=2\n  TR\n    TD middle\n      TSection L0: \"x\"{12}\n"}),
    CaseName);

// CENTER and DIV share one alignment stack, and either closing tag pops the latest entry.
// </CENTER> ends the right alignment so d is centred, then </DIV> ends the centring. </BODY> ends
// the centred flow, so b joins c. Text before BODY is dropped, but once a paragraph break has
// come, BODY no longer starts a fresh flow.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ReadHtmlBuildFlow,
    ::testing::Values(
        ModelCase{"CenterAndDivCloseEachOther", "a<CENTER>b<DIV ALIGN=right>c</CENTER>d</DIV>e",
                  "TSection L0: \"a\"{12}\nTSection L0 center: \"b\"{12}\nTSection L0 right: \"c\"{12}\n"
                  "TSection L0 center: \"d\"{12}\nTSection L0: \"e\"{12}\n"},
        ModelCase{"DivWithoutAlignKeepsTheAlignment", "<CENTER><DIV>x</DIV></CENTER>",
                  "TSection L0:\nTSection L0 center:\nTSection L0 center: \"x\"{12}\nTSection L0 center:\n"
                  "TSection L0:\n"},
        ModelCase{"ClosingBodyEndsTheFlowItIsIn", "<CENTER>a</BODY>b</CENTER>c",
                  "TSection L0:\nTSection L0 center: \"a\"{12}\nTSection L0: \"bc\"{12}\n"},
        ModelCase{"TitleIsNotText", "<HEAD><TITLE>The  title</TITLE></HEAD>x", "TSection L0: \"x\"{12}\n"},
        ModelCase{"TextBeforeBodyIsDropped", "lost<BODY>kept", "TSection L0: \"kept\"{12}\n"},
        ModelCase{"BodyAfterAParagraphBreakIsIgnored", "a<P><BODY TEXT=red>b",
                  "TSection L0: \"a\"{12}\nTParagraphSpace\nTSection L0: \"b\"{12}\n"}),
    CaseName);

TEST(ReadHtmlBuildBody, SetsColoursBackgroundAndTheTextFont) {
    // BODY attributes land on the root: red is 0xFF0000 and navy 0x000080. LINK colours the link
    // run #00ff00 in place of the blue default, and the text before BODY is still dropped.
    ReadPage page("lost<BODY TEXT=red LINK=\"#00FF00\" BGCOLOR=navy BACKGROUND=\"tile.gif\">kept <A HREF=x>l</A>");
    const TSectionList& root = page.doc.root;
    EXPECT_EQ(root.FontColor, 0xFF0000u);
    EXPECT_EQ(root.HotSpotColor, 0x00FF00u);
    EXPECT_EQ(root.Background, 0x000080u);
    EXPECT_EQ(root.BackgroundName(), "tile.gif");
    EXPECT_EQ(page.Model(), "TSection L0: \"kept \"{12} \"l\"{12u #00ff00 ->x}\n");
}

TEST(ReadHtmlBuildBody, TitleAndBaseAreReported) {
    // A later TITLE replaces an earlier one, and blank runs, including the newline, fold to one
    // space, giving "The title".
    ReadPage page("<TITLE>The \n title</TITLE><TITLE>Second</TITLE><BASE HREF=\"http://x/y/\" TARGET=main>");
    EXPECT_EQ(page.result.Title, "Second");
    EXPECT_EQ(page.result.Base, "http://x/y/");
    EXPECT_EQ(page.result.BaseTarget, "main");
    EXPECT_EQ(ReadPage("<TITLE>The \n title</TITLE>").result.Title, "The title");
}

TEST(ReadHtmlBuildLayout, HeadingsAndParagraphsAreSpacedByLevel) {
    ReadPage page("<H1>A</H1>b<P>c");
    EXPECT_EQ(page.doc.Layout(400),
              "TSection y=0 flow=0 paint=0 cursors=0+0\n"
              "THeadingSpace y=0 flow=16 paint=16 cursors=0+0\n"
              "TSection y=16 flow=36 paint=36 cursors=0+1\n"
              "  line y=0 x=0 w=17 h=0+36+0 d=7 'A'\n"
              "THeadingSpace y=52 flow=16 paint=16 cursors=1+0\n"
              "TSection y=68 flow=18 paint=18 cursors=1+1\n"
              "  line y=0 x=0 w=8 h=0+18+0 d=4 'b'\n"
              "TParagraphSpace y=86 flow=14 paint=14 cursors=2+0\n"
              "TSection y=100 flow=18 paint=18 cursors=2+1\n"
              "  line y=0 x=0 w=8 h=0+18+0 d=4 'c'\n");
}

TEST(ReadHtmlBuildText, SelectAllGivesTheTextWithItsBreaks) {
    ReadPage page("<H2>Title</H2><P>One <B>two</B>\n three.<BR>Four&nbsp;&amp; five<HR>six");
    // A heading space, a paragraph space and a rule each add a line break.
    EXPECT_EQ(page.Text(), "Title\r\n\r\n\r\nOne two three.\r\nFour\xC2\xA0& five\r\n\r\nsix\r\n");
}

TEST(ReadHtmlBuildText, LongParagraphAndListingKeepEveryWordInOrder) {
    std::vector<std::string> words;
    std::string joined;
    // 6000 words make both the paragraph and the PRE listing long. Reading the text back word by
    // word checks that none is lost, repeated or reordered.
    for (int i = 0; i < 6000; ++i) {
        words.push_back("w" + std::to_string(i));
        joined += words.back() + " ";
    }
    for (const char* open : {"<P>", "<PRE>"}) {
        SCOPED_TRACE(open);
        ReadPage page(open + joined + "\n");
        std::istringstream text(page.Text());
        std::vector<std::string> read;
        // Splitting on whitespace ignores whatever line breaks Text() inserts, so only the words
        // and their order are compared.
        for (std::string word; text >> word;) read.push_back(word);
        EXPECT_EQ(read, words);
    }
}

}  // namespace
}  // namespace quillery

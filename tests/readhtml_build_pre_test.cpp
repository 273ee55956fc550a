// Pre-formatted text (PRE, one section per line, blanks as written) and
// plain text files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/htmlsubs/section_list.h"
#include "engine/readhtml/readhtml.h"
#include "engine/readhtml/errors.h"
#include "support/model_doc.h"
#include "support/readhtml_model_dump.h"
#include "support/readhtml_page.h"

namespace quillery {
namespace {

using testing::CaseName;
using testing::ModelCase;
using testing::ReadModel;

// Each case pairs a page with the expected dump of the model that ReadModel builds from it.
class ReadHtmlBuildPre : public ::testing::TestWithParam<ModelCase> {};

// The whole dump is compared, so every line section, its text and its font must match.
TEST_P(ReadHtmlBuildPre, BuildsTheModel) { EXPECT_EQ(ReadModel(GetParam().html), GetParam().model); }

INSTANTIATE_TEST_SUITE_P(
    Pre, ReadHtmlBuildPre,
    ::testing::Values(
        ModelCase{"BlanksStayAndEachLineIsASection", "<PRE>a  b\n\tc </PRE>d",
                  "TSection L0:\nTPreFormated L0: \"a  b\"{10 fixed}\nTPreFormated L0: \" c \"{10 fixed}\n"
                  "TSection L0: \"d\"{12}\n"},
        ModelCase{"LineEndsRightInsideTheTagsGiveEmptyLines", "<PRE>\nx\n</PRE>",
                  "TSection L0:\nTPreFormated L0: \" \"{10 fixed}\nTPreFormated L0: \"x\"{10 fixed}\n"
                  "TPreFormated L0: \" \"{10 fixed}\n"},
        ModelCase{"ParagraphAndBreakEndTheLineAndTakeALineEnd", "<PRE>a<BR>\nb<P>\r\nc<P>d</PRE>",
                  "TSection L0:\nTPreFormated L0: \"a\"{10 fixed}\nTPreFormated L0: \"b\"{10 fixed}\n"
                  "TPreFormated L0: \"c\"{10 fixed}\nTPreFormated L0: \"d\"{10 fixed}\n"},
        ModelCase{"EntitiesAndLoneAngles", "<PRE>a&lt;b &amp; c < d > e</PRE>",
                  "TSection L0:\nTPreFormated L0: \"a<b & c < d > e\"{10 fixed}\n"},
        ModelCase{"StylesAndFontsCount", "<PRE><B>b</B><FONT SIZE=7>f</FONT><SUB>s</SUB><I>i</PRE>x",
                  "TSection L0:\nTPreFormated L0: \"b\"{10b fixed} \"f\"{30 fixed} \"s\"{10 fixed} \"i\"{10i fixed}\n"
                  "TSection L0: \"x\"{12i}\n"},
        ModelCase{"OtherTagsAreDropped", "<PRE>a<H1>b</H1><TABLE>c<TT>d<UL></PRE>",
                  "TSection L0:\nTPreFormated L0: \"abcd\"{10 fixed}\n"},
        ModelCase{"ImagesLinksAndPageBreaks", "<PRE><A HREF=x>l</A> <IMG SRC=8x8><PAGE>next</PRE>",
                  "TSection L0:\nTPreFormated L0: \"l\"{10u fixed #0000ff ->x} \" [img 8x8]\"{10 fixed}\nTPage\n"
                  "TPreFormated L0: \"next\"{10 fixed}\n"},
        ModelCase{"ClosingCellEndsIt", "<TABLE><TD><PRE>a</TD>b</TABLE>",
                  "TSection L0:\nThtmlTable L0 pad=1 spacing=2\n  TR\n    TD middle\n      TPreFormated L0: \"a\"{10 fixed}\n"
                  "      TSection L0: \"b\"{12}\n"},
        ModelCase{"UnclosedRunsToTheEnd", "<PRE>a\nb", "TSection L0:\nTPreFormated L0: \"a\"{10 fixed}\nTPreFormated L0: \"b\"{10 fixed}\n"},
        ModelCase{"InsideAListItem", "<UL><LI><PRE>x</PRE></UL>",
                  "TSection L0:\nTUListItem L1:\nTPreFormated L1: \"x\"{10 fixed}\n"}),
    CaseName);

TEST(ReadHtmlBuildPreText, LongLineIsKeptWhole) {
    const std::string line(1234, 'x');
    testing::ReadPage page("<PRE>" + line + "</PRE>");
    // Index 1 because the read always starts with an empty TSection at index 0, as every dump
    // shows.
    const auto& pre = dynamic_cast<const TSection&>(page.doc.root[1]);
    // All 1234 characters are in one section: a long PRE line is not cut into several.
    EXPECT_EQ(pre.Text, std::u32string(line.size(), U'x'));
}

TEST(ReadHtmlBuildPlainText, EveryLineIsAPreFormattedLine) {
    testing::ModelDoc doc;
    TNameList names;
    // Each string is one line. Tags and entities stay as literal text, the comment is removed and
    // the tab becomes a blank. The empty string gives " ", and one more " " line follows the last
    // string, so the four strings give five lines.
    ReadTextStrings(doc.root, names, {"a  <B>b", "<!-- gone -->\tc", "", "&amp;"});
    EXPECT_EQ(testing::DumpModel(doc.root),
              "TPreFormated L0: \"a  <B>b\"{10 fixed}\nTPreFormated L0: \" c\"{10 fixed}\n"
              "TPreFormated L0: \" \"{10 fixed}\nTPreFormated L0: \"&amp;\"{10 fixed}\n"
              "TPreFormated L0: \" \"{10 fixed}\n");
}

TEST(ReadHtmlBuildPlainText, OpenCommentAtTheEndPropagatesFromLinesKeepingTheText) {
    testing::ModelDoc doc;
    TNameList names;
    // The open comment in the last line propagates as EParseError out of ReadTextStrings.
    EXPECT_THROW(ReadTextStrings(doc.root, names, {"kept", "<!-- open"}), EParseError);
    // Lines read before the error stay in the model: "kept", then the blank line that the line
    // with the open comment leaves.
    EXPECT_EQ(testing::DumpModel(doc.root), "TPreFormated L0: \"kept\"{10 fixed}\nTPreFormated L0: \" \"{10 fixed}\n");
}

}  // namespace
}  // namespace quillery

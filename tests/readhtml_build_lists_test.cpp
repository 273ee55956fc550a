// The document builder's lists (OL, UL, DIR, MENU, DL, BLOCKQUOTE and
// their items).
#include <gtest/gtest.h>

#include <string>

#include "engine/htmlsubs/section_list.h"
#include "support/readhtml_page.h"

namespace quillery {
namespace {

using testing::CaseName;
using testing::ModelCase;
using testing::ReadModel;

// Each case pairs a page with the expected dump of the model that ReadModel builds from it.
class ReadHtmlBuildLists : public ::testing::TestWithParam<ModelCase> {};

// The whole dump string is compared, so a change to any entry's class, level, item number,
// alignment or font shows up as a mismatch.
TEST_P(ReadHtmlBuildLists, BuildsTheModel) { EXPECT_EQ(ReadModel(GetParam().html), GetParam().model); }

// How numbers come out: TYPE=A START=3 numbers items #3A and #4A, counting up from START. START=-4
// and an empty TYPE give the same #11 as an OL with no attributes. Each nested list goes one level
// in (L1, L2, L3) and returns to L1. DT stands one level left of DD. Any closing list tag, even
// </UL> for an OL, ends the list. Outside a list, DT and </DL> are dropped and the text joins into
// "abc".
INSTANTIATE_TEST_SUITE_P(
    Lists, ReadHtmlBuildLists,
    ::testing::Values(
        ModelCase{"BulletedItems", "<UL><LI>a<LI>b</UL>c",
                  "TSection L0:\nTUListItem L1: \"a\"{12}\nTUListItem L1: \"b\"{12}\nTSection L0: \"c\"{12}\n"},
        ModelCase{"OrderedItemsWithTypeAndStart", "<OL TYPE=A START=3><LI>c<LI>d</OL>",
                  "TSection L0:\nTOListItem L1 #3A: \"c\"{12}\nTOListItem L1 #4A: \"d\"{12}\n"},
        ModelCase{"OrderedDefaultsAndNegativeStart", "<OL START=-4><LI>x</OL><OL TYPE=\"\"><LI>y</OL>",
                  "TSection L0:\nTOListItem L1 #11: \"x\"{12}\nTOListItem L1 #11: \"y\"{12}\n"},
        ModelCase{"NestedListsGoOneLevelIn", "<UL><LI>a<OL><LI>b<MENU><LI>c</MENU></OL><LI>d</UL>",
                  "TSection L0:\nTUListItem L1: \"a\"{12}\nTOListItem L2 #11: \"b\"{12}\nTUListItem L3: \"c\"{12}\n"
                  "TUListItem L1: \"d\"{12}\n"},
        ModelCase{"PlainBullets", "<UL PLAIN><LI>x</UL><DIR><LI>y</DIR>",
                  "TSection L0:\nTUListItem L1 plain: \"x\"{12}\nTUListItem L1: \"y\"{12}\n"},
        ModelCase{"DefinitionTermsStandOneLevelLeft", "<DL><DT>term<DD>def<P>more<DT>t2</DL>",
                  "TSection L0:\nTDListItem L0: \"term\"{12}\nTDListItem L1: \"def\"{12}\nTParagraphSpace\n"
                  "TSection L1: \"more\"{12}\nTDListItem L0: \"t2\"{12}\n"},
        ModelCase{"ParagraphRightAfterAnItemIsSkipped", "<UL><LI><P>a<LI>\n <P ALIGN=right>b</UL>",
                  "TSection L0:\nTUListItem L1: \"a\"{12}\nTUListItem L1: \"b\"{12}\n"},
        ModelCase{"ParagraphInsideAnItemStillCounts", "<UL><LI>a<P>b</UL>",
                  "TSection L0:\nTUListItem L1: \"a\"{12}\nTParagraphSpace\nTSection L1: \"b\"{12}\n"},
        ModelCase{"AnyClosingListTagEndsTheList", "<OL><LI>a</UL>b",
                  "TSection L0:\nTOListItem L1 #11: \"a\"{12}\nTSection L0: \"b\"{12}\n"},
        ModelCase{"TextBeforeTheFirstItemIsIndented", "<UL>x<LI>y</UL>",
                  "TSection L0:\nTSection L1: \"x\"{12}\nTUListItem L1: \"y\"{12}\n"},
        ModelCase{"BlockQuoteIndents", "a<BLOCKQUOTE>q<BLOCKQUOTE>qq</BLOCKQUOTE></BLOCKQUOTE>b",
                  "TSection L0: \"a\"{12}\nTSection L1: \"q\"{12}\nTSection L2: \"qq\"{12}\nTSection L0: \"b\"{12}\n"},
        ModelCase{"CenterInsideAnItem", "<UL><LI>a<CENTER>b</CENTER><LI>c</UL>",
                  "TSection L0:\nTUListItem L1: \"a\"{12}\nTSection L1 center: \"b\"{12}\nTSection L1:\n"
                  "TUListItem L1: \"c\"{12}\n"},
        ModelCase{"RuleAndTableInsideAnItem", "<UL><LI><HR><LI><TABLE><TD>x</TABLE>y</UL>",
                  "TSection L0:\nTUListItem L1:\nTHorzLine\nTUListItem L1: \" \"{12}\nThtmlTable L1 pad=1 spacing=2\n"
                  "  TR\n    TD middle\n      TSection L0: \"x\"{12}\nTSection L1: \"y\"{12}\n"},
        ModelCase{"ListTagsOnlyCountInsideAList", "a<DT>b</DL>c", "TSection L0: \"abc\"{12}\n"}),
    CaseName);

}  // namespace
}  // namespace quillery

// The document builder's tables: rows, cells and captions read into the
// table section, with each cell's content in its own container, and the
// attributes of TABLE, TR and TD as the table keeps them.
#include <gtest/gtest.h>

#include <string>

#include "engine/htmlsubs/section_list.h"
#include "engine/htmlsubs/table.h"
#include "support/readhtml_page.h"

namespace quillery {
namespace {

using testing::CaseName;
using testing::ModelCase;
using testing::ReadModel;
using testing::ReadPage;

// Each case pairs a page with the expected dump of the model, which is indented under the table,
// row and cell.
class ReadHtmlBuildTables : public ::testing::TestWithParam<ModelCase> {};

// The whole dump is compared, so cell containers, row order and table attributes must all match.
TEST_P(ReadHtmlBuildTables, BuildsTheModel) { EXPECT_EQ(ReadModel(GetParam().html), GetParam().model); }

INSTANTIATE_TEST_SUITE_P(
    Tables, ReadHtmlBuildTables,
    ::testing::Values(
        ModelCase{"RowsOfCellsBetweenTheTextAround", "a<TABLE><TR><TD>b<TD>c<TR><TD>d</TABLE>e",
                  R"(TSection L0: "a"{12}
ThtmlTable L0 pad=1 spacing=2
  TR
    TD middle
      TSection L0: "b"{12}
    TD middle
      TSection L0: "c"{12}
  TR
    TD middle
      TSection L0: "d"{12}
TSection L0: "e"{12}
)"},
        ModelCase{"TextBetweenCellsComesBeforeTheTable",
                  "<TABLE><TR><TD>a</TD>between<TD>b</TD></TR>after row</TABLE>",
                  R"(TSection L0:
TSection L0: "between"{12}
TSection L0: "after row"{12}
ThtmlTable L0 pad=1 spacing=2
  TR
    TD middle
      TSection L0: "a"{12}
    TD middle
      TSection L0: "b"{12}
)"},
        ModelCase{"HeaderCellsBoldAndCentredRowAlignmentTheDefault",
                  "<TABLE><TR><TH>h<TD>d<TH ALIGN=left>l<TR ALIGN=right VALIGN=bottom><TD>a<TD ALIGN=center VALIGN=baseline>b</TABLE>",
                  R"(TSection L0:
ThtmlTable L0 pad=1 spacing=2
  TR
    TD middle
      TSection L0 center: "h"{12b}
    TD middle
      TSection L0: "d"{12}
    TD middle
      TSection L0: "l"{12b}
  TR
    TD bottom
      TSection L0 right: "a"{12}
    TD top
      TSection L0 center: "b"{12}
)"},
        ModelCase{"FontsFlagsAndLinksEndWithTheCell", "<I><TABLE><TD><B><FONT SIZE=7>a<TD></I><A HREF=x>b<TD>c</TABLE>d",
                  R"(TSection L0:
ThtmlTable L0 pad=1 spacing=2
  TR
    TD middle
      TSection L0: "a"{36bi}
    TD middle
      TSection L0: "b"{12u #0000ff ->x}
    TD middle
      TSection L0: "c"{12i}
TSection L0: "d"{12i}
)"},
        ModelCase{"CaptionsAboveAndBelow",
                  "<TABLE><CAPTION ALIGN=bottom>under</CAPTION><TD>x</TABLE><TABLE><TD>y<CAPTION>over</CAPTION></TABLE>",
                  R"(TSection L0:
ThtmlTable L0 pad=1 spacing=2
  CAPTION bottom
    TSection L0 center: "under"{12}
  TR
    TD middle
      TSection L0: "x"{12}
ThtmlTable L0 pad=1 spacing=2
  CAPTION top
    TSection L0 center: "over"{12}
  TR
    TD middle
      TSection L0: "y"{12}
)"},
        ModelCase{"NestedTableInsideACellOfAListItem", "<UL><LI><TABLE><TD>a<TABLE><TD><P>b<P>c</TABLE>d</TABLE></UL>",
                  R"(TSection L0:
TUListItem L1: " "{12}
ThtmlTable L1 pad=1 spacing=2
  TR
    TD middle
      TSection L0: "a"{12}
      ThtmlTable L0 pad=1 spacing=2
        TR
          TD middle
            TSection L0: "b"{12}
            TParagraphSpace
            TSection L0: "c"{12}
      TSection L0: "d"{12}
)"},
        ModelCase{"AlignmentAroundTheTableIsItsOwnAndComesBack", "<CENTER><TABLE><TD>x</TABLE>y</CENTER>",
                  R"(TSection L0:
TSection L0 center:
ThtmlTable center L0 pad=1 spacing=2
  TR
    TD middle
      TSection L0: "x"{12}
TSection L0 center: "y"{12}
TSection L0:
)"},
        ModelCase{"AttributesOfTableRowAndCell",
                  "<TABLE BORDER CELLPADDING=80 CELLSPACING=0 WIDTH=50% BGCOLOR=red ALIGN=right>"
                  "<TR BGCOLOR=blue VALIGN=top><TD COLSPAN=2 ROWSPAN=3 WIDTH=120 HEIGHT=30 BGCOLOR=#00ff00 VALIGN=bottom>x"
                  "<TD WIDTH=25% COLSPAN=0 ROWSPAN=-4>y<TD WIDTH=101%>z</TABLE>"
                  "<TABLE CELLSPACING=0 WIDTH=640 ALIGN=left HSPACE=-300><TD>w</TABLE>",
                  R"(TSection L0:
ThtmlTable border float=right L0 pad=50 spacing=2 width=500/1000 bg=#ff0000
  TR bg=#0000ff
    TD bottom span=2x3 width=120 height=30 bg=#00ff00
      TSection L0: "x"{12}
    TD top width=250/1000
      TSection L0: "y"{12}
    TD top
      TSection L0: "z"{12}
ThtmlTable float=left L0 pad=1 spacing=1 width=640
  TR
    TD middle
      TSection L0: "w"{12}
)"},
        ModelCase{"TableTagsOutsideATableAreSkipped", "<TD>a</TD><TR>b</TABLE><CAPTION>c", "TSection L0: \"abc\"{12}\n"},
        ModelCase{"UnclosedTableKeepsItsContent", "<TABLE><TD>a<TD>b",
                  R"(TSection L0:
ThtmlTable L0 pad=1 spacing=2
  TR
    TD middle
      TSection L0: "a"{12}
    TD middle
      TSection L0: "b"{12}
)"}),
    CaseName);

TEST(ReadHtmlBuildTables, ImagesInCellsBelongToTheCellTheyStandIn) {
    ReadPage page("<TABLE><TD><IMG SRC=20x10></TABLE>");
    // Index 1 is the table, after the empty section at index 0.
    const auto& table = dynamic_cast<const ThtmlTable&>(page.doc.root[1]);
    // at() throws std::out_of_range if the row or the cell is missing, which fails the test.
    const TCell& cell = *table.Rows.at(0).Cells.at(0).Cell;
    const auto& section = dynamic_cast<const TSection&>(cell[0]);
    ASSERT_EQ(section.Images.Count(), 1u);
    // The image points back to the cell container it was read in.
    EXPECT_EQ(section.Images[0].Cell, &cell);
}

// A row keeps cells for as many columns as a table may have; the cells
// past them are read and dropped, and the table knows it is too wide.
TEST(ReadHtmlBuildTables, CellsPastTheColumnBoundAreReadButNotKept) {
    std::string html = "<TABLE><TR>";
    // One row with 20 cells more than kMaxColumns.
    for (int i = 0; i < ThtmlTable::kMaxColumns + 20; ++i) html += "<TD>cell" + std::to_string(i);
    html += "</TABLE>after";
    ReadPage page(html);
    const auto& table = dynamic_cast<const ThtmlTable&>(page.doc.root[1]);
    EXPECT_TRUE(table.TooManyColumns);
    EXPECT_EQ(table.Rows.at(0).Cells.size(), static_cast<std::size_t>(ThtmlTable::kMaxColumns));
    // Three entries: the leading empty section, the table, and the "after" section.
    EXPECT_EQ(page.doc.root.Count(), 3u);  // the text after the table is still read
}

// A cell ends with the font or link it closed last: the run that change
// started covers nothing and goes, and the runs over the text stay as read.
TEST(ReadHtmlBuildTables, RunsClosedAtACellsEndAreDropped) {
    ReadPage page("<TABLE><TD><A HREF=x.htm>link</A></TD><TD><B>b</B>c<I></I></TD><TD><I></I></TD></TABLE>");
    const auto& table = dynamic_cast<const ThtmlTable&>(page.doc.root[1]);
    const auto& cells = table.Rows.at(0).Cells;
    const auto& link = dynamic_cast<const TSection&>((*cells.at(0).Cell)[0]);
    // Only one run: the run that </A> would start covers no text and is dropped.
    ASSERT_EQ(link.Fonts.Count(), 1u);
    EXPECT_EQ(link.Fonts[0].UrlTarget().Url, "x.htm");

    const auto& styled = dynamic_cast<const TSection&>((*cells.at(1).Cell)[0]);
    ASSERT_EQ(styled.Fonts.Count(), 2u);
    EXPECT_TRUE(styled.Fonts[0].TheFont().Bold);
    // The second run starts at position 1, after "b", and is plain. The runs opened and closed by
    // <I></I> at the end cover nothing and go.
    EXPECT_EQ(styled.Fonts[1].Pos, 1);
    EXPECT_FALSE(styled.Fonts[1].TheFont().Bold);
    EXPECT_FALSE(styled.Fonts[1].TheFont().Italic);

    // A section with no text keeps its one run.
    const TCell& empty = *cells.at(2).Cell;
    // Entries of the cell that are not TSection are skipped.
    for (const auto& section : empty) {
        const auto* text = dynamic_cast<const TSection*>(section.get());
        if (text != nullptr) {
            EXPECT_EQ(text->Fonts.Count(), 1u);
        }
    }
}

}  // namespace
}  // namespace quillery

// Tables laid out, painted and asked about points and cursor positions,
// from HTML through the reader, on the test canvas (12 pt: 8 pixels a
// character, 18-pixel lines).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/htmlsubs/dump.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/htmlsubs/table.h"
#include "engine/htmlsubs/text_dump.h"
#include "support/readhtml_page.h"

namespace quillery {
namespace {

using testing::ReadPage;

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// The first table directly in the root.
ThtmlTable& FirstTable(TCell& cell) {
    for (const auto& section : cell) {
        if (auto* table = dynamic_cast<ThtmlTable*>(section.get())) return *table;
    }
    throw std::runtime_error("no table");
}

// The "table ..." line of the first table's dump.
std::string TableLine(const std::string& dump) {
    const std::size_t at = dump.find("  table ");
    return at == std::string::npos ? "" : dump.substr(at + 2, dump.find('\n', at) - at - 2);
}

TEST(TableLayout, RowSpansVerticalAlignmentAndABottomCaption) {
    ReadPage page("<TABLE BORDER CELLSPACING=0><TR><TD ROWSPAN=2>a<BR>b<BR>c<TD VALIGN=bottom>x<TR><TD>y</TABLE>"
                  "<TABLE><CAPTION ALIGN=bottom>cap</CAPTION><TD COLSPAN=3>z</TABLE>");
    // The row-spanning cell needs 3 lines (54) + padding and spacing (4) =
    // 58; the rows give 22 each and share the 14 missing.  Bottom
    // alignment puts x 7 pixels down, middle puts y 3.
    EXPECT_EQ(page.doc.Layout(400), R"(TSection y=0 flow=0 paint=0 cursors=0+0
ThtmlTable y=0 flow=60 paint=60 cursors=0+5
  table x=0 w=26 grid=0+26 cols=12,12 rows=29,29
  cell 0,0 x=2 y=2 10x56 v=0
    TSection y=0 flow=18 paint=18 cursors=0+1
      line y=0 x=0 w=8 h=0+18+0 d=4 'a'
    TSection y=18 flow=18 paint=18 cursors=1+1
      line y=0 x=0 w=8 h=0+18+0 d=4 'b'
    TSection y=36 flow=18 paint=18 cursors=2+1
      line y=0 x=0 w=8 h=0+18+0 d=4 'c'
  cell 0,1 x=14 y=2 10x27 v=7
    TSection y=0 flow=18 paint=18 cursors=3+1
      line y=0 x=0 w=8 h=0+18+0 d=4 'x'
  cell 1,1 x=14 y=31 10x27 v=3
    TSection y=0 flow=18 paint=18 cursors=4+1
      line y=0 x=0 w=8 h=0+18+0 d=4 'y'
ThtmlTable y=60 flow=42 paint=42 cursors=5+4
  table x=0 w=24 grid=5+14 cols=4,4,4 rows=22
  caption y=24 h=18
    TSection y=0 flow=18 paint=18 cursors=6+3
      line y=0 x=0 w=24 h=0+18+0 d=4 'cap'
  cell 0,0 x=7 y=2 10x20 v=0
    TSection y=0 flow=18 paint=18 cursors=5+1
      line y=0 x=0 w=8 h=0+18+0 d=4 'z'
)");
}

struct GridCase {
    const char* name;
    const char* html;
    int width;
    const char* table;  // the table's line of the dump
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class TableGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(TableGrid, LaysTheGridOut) {
    ReadPage page(GetParam().html);
    EXPECT_EQ(TableLine(page.doc.Layout(GetParam().width)), GetParam().table);
}

// A one-letter cell is 8 wide and 18 high; default padding 1, spacing 2:
// its column is 12 wide, its row 22 high.
INSTANTIATE_TEST_SUITE_P(
    Table, TableGrid,
    ::testing::Values(
        GridCase{"OneCellSpanningThreeColumnsMakesThree", "<TABLE><TD COLSPAN=3>z</TABLE>", 400,
                 "table x=0 w=14 grid=0+14 cols=4,4,4 rows=22"},
        GridCase{"PixelWidthKeptInANarrowerContainer", "<TABLE><TD WIDTH=200>a</TABLE>", 100,
                 "table x=0 w=206 grid=0+206 cols=204 rows=22"},
        GridCase{"QuarterAndThreeQuartersOfTheWidth", "<TABLE WIDTH=100%><TD WIDTH=25%>a<TD WIDTH=75%>b</TABLE>", 400,
                 "table x=0 w=400 grid=0+400 cols=100,298 rows=22"},
        GridCase{"NoSpacingIsOneWithoutABorder", "<TABLE CELLSPACING=0><TD>a</TABLE>", 400,
                 "table x=0 w=12 grid=0+12 cols=11 rows=21"},
        GridCase{"PaddingOfEightyIsFifty", "<TABLE CELLPADDING=80><TD>a</TABLE>", 400,
                 "table x=0 w=112 grid=0+112 cols=110 rows=120"},
        GridCase{"CentredAndRightAligned", "<TABLE ALIGN=center><TD>a</TABLE>", 400,
                 "table x=193 w=14 grid=193+14 cols=12 rows=22"},
        GridCase{"CentredByTheParagraph", "<DIV ALIGN=right><TABLE><TD>a</TABLE></DIV>", 400,
                 "table x=386 w=14 grid=386+14 cols=12 rows=22"},
        GridCase{"GridCentredUnderAWiderCaption", "<TABLE><CAPTION>caption</CAPTION><TD>a</TABLE>", 400,
                 "table x=0 w=56 grid=21+14 cols=12 rows=22"},
        // Minimums 12 and 36 (padding 1, spacing 2 added); 100 pixels of room
        // shared by (maximum - minimum): 0 and 72.
        GridCase{"RoomSharedByWhatTheCellsCouldUse", "<TABLE><TD>a<TD>bb cc dd ee ff</TABLE>", 100,
                 "table x=0 w=100 grid=0+100 cols=12,86 rows=40"},
        GridCase{"TableHeightFromTheTallestCell", "<TABLE><TD HEIGHT=50>a<TD>b</TABLE>", 400,
                 "table x=0 w=26 grid=0+26 cols=12,12 rows=52"}),
    [](const ::testing::TestParamInfo<GridCase>& tested) { return std::string(tested.param.name); });

TEST(TableLayout, ThirtyOneColumnsStayAndOnlyATableTooWideGoes) {
    ReadPage wide("<TABLE><TR>" + Repeat("<TD>x", 31) + "</TABLE>");
    wide.doc.Layout(400);
    EXPECT_EQ(FirstTable(wide.doc.root).NumCols, 31);
    EXPECT_TRUE(wide.doc.host.errors.empty());

    // The too-wide table is nested in a cell: it goes alone, with its
    // message; the outer table and its other content stay.
    ReadPage nested("<TABLE><TR><TD>kept<TABLE><TR>" + Repeat("<TD>x", ThtmlTable::kMaxColumns + 1) +
                    "</TABLE>also kept<TD>next</TABLE>after");
    const std::string text = nested.Text(400);
    ThtmlTable& outer = FirstTable(nested.doc.root);
    EXPECT_EQ(outer.NumCols, 2);
    const TCell& cell = *outer.Rows.at(0).Cells.at(0).Cell;
    for (const auto& section : cell) EXPECT_EQ(dynamic_cast<const ThtmlTable*>(section.get()), nullptr);
    EXPECT_EQ(text, "kept\r\nalso kept\r\nnext\r\nafter\r\n");
    EXPECT_EQ(nested.doc.host.errors, std::vector<std::string>{"Table has too many Columns"});

    ReadPage top(Repeat("<TD>x", 3) + "<TABLE>" + Repeat("<TD>y", ThtmlTable::kMaxColumns + 1) + "</TABLE>z");
    EXPECT_EQ(top.Text(400), "xxx\r\nz\r\n");
}

TEST(TableLayout, FloatingTablesLetTheTextFlowBeside) {
    ReadPage left("<TABLE ALIGN=left><TD>a<TR><TD>b</TABLE>words beside");
    left.doc.Layout(400);
    const ThtmlTable& table = FirstTable(left.doc.root);
    EXPECT_EQ(table.FlowHeight, 0);
    EXPECT_EQ(table.PaintHeight, 46);
    const auto& text = dynamic_cast<const TSection&>(left.doc.root[left.doc.root.Count() - 1]);
    ASSERT_FALSE(text.Lines.empty());
    EXPECT_EQ(text.TopY, 0);
    EXPECT_EQ(text.Lines[0].LineIndent, table.TableWidth + table.HSpace + 1);
    EXPECT_EQ(left.doc.height, 46);  // the document still holds the whole table

    ReadPage right("<TABLE ALIGN=right HSPACE=10><TD>a</TABLE>words");
    right.doc.Layout(400);
    const ThtmlTable& floating = FirstTable(right.doc.root);
    EXPECT_EQ(floating.Indent, 400 - floating.TableWidth);
    const auto& words = dynamic_cast<const TSection&>(right.doc.root[right.doc.root.Count() - 1]);
    EXPECT_EQ(words.Lines.at(0).LineIndent, 0);
}

int CountOf(const std::string& record, const std::string& piece) {
    int count = 0;
    for (std::size_t at = record.find(piece); at != std::string::npos; at = record.find(piece, at + 1)) ++count;
    return count;
}

TEST(TablePaint, BackgroundsFramesAndBorderColourOnScreenNoBackgroundsOnPaper) {
    ReadPage page("<TABLE BORDER BGCOLOR=red BORDERCOLOR=black><TR BGCOLOR=blue><TD>a<TD BGCOLOR=lime>b<TR><TD>c</TABLE>");
    page.doc.Layout(400);
    const std::string screen = page.doc.Paint(400);
    EXPECT_EQ(CountOf(screen, "color=0000ff"), 1) << screen;  // a: its row's
    EXPECT_EQ(CountOf(screen, "color=00ff00"), 1);            // b: its own
    EXPECT_EQ(CountOf(screen, "color=ff0000"), 1);            // c: the table's
    EXPECT_EQ(CountOf(screen, "sunken"), 3);
    EXPECT_EQ(CountOf(screen, "raised"), 1);
    EXPECT_EQ(CountOf(screen, "color=000000"), 12 + 3);  // four strips round each cell, the text

    TSectionList copy(page.doc.root);
    copy.Printing = true;
    platform::TestCanvas paper(true);
    int maxWidth = 0;
    int cursor = 0;
    const int height = copy.LayoutDocument(paper.Measurer(), 0, 400, maxWidth, cursor);
    EXPECT_EQ(DumpLayout(copy), DumpLayout(page.doc.root));
    copy.PaintDocument(paper, platform::Rect{0, 0, 400, height}, 400, 0, 0);
    const std::string printed = paper.Dump();
    for (const char* color : {"0000ff", "00ff00", "ff0000"}) EXPECT_EQ(printed.find(color), std::string::npos) << color;
    EXPECT_EQ(CountOf(printed, "'a'") + CountOf(printed, "'b'") + CountOf(printed, "'c'"), 3);
}

// On paper, a row that the page's bottom would cut starts the next page,
// and so does a whole table below the middle of the page.
TEST(TablePaint, PrintedRowsAndTablesAreNotCutByThePageBottom) {
    ReadPage page("<TABLE>" + Repeat("<TR><TD>row", 10) + "</TABLE>");
    TSectionList& root = page.doc.root;
    page.doc.Layout(400);
    root.Printing = true;
    root.PageHeight = 100;
    platform::TestCanvas paper(true);
    root.PaintDocument(paper, platform::Rect{0, 0, 400, 100}, 400, 0, 0);
    // Rows are 22 high from y 0: the fifth (88..110) would be cut.
    EXPECT_EQ(root.PageBottom, 88);
    EXPECT_EQ(CountOf(paper.Dump(), "'row'"), 4);

    ReadPage late("a<BR>b<BR>c<TABLE><TR><TD>x<TR><TD>y</TABLE>");
    late.doc.Layout(400);
    late.doc.root.Printing = true;
    late.doc.root.PageHeight = 80;
    late.doc.root.PaintDocument(paper, platform::Rect{0, 0, 400, 80}, 400, 0, 0);
    EXPECT_EQ(late.doc.root.PageBottom, 54);  // the table starts at 54, past the middle, and ends at 100
}

TEST(TableHits, PointsAndCursorPositionsReachTheRightCell) {
    ReadPage page("top<TABLE CELLPADDING=4><TR><TD>one<TD><A HREF=two.htm>two</A><TR><TD COLSPAN=2>three</TABLE>");
    TSectionList& root = page.doc.root;
    page.doc.Layout(400);
    page.doc.Paint(400);
    const ThtmlTable& table = FirstTable(root);
    const int top = table.TopY;
    platform::TextMeasurer& measurer = page.doc.canvas.Measurer();
    // Column 1 starts at 2 (spacing) + 32 (column 0) + 2 + 4 (padding).
    const int twoX = table.GridX + table.ColumnLeft(1) + table.CellSpacing + table.CellPadding;
    TFormControlObj* control = nullptr;
    std::unique_ptr<TUrlTarget> url;
    EXPECT_TRUE(root.UrlAt(measurer, twoX + 1, top + 8, control, url));
    ASSERT_NE(url, nullptr);
    EXPECT_EQ(url->Url, "two.htm");
    url.reset();
    EXPECT_FALSE(root.UrlAt(measurer, 8, top + 8, control, url));  // "one" is no link

    CaretPlace caret;
    const int three = root.CursorAt(measurer, twoX + 1, top + table.Rows[0].RowHeight + 8, caret);
    char32_t ch = 0;
    CursorObject object;
    ASSERT_TRUE(root.CharAt(three, ch, object));
    // The spanning cell covers column 1: 35 pixels into "three" is its 'e'.
    EXPECT_EQ(ch, U'e');

    int x = 0;
    int y = 0;
    const int two = root.FindText(0, U"two", true);
    ASSERT_GE(two, 0);
    ASSERT_TRUE(root.CursorToXY(measurer, two, x, y));
    EXPECT_EQ(x, twoX);
    EXPECT_EQ(y, top + table.CellSpacing + table.CellPadding);
    EXPECT_EQ(page.Text(400), "top\r\none\r\ntwo\r\nthree\r\n");
}

}  // namespace
}  // namespace quillery

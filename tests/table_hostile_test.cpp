// Tables no author writes: nested far past the builder's cap, rows by the
// hundred thousand, spans of two billion, a million cells in one row.
// Each must be read, laid out, painted and copied in bounded time and
// memory, keeping what the grid can hold.
#include <gtest/gtest.h>

#include <string>

#include "engine/htmlsubs/section_list.h"
#include "engine/htmlsubs/table.h"
#include "support/readhtml_page.h"

namespace quillery {
namespace {

using testing::ReadPage;

std::string Repeat(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

const ThtmlTable* FirstTable(const TCell& cell) {
    for (const auto& section : cell) {
        if (const auto* table = dynamic_cast<const ThtmlTable*>(section.get())) return table;
    }
    return nullptr;
}

// Lays the page out, paints it all and copies its text.
std::string LaidOutText(ReadPage& page, int width) {
    const std::string text = page.Text(width);
    page.doc.Paint(width);
    return text;
}

TEST(TableHostile, NestingTenThousandDeepKeepsTheTextInside) {
    ReadPage page(Repeat("<TABLE><TR><TD>", 10000) + "deep" + Repeat("</TD></TR></TABLE>", 10000) + "after");
    const std::string text = LaidOutText(page, 800);
    EXPECT_NE(text.find("deep"), std::string::npos);
    EXPECT_NE(text.find("after"), std::string::npos);
    EXPECT_TRUE(page.doc.host.errors.empty());
}

TEST(TableHostile, AHundredThousandRows) {
    ReadPage page("<TABLE BORDER>" + Repeat("<TR><TD>r<TD>s", 99999) + "<TR><TD>last<TD>row</TABLE>");
    const std::string text = LaidOutText(page, 800);
    const ThtmlTable* table = FirstTable(page.doc.root);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Rows.size(), 100000u);
    EXPECT_EQ(table->NumCols, 2);
    EXPECT_NE(text.find("last\r\nrow"), std::string::npos);
}

TEST(TableHostile, SpansOfTwoBillionAreCutToTheGrid) {
    ReadPage page("<TABLE><TR><TD COLSPAN=2000000000 ROWSPAN=2000000000>big<TD>x<TR><TD>y</TABLE>");
    const std::string text = LaidOutText(page, 800);
    const ThtmlTable* table = FirstTable(page.doc.root);
    ASSERT_NE(table, nullptr);
    const TCellObj& big = table->Rows.at(0).Cells.at(0);
    // Three cells and two rows were written: 40 places to fill, the row
    // span goes first.
    EXPECT_EQ(big.RowSpan, 1);
    EXPECT_EQ(big.ColSpan, 41);
    EXPECT_EQ(table->NumCols, 42);
    EXPECT_EQ(text, "big\r\nx\r\ny\r\n");

    ReadPage wide("<TABLE><TR><TD COLSPAN=2000000000>big<TD>x" + Repeat("<TR><TD>y", 200) + "</TABLE>");
    wide.Text(800);
    EXPECT_EQ(FirstTable(wide.doc.root)->NumCols, ThtmlTable::kMaxColumns);  // room left for x
}

TEST(TableHostile, RowSpansPastTheFillerBudgetAreCut) {
    ReadPage page("<TABLE><TR>" + Repeat("<TD ROWSPAN=2000000000>v", 1000) + Repeat("<TR>", 3000) + "<TR><TD>end</TABLE>");
    const std::string text = LaidOutText(page, 800);
    const ThtmlTable* table = FirstTable(page.doc.root);
    ASSERT_NE(table, nullptr);
    std::int64_t fillers = 0;
    for (const TCellList& row : table->Rows) {
        for (const TCellObj& cell : row.Cells) fillers += cell.IsFiller() ? 1 : 0;
    }
    EXPECT_LE(fillers, ThtmlTable::kFillersPerCell * (1000 + 3002 + 1));
    EXPECT_NE(text.find("end"), std::string::npos);
}

TEST(TableHostile, AMillionCellsInOneRowDropOnlyThatTable) {
    ReadPage page("before<TABLE><TR>" + Repeat("<TD>c", 1000000) + "</TABLE>after");
    const std::string text = LaidOutText(page, 800);
    EXPECT_EQ(text, "before\r\nafter\r\n");
    EXPECT_EQ(page.doc.host.errors, std::vector<std::string>{"Table has too many Columns"});
}

}  // namespace
}  // namespace quillery

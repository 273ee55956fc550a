// The column-width negotiation on its own: cells' widths into column
// needs, and column needs and a working width into widths.
#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <vector>

#include "engine/htmlsubs/table_widths.h"

namespace quillery {
namespace {

ColumnNeeds Needs(std::vector<int> minWidth, std::vector<int> maxWidth, std::vector<int> percent) {
    ColumnNeeds needs(minWidth.size());
    needs.minWidth = std::move(minWidth);
    needs.maxWidth = std::move(maxWidth);
    needs.percent = std::move(percent);
    return needs;
}

struct ShareCase {
    const char* name;
    ColumnNeeds needs;
    int working;
    bool tableHasWidth;
    std::vector<int> widths;
};
void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }

class TableShareWidths : public ::testing::TestWithParam<ShareCase> {};

TEST_P(TableShareWidths, GivesTheWidths) {
    const ShareCase& c = GetParam();
    const std::vector<int> widths = ShareWidths(c.needs, c.working, c.tableHasWidth);
    EXPECT_EQ(widths, c.widths);
    for (std::size_t i = 0; i < widths.size(); ++i) EXPECT_GE(widths[i], c.needs.minWidth[i]) << "column " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TableShareWidths,
    ::testing::Values(
        ShareCase{"MinimumsWhenEvenTheyDoNotFit", Needs({60, 50}, {90, 80}, {0, 0}), 100, false, {60, 50}},
        ShareCase{"MaximumsWhenEverythingFits", Needs({10, 20}, {30, 40}, {0, 0}), 400, false, {30, 40}},
        // 60 pixels of room over 60 of (maximum - minimum): all of it.
        ShareCase{"RoomSharedByMaximumLessMinimum", Needs({10, 10}, {50, 30}, {0, 0}), 50, false, {30, 20}},
        // Natural width max(100 * 1000 / 250, 100 * 1000 / 750) = 400.
        ShareCase{"QuarterAndThreeQuartersAtTheirNaturalWidth", Needs({12, 12}, {100, 100}, {250, 750}), 600, false,
                  {100, 300}},
        ShareCase{"QuarterAndThreeQuartersOfATableWidth", Needs({12, 12}, {20, 20}, {250, 750}), 398, true, {100, 298}},
        // The 75% column would fall below its minimum of 350: it is held there.
        ShareCase{"TableWidthNeverCutsAMinimum", Needs({12, 350}, {20, 400}, {250, 750}), 398, true, {48, 350}},
        // Natural width max(40 * 1000 / 200, 160 * 1000 / 800) = 200: 20% of
        // it, the others share the rest by maximum.
        ShareCase{"PercentColumnBesideOthers", Needs({10, 10, 10}, {40, 60, 100}, {200, 0, 0}), 1000, false,
                  {40, 60, 100}},
        // Too narrow for the natural width (500): the 50% column is held at
        // half of 300, the other shares the rest between its min and max.
        ShareCase{"PercentsHeldWhenTooNarrow", Needs({20, 20}, {200, 250}, {500, 0}), 300, false, {150, 150}},
        ShareCase{"PercentDroppedWhenItWouldCutTheMinimum", Needs({200, 20}, {200, 250}, {100, 0}), 300, false,
                  {200, 100}},
        // Without percentages a table WIDTH spreads its room by (max - min),
        // equally when those are all 0.
        ShareCase{"TableWidthEqualPartsForSingleWords", Needs({30, 30, 30}, {30, 30, 30}, {0, 0, 0}), 300, true,
                  {100, 100, 100}},
        ShareCase{"NoColumns", Needs({}, {}, {}), 300, true, {}}),
    [](const ::testing::TestParamInfo<ShareCase>& tested) { return std::string(tested.param.name); });

struct MeasureCase {
    const char* name;
    std::vector<CellNeed> cells;
    std::size_t columns;
    MeasureMode mode;
    std::vector<int> minWidth;
    std::vector<int> maxWidth;
    std::vector<int> percent;
};
void PrintTo(const MeasureCase& c, std::ostream* os) { *os << c.name; }

class TableMeasureColumns : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(TableMeasureColumns, GivesTheColumnNeeds) {
    const MeasureCase& c = GetParam();
    const ColumnNeeds needs = MeasureColumns(c.cells, c.columns, c.mode);
    EXPECT_EQ(needs.minWidth, c.minWidth);
    EXPECT_EQ(needs.maxWidth, c.maxWidth);
    EXPECT_EQ(needs.percent, c.percent);
}

// CellNeed{column, span, min, max, percent, pixels}
INSTANTIATE_TEST_SUITE_P(
    Table, TableMeasureColumns,
    ::testing::Values(
        MeasureCase{"WidestCellOfEachColumn", {{0, 1, 10, 40}, {1, 1, 20, 30}, {0, 1, 15, 25}}, 2, {}, {15, 20}, {40, 30},
                    {0, 0}},
        // A pixel WIDTH of 200 with padding 1 and spacing 2 needs 204.
        MeasureCase{"PixelWidthRaisesTheMinimum", {{0, 1, 12, 30, 0, 200}}, 1, {false, 0, 4}, {204}, {204}, {0}},
        MeasureCase{"PixelWidthAsPercentOfTheReference", {{0, 1, 12, 30, 0, 200}}, 1, {true, 400, 4}, {12}, {30}, {500}},
        // The spanning cell's 90 over columns of 10 and 20: in proportion.
        MeasureCase{"SpanRaisesColumnsInProportion", {{0, 1, 10, 10}, {1, 1, 20, 20}, {0, 2, 90, 90}}, 2, {}, {30, 60},
                    {30, 60}, {0, 0}},
        MeasureCase{"SpanOverEmptyColumnsSharesEqually", {{0, 3, 90, 120}}, 3, {}, {30, 30, 30}, {40, 40, 40}, {0, 0, 0}},
        // A spanning 60% over columns of 10% and 20% scales them by 2.
        MeasureCase{"SpanningPercentScalesTheColumns", {{0, 1, 10, 10, 100}, {1, 1, 10, 10, 200}, {0, 2, 10, 10, 600}}, 2,
                    {true, 0, 0}, {10, 10}, {10, 10}, {200, 400}},
        // 50% over a column of 20% and one without: the other gets 30%, and
        // then its share of the cell's width by percentage.
        MeasureCase{"SpanningPercentGivesTheRestToColumnsWithout", {{0, 1, 10, 10, 200}, {0, 2, 10, 10, 500}}, 2,
                    {true, 0, 0}, {10, 6}, {10, 6}, {200, 300}},
        MeasureCase{"SpanPastTheLastColumnIsCut", {{1, 1000000, 50, 50}}, 3, {}, {0, 25, 25}, {0, 25, 25}, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<MeasureCase>& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace quillery

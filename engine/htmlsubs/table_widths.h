#pragma once
// How a table's columns get their widths, as two pure functions over
// column arrays: nothing here knows about cells' content, fonts or layout.
//
// MeasureColumns turns the cells' measured widths into each column's
// minimum, maximum and percentage (tenths of a percent, 0 for none):
//   - Cells are taken in passes by span: every single-column cell first,
//     then those spanning 2 columns, then 3, and so on.
//   - A single-column cell raises its column's minimum and maximum to its
//     own.  Measured without percentages, a pixel WIDTH w first raises the
//     cell's minimum to w + the allowance (padding and spacing) and its
//     maximum to at least that.
//   - A spanning cell whose minimum (maximum) is more than the spanned
//     columns' minimums (maximums) add up to raises them in proportion to
//     their current values, in equal shares when they are all 0.
//   - Measured with percentages against a reference width R, a cell's
//     percentage is its own, or for a pixel WIDTH w the smaller of 1000 and
//     w * 1000 / R (none when R < 1).  A single-column cell raises its
//     column's percentage to it.  A spanning cell with percentage P over
//     columns whose percentages add up to S: when every spanned column has
//     one and P > S they are scaled by P / S; otherwise the spanned columns
//     without one share P - S equally (when positive).  Its width beyond
//     the columns' then goes, when every spanned column has a percentage,
//     to each column as the larger of its value and the cell's value times
//     its percentage / max(S, P); otherwise to the columns without one, the
//     minimum in proportion to their maximums (equally when those are 0)
//     and the maximum in equal parts.
//   - Every column's maximum ends at least as large as its minimum.
//
// ShareWidths chooses the widths for a working width W:
//   - When the minimums add up to W or more, every column gets its minimum.
//   - With a table WIDTH, W is shared out: a percentage column gets the
//     larger of W * percentage / 1000 and its minimum (held at its minimum
//     it is fixed), any other column its minimum.  Room left goes to the
//     unfixed percentage columns by percentage when every column has one,
//     else to the columns without one by (maximum - minimum), equally when
//     those are all 0.  Too little room is taken from the unfixed
//     percentage columns by percentage, fixing at its minimum any column
//     that would fall below it, in at most 4 passes.  A pixel still short
//     goes to the first column; a pixel over comes from the first column
//     that can give it.
//   - Without a table WIDTH, when the percentages add up to 1..1000: the
//     natural width is the larger of the widest maximum * 1000 / percentage
//     and the other columns' maximums * 1000 / (1000 - the percentages)
//     (30000 when the percentages reach 1000 and other columns have content).
//     When W reaches it, the percentage columns get their share of it and
//     the others the rest by maximum.  Otherwise percentages that would give
//     a column less than its minimum are dropped, the rest are scaled down
//     until the columns fit and those columns are held at their share; then
//     the general rule applies.
//   - General rule: when W is below the maximums' total and the maximums
//     differ from the minimums, each column gets its minimum plus its share
//     of the room by (maximum - minimum); otherwise every column gets its
//     maximum.
// Minimums are never cut; no total is ever divided by when it is 0.
#include <cstdint>
#include <vector>

namespace quillery {

// What one cell asks of the columns it spans.
struct CellNeed {
    int column = 0;        // first spanned column
    int span = 1;          // columns spanned, at least 1
    int minWidth = 0;      // content minimum plus the allowance
    int maxWidth = 0;      // content maximum plus the allowance
    int percent = 0;       // WIDTH in tenths of a percent, 0 when none
    int pixelWidth = 0;    // WIDTH in pixels, 0 when none
};

struct ColumnNeeds {
    std::vector<int> minWidth;
    std::vector<int> maxWidth;
    std::vector<int> percent;  // tenths of a percent, 0 for none

    explicit ColumnNeeds(std::size_t columns = 0) : minWidth(columns), maxWidth(columns), percent(columns) {}
    std::size_t Count() const { return minWidth.size(); }
};

struct MeasureMode {
    bool withPercents = false;
    int reference = 0;  // R: the width percentages of pixel WIDTHs are taken against
    int allowance = 0;  // added to a pixel WIDTH: 2 * padding + spacing
};

ColumnNeeds MeasureColumns(std::vector<CellNeed> cells, std::size_t columns, const MeasureMode& mode);

std::vector<int> ShareWidths(const ColumnNeeds& needs, int working, bool tableHasWidth);

}  // namespace quillery

// Measuring and laying out a table: column widths from the cells' widths,
// row heights from the cells' content, the caption, the table's place in
// its container, and a floating table's room beside the text.
//
// Each cell's content is laid out once per layout of the table, at the top
// of the page, and then moved to where its row ends up: tables nested in
// tables cost what their content costs, whatever the depth.
#include <algorithm>
#include <numeric>

#include "engine/htmlsubs/section_list.h"
#include "engine/htmlsubs/table.h"

namespace quillery {
namespace {

constexpr int kTenthsWhole = 1000;
constexpr int kMinWorkingWidth = 20;

int Sum(const std::vector<int>& values) {
    return static_cast<int>(std::min<std::int64_t>(std::accumulate(values.begin(), values.end(), std::int64_t{0}),
                                                   IndentManager::kMaxReach));
}

}  // namespace

ColumnNeeds ThtmlTable::MeasureNeeds(platform::TextMeasurer& measurer, bool withPercents, int reference) {
    const int allowance = 2 * CellPadding + CellSpacing;
    std::vector<CellNeed> needs;
    std::size_t places = 0;
    for (const TCellList& row : Rows) places += row.Cells.size();
    needs.reserve(places);  // a long table's needs are many: grown, they would take twice the room
    ForEachCell([&](TCellObj& cell, CellPlace place) {
        CellNeed need;
        need.column = static_cast<int>(place.column);
        need.span = cell.ColSpan;
        cell.Cell->MeasureWidths(measurer, need.minWidth, need.maxWidth);
        need.minWidth += allowance;
        need.maxWidth += allowance;
        need.percent = cell.PercentWidth ? cell.SpecWidth : 0;
        need.pixelWidth = cell.PercentWidth ? 0 : cell.SpecWidth;
        needs.push_back(need);
        return true;
    });
    MeasureMode mode;
    mode.withPercents = withPercents;
    mode.reference = reference;
    mode.allowance = allowance;
    return MeasureColumns(std::move(needs), static_cast<std::size_t>(NumCols), mode);
}

void ThtmlTable::MeasureWidths(platform::TextMeasurer& measurer, int& minWidth, int& maxWidth) {
    Normalize();
    const bool withPercents = !HasAbsoluteCells || SpecWidth > 0;
    const ColumnNeeds needs = MeasureNeeds(measurer, withPercents, SpecWidth > 0 && !PercentWidth ? SpecWidth : 0);
    minWidth = Sum(needs.minWidth) + CellSpacing;
    maxWidth = Sum(needs.maxWidth) + CellSpacing;
    if (SpecWidth > 0 && !PercentWidth) {
        minWidth = std::max(minWidth, SpecWidth);
        maxWidth = std::max(maxWidth, SpecWidth);
    }
    int captionMax = 0;
    Caption.Cell->MeasureWidths(measurer, CaptionMinWidth, captionMax);
    minWidth = std::max(minWidth, CaptionMinWidth);
    maxWidth = std::max(maxWidth, CaptionMinWidth);
}

std::vector<int> ThtmlTable::ChooseWidths(platform::TextMeasurer& measurer, int working) {
    if (!HasAbsoluteCells || SpecWidth > 0) {
        return ShareWidths(MeasureNeeds(measurer, true, working), working, SpecWidth > 0);
    }
    return ShareWidths(MeasureNeeds(measurer, false, 0), working, false);
}

// Lays the cell's content out at the top of the page, with no cursor
// positions before it; returns the height its row (or rows) must give it.
int ThtmlTable::LayoutCell(platform::TextMeasurer& measurer, TCellObj& cell) {
    const int inner = std::max(0, cell.Width - 2 * CellPadding - CellSpacing);
    int maxWidth = 0;
    int cursor = 0;
    cell.ContentHeight = cell.Cell->Layout(measurer, 0, inner, maxWidth, cursor);
    return std::max(cell.ContentHeight, cell.SpecHeight - 2 * CellPadding) + 2 * CellPadding + CellSpacing;
}

void ThtmlTable::LayoutRowHeights(platform::TextMeasurer& measurer) {
    const std::size_t rowCount = Rows.size();
    std::vector<int> heights(rowCount, 0);
    std::vector<CellPlace> spanning;
    ForEachCell([&](TCellObj& cell, CellPlace place) {
        cell.Width = columnLeft_[place.column + static_cast<std::size_t>(cell.ColSpan)] - columnLeft_[place.column];
        const int need = LayoutCell(measurer, cell);
        if (cell.RowSpan <= 1) {
            heights[place.row] = std::max(heights[place.row], need);
        } else {
            spanning.push_back(place);
        }
        return true;
    });
    // Cells spanning rows, fewest rows first: what the spanned rows lack is
    // shared equally, the remainder to the last.
    const auto span = [&](const CellPlace& place) { return Rows[place.row].Cells[place.column].RowSpan; };
    std::stable_sort(spanning.begin(), spanning.end(),
                     [&](const CellPlace& a, const CellPlace& b) { return span(a) < span(b); });
    maxRowSpan_ = 1;
    for (const CellPlace& place : spanning) {
        TCellObj& cell = Rows[place.row].Cells[place.column];
        const std::size_t rows = std::min(static_cast<std::size_t>(cell.RowSpan), rowCount - place.row);
        maxRowSpan_ = std::max(maxRowSpan_, static_cast<int>(rows));
        const int need = std::max(cell.ContentHeight, cell.SpecHeight - 2 * CellPadding) + 2 * CellPadding + CellSpacing;
        std::int64_t have = 0;
        for (std::size_t r = place.row; r < place.row + rows; ++r) have += heights[r];
        if (have >= need) continue;
        const auto lack = static_cast<int>(need - have);
        const int share = lack / static_cast<int>(rows);
        for (std::size_t r = place.row; r < place.row + rows; ++r) heights[r] += share;
        heights[place.row + rows - 1] += lack - share * static_cast<int>(rows);
    }
    rowTops_.assign(rowCount + 1, 0);
    for (std::size_t r = 0; r < rowCount; ++r) {
        Rows[r].RowHeight = heights[r];
        rowTops_[r + 1] = static_cast<int>(std::min<std::int64_t>(std::int64_t{rowTops_[r]} + heights[r], IndentManager::kMaxReach));
    }
}

// Cells get their rows' heights and their vertical offsets, and their
// content moves from the top of the page to its place, cursor positions in
// document order.
void ThtmlTable::PlaceCells(int rowsTop, int& cursor) {
    const std::size_t rowCount = Rows.size();
    rowReach_.assign(rowCount, 0);
    int reach = 0;
    for (std::size_t r = 0; r < rowCount; ++r) {
        TCellList& row = Rows[r];
        row.Top = rowTops_[r];
        for (TCellObj& cell : row.Cells) {
            if (cell.IsFiller()) continue;
            const std::size_t last = std::min(r + static_cast<std::size_t>(std::max(cell.RowSpan, 1)), rowCount);
            cell.Height = rowTops_[last] - rowTops_[r];
            reach = std::max(reach, rowTops_[last]);
            const int room = cell.Height - cell.ContentHeight - CellSpacing - 2 * CellPadding;
            cell.VOffset = cell.VAlign == CellVAlign::Top ? 0 : cell.VAlign == CellVAlign::Middle ? room / 2 : room;
            cell.VOffset = std::max(cell.VOffset, 0);
            TCell& content = *cell.Cell;
            const int contentTop = rowsTop + row.Top + CellSpacing + CellPadding + cell.VOffset;
            content.MoveBy(contentTop - content.StartY, cursor - content.FirstCursor);
            cursor += content.CursorCount;
        }
        rowReach_[r] = std::max(reach, rowTops_[r + 1]);
    }
}

int ThtmlTable::Layout(platform::TextMeasurer& measurer, int y, IndentManager& indents, int& maxWidth, int& cursor) {
    TopY = y;
    FirstCursor = cursor;
    indents.SetLevel(y, Level);
    Normalize();
    const int left = indents.LeftAt(y);
    const int room = std::max(0, indents.RightAt(y) - left);
    int available = room;
    if (SpecWidth > 0) {
        available = PercentWidth ? static_cast<int>(std::int64_t{room} * SpecWidth / kTenthsWhole) : SpecWidth;
    }
    const int working = std::max(available - CellSpacing, kMinWorkingWidth);
    Widths = ChooseWidths(measurer, working);
    columnLeft_.assign(Widths.size() + 1, 0);
    for (std::size_t c = 0; c < Widths.size(); ++c) {
        columnLeft_[c + 1] = static_cast<int>(std::min<std::int64_t>(std::int64_t{columnLeft_[c]} + Widths[c], IndentManager::kMaxReach));
    }
    GridWidth = columnLeft_.back() + CellSpacing;
    int captionMax = 0;
    Caption.Cell->MeasureWidths(measurer, CaptionMinWidth, captionMax);
    TableWidth = std::max(GridWidth, CaptionMinWidth);

    LayoutRowHeights(measurer);
    RowsHeight = rowTops_.back() + CellSpacing;

    int height = 0;
    int captionWidth = 0;
    if (CaptionOnTop) height = CaptionHeight = Caption.Cell->Layout(measurer, y, TableWidth, captionWidth, cursor);
    PlaceCells(y + height, cursor);
    height += RowsHeight;
    if (!CaptionOnTop) {
        CaptionHeight = Caption.Cell->Layout(measurer, y + height, TableWidth, captionWidth, cursor);
        height += CaptionHeight;
    }
    CursorCount = cursor - FirstCursor;

    if (Floating) {
        Indent = indents.AddFloatBox(y, Justify == Justification::Left, TableWidth, HSpace + 1, height);
    } else {
        const int spare = std::max(0, room - TableWidth);
        Indent = left - indents.LeftEdge + (Justify == Justification::Center ? spare / 2 : Justify == Justification::Right ? spare : 0);
    }
    GridX = (TableWidth - GridWidth) / 2 + Indent;
    maxWidth = Indent + TableWidth;
    PaintHeight = height;
    FlowHeight = Floating ? 0 : height;
    return FlowHeight;
}

}  // namespace quillery

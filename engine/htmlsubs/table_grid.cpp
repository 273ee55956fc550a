// Making a table's grid regular before it is measured: backgrounds passed
// down, spans spread over filler cells, spans cut to what the grid holds.
#include <algorithm>

#include "engine/htmlsubs/section_list.h"
#include "engine/htmlsubs/table.h"
#include "shared/errors.h"

namespace quillery {
namespace {

// Places the cells of one row at their grid columns, row by row: a column
// still covered by a cell from a row above holds a filler.
class GridBuilder {
public:
    GridBuilder(std::size_t rowCount, std::int64_t fillers)
        : rowCount_(static_cast<std::int64_t>(rowCount)), fillersLeft_(fillers) {}

    void PlaceRow(std::size_t row, std::vector<TCellObj>& cells) {
        std::vector<TCellObj> source = std::move(cells);
        cells.clear();
        cells.reserve(source.size());
        std::size_t column = 0;
        for (std::size_t i = 0; i < source.size(); ++i) {
            TCellObj& cell = source[i];
            column = SkipCovered(cells, column);
            if (column >= static_cast<std::size_t>(ThtmlTable::kMaxColumns)) throw TooManyColumns();
            Fit(cell, row, column, source.size() - i - 1);
            const int colSpan = cell.ColSpan;
            const int rowSpan = cell.RowSpan;
            if (covered_.size() < column + static_cast<std::size_t>(colSpan)) covered_.resize(column + static_cast<std::size_t>(colSpan), 0);
            std::fill_n(covered_.begin() + static_cast<std::ptrdiff_t>(column), colSpan, rowSpan - 1);
            cells.push_back(std::move(cell));
            for (int k = 1; k < colSpan; ++k) cells.push_back(TCellObj::Filler(rowSpan));
            column += static_cast<std::size_t>(colSpan);
        }
        // Columns further right still covered from above: empty places up to
        // them hold fillers too, which count against the budget.
        while (column < covered_.size()) {
            const auto next = std::find_if(covered_.begin() + static_cast<std::ptrdiff_t>(column), covered_.end(),
                                           [](int rows) { return rows > 0; });
            if (next == covered_.end()) break;
            const auto target = static_cast<std::size_t>(next - covered_.begin());
            if (static_cast<std::int64_t>(target - column) > fillersLeft_) {
                std::fill(covered_.begin(), covered_.end(), 0);  // out of budget: spans end here
                break;
            }
            fillersLeft_ -= static_cast<std::int64_t>(target - column);
            for (; column < target; ++column) cells.push_back(TCellObj::Filler(0));
            column = SkipCovered(cells, column);
        }
    }

    static EProcessError TooManyColumns() { return EProcessError("Table has too many Columns"); }

private:
    std::size_t SkipCovered(std::vector<TCellObj>& cells, std::size_t column) {
        while (column < covered_.size() && covered_[column] > 0) {
            --covered_[column];
            cells.push_back(TCellObj::Filler(0));
            ++column;
        }
        return column;
    }

    // Cuts the cell's spans to the columns left before the bound (keeping
    // one for each cell after it in the row), the rows left below it, and
    // the filler budget.
    void Fit(TCellObj& cell, std::size_t row, std::size_t column, std::size_t cellsAfter) {
        const std::int64_t columnsLeft = std::max<std::int64_t>(
            1, ThtmlTable::kMaxColumns - static_cast<std::int64_t>(column) - static_cast<std::int64_t>(cellsAfter));
        std::int64_t colSpan = std::clamp<std::int64_t>(cell.ColSpan, 1, columnsLeft);
        std::int64_t rowSpan = std::clamp<std::int64_t>(cell.RowSpan, 1, rowCount_ - static_cast<std::int64_t>(row));
        if (colSpan * rowSpan - 1 > fillersLeft_) {
            rowSpan = std::max<std::int64_t>(1, (fillersLeft_ + 1) / colSpan);
            if (colSpan * rowSpan - 1 > fillersLeft_) colSpan = std::max<std::int64_t>(1, fillersLeft_ + 1);
        }
        fillersLeft_ -= colSpan * rowSpan - 1;
        cell.ColSpan = static_cast<int>(colSpan);
        cell.RowSpan = static_cast<int>(rowSpan);
    }

    std::int64_t rowCount_;
    std::int64_t fillersLeft_;
    std::vector<int> covered_;  // per column: rows below the current one a cell still covers
};

}  // namespace

void ThtmlTable::Normalize() {
    if (Initialized) return;
    if (TooManyColumns) throw GridBuilder::TooManyColumns();
    InheritBackgrounds();
    // Fillers in proportion to what the page wrote: a few tags cannot ask
    // for a grid of millions of places.
    std::int64_t written = static_cast<std::int64_t>(Rows.size());
    for (const TCellList& row : Rows) written += static_cast<std::int64_t>(row.Cells.size());
    GridBuilder grid(Rows.size(), std::min(kMaxFillers, kFillersPerCell * written));
    std::size_t columns = 0;
    for (std::size_t r = 0; r < Rows.size(); ++r) {
        grid.PlaceRow(r, Rows[r].Cells);
        columns = std::max(columns, Rows[r].Cells.size());
    }
    if (columns > static_cast<std::size_t>(kMaxColumns)) throw GridBuilder::TooManyColumns();
    NumCols = static_cast<int>(columns);
    HasAbsoluteCells = !ForEachCell([](TCellObj& cell, CellPlace) { return cell.PercentWidth || cell.SpecWidth <= 0; });
    Initialized = true;
}

// Unless printing, a table without a background takes its container's; a
// row's background goes to its cells without one, then the table's to the
// cells still without.
void ThtmlTable::InheritBackgrounds() {
    if (!HasBackground && OuterCell != nullptr && OuterCell->HasBackground && !ParentList->Printing) {
        HasBackground = true;
        BackgroundColor = OuterCell->BackgroundColor;
    }
    for (TCellList& row : Rows) {
        for (TCellObj& cell : row.Cells) {
            if (cell.IsFiller() || cell.Cell->HasBackground) continue;
            if (row.HasBackground) {
                cell.Cell->HasBackground = true;
                cell.Cell->BackgroundColor = row.BackgroundColor;
            } else if (HasBackground) {
                cell.Cell->HasBackground = true;
                cell.Cell->BackgroundColor = BackgroundColor;
            }
        }
    }
}

}  // namespace quillery

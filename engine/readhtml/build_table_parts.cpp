/*
 * Builds a ThtmlTable from ParseTable's calls, keeping the open row in row_ and the open cell in
 * cell_ until each is added. StartCell makes a new cell object each time, and CloseCell moves it
 * into the row only if it was kept and is still current. AddTo moves the table out, so table_ is
 * then empty and a second AddTo does nothing.
 */
#include "engine/readhtml/build_table_parts.h"

#include "engine/htmlsubs/section_list.h"

namespace quillery {

TableAssembly::TableAssembly(TSectionList& root, const TAttributeList& attributes, Justification justify,
                             TCell* outer, int level)
    : root_(root), table_(std::make_unique<ThtmlTable>(root, attributes, justify, outer, level)) {}

void TableAssembly::StartRow(const TAttributeList& attributes) {
    row_ = TCellList();
    rowCells_ = 0;
    row_.SetRowAttributes(attributes);
}

void TableAssembly::AddRow() {
    table_->Rows.push_back(std::move(row_));
    row_ = TCellList();
    rowCells_ = 0;
}

TCell* TableAssembly::StartCell(const TAttributeList& attributes, CellVAlign valign) {
    cell_.emplace(root_, attributes, valign);
    // Once a row has kept kMaxColumns cells, the next cell is still made, but it is marked as not
    // kept, so CloseCell drops it.
    keepCell_ = rowCells_ < ThtmlTable::kMaxColumns;
    if (keepCell_) {
        ++rowCells_;
    } else {
        table_->TooManyColumns = true;
    }
    return cell_->Cell.get();
}

void TableAssembly::CloseCell(bool stillCurrent) {
    if (cell_ && stillCurrent && keepCell_) row_.Cells.push_back(std::move(*cell_));
    cell_.reset();
}

TCell* TableAssembly::StartCaption(bool below) {
    table_->CaptionOnTop = !below;
    return table_->Caption.Cell.get();
}

void TableAssembly::AddTo(TCell& outer) {
    if (!table_) return;
    // The table is complete: give back the room the rows' growth left over.
    table_->Rows.shrink_to_fit();
    outer.AddSection(std::move(table_));
}

}  // namespace quillery

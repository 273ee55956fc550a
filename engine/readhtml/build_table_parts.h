#pragma once
// TableAssembly: the table being read, put together from its tags.
//
// ParseTable makes one per TABLE and tells it about rows, cells and
// captions: a row starts and is added, a cell starts (its container becomes
// the builder's CurrentCell) and closes, a caption starts.  When the TABLE
// ends, the table joins the container it stands in.
//
// A row holds at most ThtmlTable::kMaxColumns cells (their spans are cut
// to the grid when the table is laid out).  Cells
// past that are still read (their tags and text must be consumed) but each
// into a container of its own that is dropped when the cell closes, so a
// row of a million cells takes no more memory than a row of a thousand;
// the table is marked, and its layout refuses it.
#include <memory>
#include <optional>

#include "engine/htmlsubs/table.h"

namespace quillery {

class TableAssembly {
public:
    // From the TABLE tag's attributes; `justify` and `level` are the
    // alignment and list level the table stands at, `outer` its container.
    TableAssembly(TSectionList& root, const TAttributeList& attributes, Justification justify, TCell* outer, int level);
    TableAssembly(const TableAssembly&) = delete;
    TableAssembly& operator=(const TableAssembly&) = delete;

    // A new row with its TR attributes.
    void StartRow(const TAttributeList& attributes);
    // The open row joins the table.
    void AddRow();
    // A new cell of the open row; returns the container for its content.
    TCell* StartCell(const TAttributeList& attributes, CellVAlign valign);
    // The open cell ends: it joins the row when `stillCurrent` (its
    // container is still the builder's CurrentCell), else it is dropped.
    void CloseCell(bool stillCurrent);
    // The caption, above the table or below it; returns its container.
    TCell* StartCaption(bool below);

    // The finished table joins `outer`.
    void AddTo(TCell& outer);

private:
    TSectionList& root_;
    std::unique_ptr<ThtmlTable> table_;
    TCellList row_;
    int rowCells_ = 0;  // cells the open row has kept
    std::optional<TCellObj> cell_;
    bool keepCell_ = false;
};

}  // namespace quillery

#pragma once
// TFlatTable: where the builder puts a table's content while the engine has
// no table section yet.
//
// ParseTable makes one per TABLE and tells it about rows, cells and
// captions exactly as it will tell the table section: a row starts and is
// added, a cell starts (its container becomes the builder's CurrentCell)
// and closes, a caption starts.  This stand-in keeps the sections of every
// cell in one container and of each caption in its own; when the table
// ends they join the outer container as ordinary sections where the table
// would stand: the top caption, the cells in source order, the bottom
// caption.  Nothing a page says is lost, and text written between cells
// still comes before the table's content.
//
// The table work replaces this class (and this header) with the table
// section and its cell objects; ParseTable keeps its calls.
#include <cstdint>
#include <optional>

#include "engine/htmlsubs/cell.h"
#include "engine/htmlsubs/section.h"
#include "engine/htmlun2/attributes.h"

namespace quillery {

// A cell's or row's vertical alignment (TOP and BASELINE both give Top).
enum class CellVAlign : std::uint8_t { Top, Middle, Bottom };

class TFlatTable {
public:
    // From the TABLE tag's attributes; `justify` and `level` are the
    // alignment and list level the table stands at.
    TFlatTable(TSectionList& root, const TAttributeList& attributes, Justification justify, int level);
    TFlatTable(const TFlatTable&) = delete;
    TFlatTable& operator=(const TFlatTable&) = delete;

    // A new row with its defaults for the cells and its TR attributes.
    void StartRow(std::optional<Justification> align, CellVAlign valign, const TAttributeList& attributes);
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
    TCell topCaption_;
    TCell cells_;
    TCell bottomCaption_;
};

}  // namespace quillery

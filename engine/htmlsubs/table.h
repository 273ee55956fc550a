#pragma once
// ThtmlTable: the section of a TABLE.  A grid of rows (TCellList) of cell
// objects (TCellObj), each holding a container (TCell) with its own
// sections, and a caption container above or below the grid.
//
// Before it is first measured or laid out the grid is made regular: a cell
// spanning n columns is followed by n - 1 filler cells, a cell spanning
// rows puts a filler at its column in each row below it, and cells without
// a background take their row's, then the table's (table_grid.cpp).  Column
// widths come from the cells' minimum and maximum widths, percentages and
// pixel widths (table_widths.h); rows get the height of their tallest cell,
// cells spanning rows share what they need more over those rows
// (table_layout.cpp).  Painting (table_paint.cpp) and the hit tests,
// search, copy and caret questions (table_hits.cpp) pass through to the
// cell under the point, with coordinates inside its content.
//
// The grid holds at most kMaxColumns columns; a wider table is refused by
// its layout with EProcessError ("Table has too many Columns"), and the
// container holding it drops it alone.  Spans are cut to what the grid can
// hold: a COLSPAN to the columns left before the bound less one for each
// cell after it in its row, a ROWSPAN to the rows that follow, and both so
// that one table makes no more filler cells than kFillersPerCell for each
// cell and row it was written with, and never more than kMaxFillers (48
// bytes each): a grid's places cost about what the page's own tags do.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/htmlsubs/cell.h"
#include "engine/htmlsubs/section.h"
#include "engine/htmlsubs/table_widths.h"
#include "engine/htmlun2/attributes.h"

namespace quillery {

// A cell's or row's vertical alignment (TOP and BASELINE both give Top).
enum class CellVAlign : std::uint8_t { Top, Middle, Bottom };

class TCellObj {
public:
    // A cell from its TD or TH attributes.
    TCellObj(TSectionList& root, const TAttributeList& attributes, CellVAlign valign);
    // A filler: it holds a place of the grid covered by a spanning cell.
    static TCellObj Filler(int rowSpan);
    // The print copy of `source`: content cloned, no background.
    TCellObj(TSectionList& root, const TCellObj& source);
    TCellObj(TCellObj&&) noexcept = default;
    TCellObj& operator=(TCellObj&&) noexcept = default;

    // A long table has tens of thousands of cells: the fields are ordered
    // so that they pack without gaps, and the sizes the page gives, at most
    // kMaxAttributePixels, take 16 bits.
    std::unique_ptr<TCell> Cell;  // null for a filler
    int ColSpan = 1;             // 0 for a filler
    int RowSpan = 1;             // 0 for a filler below a row-spanning cell
    int Width = 0;               // the spanned columns' widths, set by layout
    int Height = 0;              // the spanned rows' heights, set by layout
    int ContentHeight = 0;
    int VOffset = 0;
    std::int16_t SpecWidth = 0;  // pixels, or tenths of a percent when PercentWidth
    std::int16_t SpecHeight = 0;
    CellVAlign VAlign = CellVAlign::Middle;
    bool PercentWidth = false;

    bool IsFiller() const { return ColSpan == 0; }

private:
    TCellObj() = default;
};

// A row of the grid.
class TCellList {
public:
    TCellList() = default;
    TCellList(TSectionList& root, const TCellList& source);
    TCellList(TCellList&&) noexcept = default;
    TCellList& operator=(TCellList&&) noexcept = default;

    std::vector<TCellObj> Cells;
    int RowHeight = 0;
    int Top = 0;  // relative to the top of the grid, set by layout
    bool HasBackground = false;
    platform::Color BackgroundColor = 0;

    // TR attributes: only BGCOLOR counts.
    void SetRowAttributes(const TAttributeList& attributes);
};

class ThtmlTable : public TSectionBase {
public:
    static constexpr int kMaxColumns = 1000;
    static constexpr std::int64_t kMaxFillers = 1000000;
    static constexpr std::int64_t kFillersPerCell = 8;  // per cell and row the page wrote
    static constexpr int kMaxCellPadding = 50;
    static constexpr int kMaxCellSpacing = 40;
    static constexpr int kMaxHSpace = 20;

    // `outer` is the container the table stands in (its background is the
    // table's when the table has none); `level` the list level there.
    ThtmlTable(TSectionList& root, const TAttributeList& attributes, Justification justify, TCell* outer, int level);

    std::vector<TCellList> Rows;
    TCellObj Caption;
    bool Initialized = false;
    bool Border = false;
    bool CaptionOnTop = true;
    Justification Justify;
    bool Floating = false;
    int NumCols = 0;
    int SpecWidth = 0;
    bool PercentWidth = false;
    bool HasAbsoluteCells = false;
    int CellPadding = 1;
    int CellSpacing = 2;
    std::vector<int> Widths;   // each column's, spacing to its left included
    std::vector<int> Percents;
    int HSpace = 5;
    int Level;
    int GridWidth = 0;
    int TableWidth = 0;
    int CaptionMinWidth = 0;
    int CaptionHeight = 0;
    int RowsHeight = 0;
    int Indent = 0;  // x of the table from the container's left
    int GridX = 0;   // x of the grid from the container's left
    int PaintX = 0;
    int PaintY = 0;
    bool HasBackground = false;
    platform::Color BackgroundColor = 0;
    bool HasBorderColor = false;
    platform::Color BorderColor = 0;
    TCell* OuterCell;
    // A row grew past kMaxColumns while it was read: the rest of its cells
    // were not kept, and layout refuses the table.
    bool TooManyColumns = false;

    // Makes the grid regular (once).  Throws EProcessError when it is too wide.
    void Normalize();

    std::unique_ptr<TSectionBase> Clone(TSectionList& root) const override;
    void CopySelection(SelTextCount& buffer) override;
    int Layout(platform::TextMeasurer& measurer, int y, IndentManager& indents, int& maxWidth, int& cursor) override;
    int Paint(platform::Canvas& canvas, const platform::Rect& clip, IndentManager& indents, int x, int y) override;
    bool UrlAt(platform::TextMeasurer& measurer, int x, int y, TFormControlObj*& control,
               std::unique_ptr<TUrlTarget>& url) override;
    bool ObjectAt(int x, int y, TImageObj*& object, int& insideX, int& insideY) override;
    int CursorAt(platform::TextMeasurer& measurer, int x, int y, CaretPlace& caret) override;
    int FindText(int start, std::u32string_view text, bool matchCase) override;
    bool CursorToXY(platform::TextMeasurer& measurer, int cursor, int& x, int& y) override;
    bool CharAt(int cursor, char32_t& ch, CursorObject& object) override;
    void RefreshFonts() override;
    void MeasureWidths(platform::TextMeasurer& measurer, int& minWidth, int& maxWidth) override;
    void MoveBy(int dy, int dcursor) override;
    void SettleMoves() override;

    // Left of column c's spacing, from the grid's left (set by layout).
    int ColumnLeft(std::size_t column) const { return column < columnLeft_.size() ? columnLeft_[column] : 0; }

private:
    struct CellPlace {
        std::size_t row = 0;
        std::size_t column = 0;
    };
    // Every real cell of the grid in document order, or only some of them.
    template <typename Visit>
    bool ForEachCell(Visit&& visit);

    void InheritBackgrounds();

    ColumnNeeds MeasureNeeds(platform::TextMeasurer& measurer, bool withPercents, int reference);
    std::vector<int> ChooseWidths(platform::TextMeasurer& measurer, int working);
    int LayoutCell(platform::TextMeasurer& measurer, TCellObj& cell);
    void LayoutRowHeights(platform::TextMeasurer& measurer);
    void PlaceCells(int rowsTop, int& cursor);

    // Whether, printing, something from `top` for `height` pixels that is
    // not the first thing on its page would be cut by the page's bottom;
    // if so the page ends above it.
    bool MovesToNextPage(int top, int height, int minTop) const;
    void PaintBorderColor(platform::Canvas& canvas, std::size_t first, std::size_t last, int gridLeft, int rowsTop);
    platform::Rect CellRect(const TCellObj& cell, CellPlace place, int gridLeft, int rowsTop) const;
    void PaintCell(platform::Canvas& canvas, const platform::Rect& clip, int clipWidth, TCellObj& cell,
                   CellPlace place, int gridLeft, int rowsTop);

    // The containers in document order (top caption, cells, bottom caption)
    // with each one's content left from the table container's left.
    template <typename Visit>
    bool ForEachContainer(Visit&& visit);
    // The container holding the point (x absolute, y from the table's top),
    // and y from that container's top.
    TCell* ContainerAt(int x, int y, int& insideY);
    int RowsTop() const { return CaptionOnTop ? CaptionHeight : 0; }
    // The grid's places are known: the table has been laid out as it is.
    bool LaidOut() const { return rowTops_.size() == Rows.size() + 1 && columnLeft_.size() == Widths.size() + 1; }
    int ContentLeft(std::size_t column) const { return GridX + columnLeft_[column] + CellSpacing + CellPadding; }

    std::vector<int> columnLeft_;  // one more than columns: the last is the grid's width less its right spacing
    std::vector<int> rowTops_;     // one more than rows
    std::vector<int> rowReach_;    // the lowest bottom of the cells starting in each row or above
    int maxRowSpan_ = 1;
};

// Calls visit(cell, place) for every real cell, row by row; stops when it
// returns false, and then returns false itself.
template <typename Visit>
bool ThtmlTable::ForEachContainer(Visit&& visit) {
    if (CaptionOnTop && !visit(*Caption.Cell, Indent)) return false;
    const bool rows = ForEachCell([&](TCellObj& cell, CellPlace place) { return visit(*cell.Cell, ContentLeft(place.column)); });
    if (!rows) return false;
    return CaptionOnTop || visit(*Caption.Cell, Indent);
}

template <typename Visit>
bool ThtmlTable::ForEachCell(Visit&& visit) {
    for (std::size_t r = 0; r < Rows.size(); ++r) {
        std::vector<TCellObj>& cells = Rows[r].Cells;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (cells[c].IsFiller()) continue;
            if (!visit(cells[c], CellPlace{r, c})) return false;
        }
    }
    return true;
}

}  // namespace quillery

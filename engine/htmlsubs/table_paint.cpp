// Painting a table: the caption, the rows that meet the clip rectangle
// (cell backgrounds, content, sunken cell frames), the border colour in the
// spacing and the raised frame around the grid.  On paper a table that
// would be cut near the bottom of a page, or a row of it, starts the next
// page instead.
#include <algorithm>

#include "engine/htmlsubs/frame_colors.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/htmlsubs/table.h"

namespace quillery {

// Applies only when printing with a positive page height. A block is moved when it starts below
// minTop and above the page bottom, runs past that bottom, and is shorter than a page, so a block
// taller than a page is never moved. For example, with PageHeight 1000, PageBottom 2000 and minTop
// 1500, a block at 1700 with height 400 moves.
bool ThtmlTable::MovesToNextPage(int top, int height, int minTop) const {
    const TSectionList& root = *ParentList;
    if (!root.Printing || root.PageHeight <= 0) return false;
    return top > minTop && top < root.PageBottom && top + height > root.PageBottom && height < root.PageHeight;
}

// Returns the cell's box inside its spacing, in canvas coordinates, since YOffset is subtracted.
// Width and height lose one spacing because the laid-out sizes include it.
platform::Rect ThtmlTable::CellRect(const TCellObj& cell, CellPlace place, int gridLeft, int rowsTop) const {
    return platform::Rect{gridLeft + columnLeft_[place.column] + CellSpacing,
                          rowsTop + Rows[place.row].Top + CellSpacing - ParentList->YOffset,
                          cell.Width - CellSpacing, cell.Height - CellSpacing};
}

// Always returns y + FlowHeight, so a floating table, whose FlowHeight is 0, takes no room in the
// flow.
int ThtmlTable::Paint(platform::Canvas& canvas, const platform::Rect& clip, IndentManager& indents, int, int y) {
    TopY = y;
    TSectionList& root = *ParentList;
    const int pageTop = root.PageBottom - root.PageHeight;
    // Only a table starting in the lower half of the page is moved. The page is ended at the
    // table's top and nothing is painted.
    if (MovesToNextPage(y, PaintHeight, pageTop + root.PageHeight / 2)) {
        root.PageBottom = y;
        return y + FlowHeight;
    }
    const int yOffset = root.YOffset;
    if (!LaidOut() || y + PaintHeight - yOffset <= clip.y || y - yOffset >= clip.Bottom()) return y + FlowHeight;
    // Stores the left edge that ContainerAt later uses for hit testing.
    PaintX = indents.LeftEdge + Indent;
    PaintY = y;
    const int gridLeft = indents.LeftEdge + GridX;
    const int clipWidth = indents.ClipWidth;
    if (CaptionOnTop) Caption.Cell->Paint(canvas, clip, clipWidth, PaintX, y);
    const int rowsTop = y + RowsTop();

    // The rows whose cells can reach the clip rectangle.
    const int clipTop = clip.y + yOffset - rowsTop;
    // rowReach_ never decreases, so this finds the first row whose cells reach below the clip's
    // top. A row above the clip that has a cell spanning into it is still painted.
    std::size_t first = static_cast<std::size_t>(std::upper_bound(rowReach_.begin(), rowReach_.end(), clipTop) - rowReach_.begin());
    std::size_t last = first;
    while (last < Rows.size() && rowsTop + rowTops_[last] - yOffset < clip.Bottom()) {
        // With pageTop as minTop, any row starting after the page top that would be cut ends the
        // page at its own top; min keeps an earlier, smaller limit.
        if (MovesToNextPage(rowsTop + rowTops_[last], Rows[last].RowHeight, pageTop)) {
            root.PageBottom = std::min(root.PageBottom, rowsTop + rowTops_[last]);
            break;
        }
        ++last;
    }
    // Painted before the cells, so cell backgrounds and frames are drawn over it.
    if (HasBorderColor) PaintBorderColor(canvas, first, last, gridLeft, rowsTop);
    for (std::size_t r = first; r < last; ++r) {
        std::vector<TCellObj>& cells = Rows[r].Cells;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // Fillers are skipped, so a spanning cell is painted once, from the row and column
            // where it starts.
            if (!cells[c].IsFiller()) PaintCell(canvas, clip, clipWidth, cells[c], CellPlace{r, c}, gridLeft, rowsTop);
        }
    }
    if (Border) {
        const FrameColors colors = FrameColorsFor(root, canvas);
        canvas.Frame3D(platform::Rect{gridLeft, rowsTop - yOffset, GridWidth, RowsHeight}, platform::FrameStyle::Raised,
                       colors.light, colors.dark);
    }
    // A bottom caption starts right under the rows' painted height.
    if (!CaptionOnTop) Caption.Cell->Paint(canvas, clip, clipWidth, PaintX, rowsTop + RowsHeight);
    return y + FlowHeight;
}

// The spacing around every cell of the rows, in the border colour.
void ThtmlTable::PaintBorderColor(platform::Canvas& canvas, std::size_t first, std::size_t last, int gridLeft,
                                  int rowsTop) {
    // Around each cell, the top and bottom strips are 2s wider than the cell so they also fill the
    // corners. Strips shared by neighbouring cells are painted twice.
    const int s = CellSpacing;
    for (std::size_t r = first; r < last; ++r) {
        std::vector<TCellObj>& cells = Rows[r].Cells;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (cells[c].IsFiller()) continue;
            const platform::Rect cell = CellRect(cells[c], CellPlace{r, c}, gridLeft, rowsTop);
            canvas.FillRect(platform::Rect{cell.x - s, cell.y - s, cell.width + 2 * s, s}, BorderColor);
            canvas.FillRect(platform::Rect{cell.x - s, cell.Bottom(), cell.width + 2 * s, s}, BorderColor);
            canvas.FillRect(platform::Rect{cell.x - s, cell.y, s, cell.height}, BorderColor);
            canvas.FillRect(platform::Rect{cell.x + cell.width, cell.y, s, cell.height}, BorderColor);
        }
    }
}

void ThtmlTable::PaintCell(platform::Canvas& canvas, const platform::Rect& clip, int clipWidth, TCellObj& cell,
                           CellPlace place, int gridLeft, int rowsTop) {
    const TSectionList& root = *ParentList;
    const platform::Rect rect = CellRect(cell, place, gridLeft, rowsTop);
    // Skips cells lying wholly above or below the clip, comparing in canvas coordinates.
    if (rect.y >= clip.Bottom() || rect.Bottom() <= clip.y) return;
    // Backgrounds are left out when printing.
    if (cell.Cell->HasBackground && !root.Printing) canvas.FillRect(rect, cell.Cell->BackgroundColor);
    // Passed in document coordinates, the same position PlaceCells moved the content to.
    const int contentTop = rowsTop + Rows[place.row].Top + CellSpacing + CellPadding + cell.VOffset;
    cell.Cell->Paint(canvas, clip, clipWidth, rect.x + CellPadding, contentTop);
    if (Border) {
        const FrameColors colors = FrameColorsFor(root, canvas);
        // The sunken frame lies one pixel outside the cell's box on every side.
        canvas.Frame3D(platform::Rect{rect.x - 1, rect.y - 1, rect.width + 2, rect.height + 2},
                       platform::FrameStyle::Sunken, colors.light, colors.dark);
    }
}

}  // namespace quillery

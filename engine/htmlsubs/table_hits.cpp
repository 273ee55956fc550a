// A table's answers to the questions about a point or a cursor position:
// each is passed to the caption or the cell that holds it, with y taken
// inside that container.  Search, copy and the cursor's place go through
// the containers in document order.
#include <algorithm>

#include "engine/htmlsubs/section_list.h"
#include "engine/htmlsubs/table.h"

namespace quillery {
namespace {

// The range is half-open: with FirstCursor 10 and CursorCount 5 the cell holds cursors 10 to 14,
// and a cell with CursorCount 0 holds none.
bool Holds(const TCell& cell, int cursor) {
    return cursor >= cell.FirstCursor && cursor < cell.FirstCursor + cell.CursorCount;
}

}  // namespace

// Tests the top caption first, then the rows, then a bottom caption below the rows; insideY is set
// only when a container is returned.
TCell* ThtmlTable::ContainerAt(int x, int y, int& insideY) {
    if (y < 0) return nullptr;
    if (CaptionOnTop && y < CaptionHeight) {
        insideY = y;
        return Caption.Cell.get();
    }
    const int rowsY = y - RowsTop();
    // Points below the rows are measured from the rows' bottom and can only fall in a caption
    // placed under the grid.
    if (rowsY >= RowsHeight) {
        insideY = rowsY - RowsHeight;
        return !CaptionOnTop && insideY < CaptionHeight ? Caption.Cell.get() : nullptr;
    }
    // Without layout there are no row tops or column edges to search, and fewer than two column
    // edges means no column exists.
    if (Rows.empty() || !LaidOut() || columnLeft_.size() < 2) return nullptr;
    // Finds the last row whose top is at or above rowsY. With rowTops_ {0,20,50,80} and rowsY 35,
    // upper_bound over {0,20,50} gives index 2, so the row is 1. The clamp keeps the result within
    // the rows.
    const auto row = static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(std::upper_bound(rowTops_.begin(), rowTops_.end() - 1, rowsY) - rowTops_.begin() - 1,
                                   0, static_cast<std::ptrdiff_t>(Rows.size()) - 1));
    // PaintX minus Indent is the left edge recorded by Paint, so hit testing uses the grid's place
    // from the last paint.
    const int gridX = x - (PaintX - Indent + GridX);
    // The column is not clamped: a point left of the first column gives -1, and one right of the
    // grid maps to the last column.
    const std::ptrdiff_t column = std::upper_bound(columnLeft_.begin(), columnLeft_.end() - 1, gridX) - columnLeft_.begin() - 1;
    if (column < 0) return nullptr;
    // Fillers lead to the cell that covers their place: up for a place
    // covered from a row above, left for one covered from a column before.
    std::size_t r = row;
    auto c = static_cast<std::size_t>(column);
    while (true) {
        if (c >= Rows[r].Cells.size()) return nullptr;
        const TCellObj& slot = Rows[r].Cells[c];
        if (!slot.IsFiller()) break;
        // Fillers for a span's extra columns carry the span's row count (at least 1), while
        // fillers for places covered from above carry 0. That value picks which way the walk goes.
        if (slot.RowSpan > 0) {
            if (c == 0) return nullptr;
            --c;
        } else {
            if (r == 0) return nullptr;
            --r;
        }
    }
    TCellObj& owner = Rows[r].Cells[c];
    // The walk can end on a cell whose cut-down spans do not reach the place that was hit, so that
    // place has no container.
    if (r + static_cast<std::size_t>(owner.RowSpan) <= row || c + static_cast<std::size_t>(owner.ColSpan) <= static_cast<std::size_t>(column)) {
        return nullptr;
    }
    // Subtracts the same spacing, padding and vertical offset that placed the content, so insideY
    // is relative to the content's top.
    insideY = rowsY - Rows[r].Top - CellSpacing - CellPadding - owner.VOffset;
    return owner.Cell.get();
}

bool ThtmlTable::UrlAt(platform::TextMeasurer& measurer, int x, int y, TFormControlObj*& control,
                       std::unique_ptr<TUrlTarget>& url) {
    int insideY = 0;
    TCell* cell = ContainerAt(x, y, insideY);
    // Only y is converted; x goes to the container unchanged.
    return cell != nullptr && cell->UrlAt(measurer, x, insideY, control, url);
}

bool ThtmlTable::ObjectAt(int x, int y, TImageObj*& object, int& insideX, int& insideY) {
    int cellY = 0;
    TCell* cell = ContainerAt(x, y, cellY);
    return cell != nullptr && cell->ObjectAt(x, cellY, object, insideX, insideY);
}

int ThtmlTable::CursorAt(platform::TextMeasurer& measurer, int x, int y, CaretPlace& caret) {
    int insideY = 0;
    TCell* cell = ContainerAt(x, y, insideY);
    if (cell == nullptr) return -1;
    const int cursor = cell->CursorAt(measurer, x, insideY, caret);
    // Records the container in the caret when the container did not set one itself.
    if (cursor >= 0 && caret.cell == nullptr) caret.cell = cell;
    return cursor;
}

// A start before the table is allowed; only a start past its last cursor ends the search at once.
int ThtmlTable::FindText(int start, std::u32string_view text, bool matchCase) {
    if (start >= FirstCursor + CursorCount) return -1;
    int found = -1;
    ForEachContainer([&](TCell& cell, int) {
        if (cell.FirstCursor + cell.CursorCount <= start) return true;
        // The first container that finds the text ends the walk, because the callback returns
        // false once found is 0 or more.
        found = cell.FindText(start, text, matchCase);
        return found < 0;
    });
    return found;
}

bool ThtmlTable::CursorToXY(platform::TextMeasurer& measurer, int cursor, int& x, int& y) {
    if (cursor < FirstCursor || cursor >= FirstCursor + CursorCount) return false;
    bool placed = false;
    ForEachContainer([&](TCell& cell, int left) {
        if (!Holds(cell, cursor)) return true;
        placed = cell.CursorToXY(measurer, cursor, x, y);
        // Adds the left offset that the walk passes for the container. y is left as the container
        // gives it.
        if (placed) x += left;
        return false;
    });
    return placed;
}

bool ThtmlTable::CharAt(int cursor, char32_t& ch, CursorObject& object) {
    if (cursor < FirstCursor || cursor >= FirstCursor + CursorCount) return false;
    bool found = false;
    ForEachContainer([&](TCell& cell, int) {
        if (!Holds(cell, cursor)) return true;
        found = cell.CharAt(cursor, ch, object);
        return false;
    });
    return found;
}

void ThtmlTable::CopySelection(SelTextCount& buffer) {
    const int selStart = ParentList->SelStart;
    const int selEnd = ParentList->SelEnd;
    ForEachContainer([&](TCell& cell, int) {
        // Stops at the first container that has content and starts at or after selEnd; empty
        // containers never stop the walk. With selStart 30 and selEnd 40, a cell holding 25–34 is
        // copied and a cell starting at 40 ends the walk.
        if (cell.FirstCursor >= selEnd && cell.CursorCount > 0) return false;
        if (cell.FirstCursor + cell.CursorCount > selStart) cell.CopySelection(buffer);
        return true;
    });
}

}  // namespace quillery

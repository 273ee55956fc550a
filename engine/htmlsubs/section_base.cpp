/*
 * Default behaviour for a section with no text of its own. A clone copies only FlowHeight. Layout
 * records where its cursor positions start, sets PaintHeight to FlowHeight and reports the
 * container's full width. Paint records its top and steps down by FlowHeight. The hit tests and
 * search find nothing, returning false or -1.
 */
#include "engine/htmlsubs/section_base.h"

namespace quillery {

std::unique_ptr<TSectionBase> TSectionBase::Clone(TSectionList&) const {
    auto copy = std::make_unique<TSectionBase>();
    copy->CopyBaseFrom(*this);
    return copy;
}

void TSectionBase::CopySelection(SelTextCount&) {}

// CursorCount is left as it stands, so the caller's cursor is never advanced here.
int TSectionBase::Layout(platform::TextMeasurer&, int, IndentManager& indents, int& maxWidth, int& cursor) {
    FirstCursor = cursor;
    PaintHeight = FlowHeight;
    maxWidth = indents.Width;
    return FlowHeight;
}

int TSectionBase::Paint(platform::Canvas&, const platform::Rect&, IndentManager&, int, int y) {
    TopY = y;
    return y + FlowHeight;
}

bool TSectionBase::UrlAt(platform::TextMeasurer&, int, int, TFormControlObj*&, std::unique_ptr<TUrlTarget>&) {
    return false;
}

bool TSectionBase::ObjectAt(int, int, TImageObj*&, int&, int&) { return false; }

int TSectionBase::CursorAt(platform::TextMeasurer&, int, int, CaretPlace&) { return -1; }

int TSectionBase::FindText(int, std::u32string_view, bool) { return -1; }

bool TSectionBase::CursorToXY(platform::TextMeasurer&, int, int&, int&) { return false; }

bool TSectionBase::CharAt(int, char32_t&, CursorObject&) { return false; }

void TSectionBase::RefreshFonts() { UpdateMetrics(); }

void TSectionBase::UpdateMetrics() {}

// Moves are applied at once here, so SettleMoves has nothing left to hand down.
void TSectionBase::MoveBy(int dy, int dcursor) {
    TopY += dy;
    FirstCursor += dcursor;
}

void TSectionBase::SettleMoves() {}

void TSectionBase::MeasureWidths(platform::TextMeasurer&, int& minWidth, int& maxWidth) {
    minWidth = 0;
    maxWidth = 0;
}

}  // namespace quillery

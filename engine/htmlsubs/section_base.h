#pragma once
// TSectionBase: one horizontal slice of a container's flow (a paragraph, a
// spacer, a rule, a list item, a table).  Every section occupies a band of
// FlowHeight pixels, paints down to PaintHeight, and owns CursorCount
// cursor positions from FirstCursor on, so that the whole document has one
// linear cursor space for selection, caret, copy and search.
#include <memory>
#include <string_view>

#include "engine/htmlsubs/indent.h"
#include "engine/htmlun2/selection.h"
#include "engine/htmlun2/url_target.h"
#include "platform/core/canvas.h"

namespace quillery {

class TCell;
class TFormControlObj;
class TImageObj;
class TSectionList;

// What a cursor position holds besides a character: an image or a control.
struct CursorObject {
    TImageObj* image = nullptr;
    TFormControlObj* control = nullptr;
};

// A caret place found by CursorAt.
struct CaretPlace {
    int x = 0;
    int top = 0;
    int height = 0;
    TCell* cell = nullptr;  // the innermost container holding the position
    bool inText = false;    // the point lay on the text, not before or past it
};

class TSectionBase {
public:
    TSectionBase() = default;
    TSectionBase(const TSectionBase&) = delete;
    TSectionBase& operator=(const TSectionBase&) = delete;
    virtual ~TSectionBase() = default;

    TSectionList* ParentList = nullptr;
    int FlowHeight = 0;
    int PaintHeight = 0;
    int TopY = 0;
    int FirstCursor = 0;
    int CursorCount = 0;

    // Slot 0: a copy of the section for the print copy `root`.
    virtual std::unique_ptr<TSectionBase> Clone(TSectionList& root) const;
    // Slot 1: adds the selected part to the buffer.
    virtual void CopySelection(SelTextCount& buffer);
    // Slot 2: lays the section out at y; returns the flow height.
    virtual int Layout(platform::TextMeasurer& measurer, int y, IndentManager& indents, int& maxWidth, int& cursor);
    // Slot 3: paints at document y; returns the y below the section.
    virtual int Paint(platform::Canvas& canvas, const platform::Rect& clip, IndentManager& indents, int x, int y);
    // Slot 4: the link or control at (x, y relative to the section top).
    virtual bool UrlAt(platform::TextMeasurer& measurer, int x, int y, TFormControlObj*& control,
                       std::unique_ptr<TUrlTarget>& url);
    // Slot 5: the image at (x, y relative to the section top).
    virtual bool ObjectAt(int x, int y, TImageObj*& object, int& insideX, int& insideY);
    // Slot 6: the cursor position at (x, y relative to the section top), or -1.
    virtual int CursorAt(platform::TextMeasurer& measurer, int x, int y, CaretPlace& caret);
    // Slot 7: the cursor position of the next match from `start`, or -1.
    virtual int FindText(int start, std::u32string_view text, bool matchCase);
    // Slot 8: where the cursor stands, in document coordinates.
    virtual bool CursorToXY(platform::TextMeasurer& measurer, int cursor, int& x, int& y);
    // Slot 9: the character at the cursor and the object it stands for.
    virtual bool CharAt(int cursor, char32_t& ch, CursorObject& object);
    // Slot 10.
    virtual void RefreshFonts();
    // Slot 11: spacers and rules compute their sizes here.
    virtual void UpdateMetrics();
    // Slot 12.
    virtual void MeasureWidths(platform::TextMeasurer& measurer, int& minWidth, int& maxWidth);
    // Moves a laid-out section down by dy pixels and its cursor positions on
    // by dcursor: a table lays its cells out once and then puts them where
    // their rows end up, without laying them out again.
    virtual void MoveBy(int dy, int dcursor);
    // Hands the moves kept by the containers inside the section (a table's
    // cells) down to their sections; the document does this once after its
    // layout, so that moving a table nested n deep costs n steps, not n².
    virtual void SettleMoves();

protected:
    // Clone's share: the fields the base copies.
    void CopyBaseFrom(const TSectionBase& source) { FlowHeight = source.FlowHeight; }
};

}  // namespace quillery

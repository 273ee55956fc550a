// A container's questions about its sections: which one holds a y, a
// link, an image, a cursor position or a match, and copying the selection.
#include "engine/htmlsubs/cell.h"
#include "engine/htmlsubs/section_list.h"

namespace quillery {

// Tops are summed from FlowHeight starting at 0, so y is relative to the container's top, and a
// section of zero height can never match.
TSectionBase* TCell::SectionAtY(int y, int& sectionTop, int& index) const {
    int top = 0;
    for (std::size_t i = 0; i < Count(); ++i) {
        const TSectionBase& section = (*this)[i];
        if (y >= top && y < top + section.FlowHeight) {
            sectionTop = top;
            index = static_cast<int>(i);
            return const_cast<TSectionBase*>(&section);
        }
        top += section.FlowHeight;
    }
    return nullptr;
}

bool TCell::UrlAt(platform::TextMeasurer& measurer, int x, int y, TFormControlObj*& control,
                  std::unique_ptr<TUrlTarget>& url) {
    int top = 0;
    for (const auto& section : *this) {
        // A section is asked only when y falls inside its PaintHeight band, which can reach past
        // its flow band; an earlier section painting over later ones therefore answers first.
        if (top > y) break;  // the sections below start lower still
        if (y < top + section->PaintHeight && section->UrlAt(measurer, x, y - top, control, url)) return true;
        top += section->FlowHeight;
    }
    return false;
}

bool TCell::ObjectAt(int x, int y, TImageObj*& object, int& insideX, int& insideY) {
    int top = 0;
    for (const auto& section : *this) {
        if (top > y) break;
        if (y < top + section->PaintHeight && section->ObjectAt(x, y - top, object, insideX, insideY)) {
            return true;
        }
        top += section->FlowHeight;
    }
    return false;
}

// caret.cell is cleared so that a nested container can record itself; if none does, this container
// is recorded. The result is -1 when y lies in no section's band.
int TCell::CursorAt(platform::TextMeasurer& measurer, int x, int y, CaretPlace& caret) {
    int top = 0;
    int index = 0;
    TSectionBase* section = SectionAtY(y, top, index);
    if (section == nullptr) return -1;
    caret.cell = nullptr;
    const int cursor = section->CursorAt(measurer, x, y - top, caret);
    if (caret.cell == nullptr) caret.cell = this;
    return cursor;
}

// The first section in source order to return a position of 0 or more wins; each one gets the same
// start.
int TCell::FindText(int start, std::u32string_view text, bool matchCase) {
    for (const auto& section : *this) {
        const int found = section->FindText(start, text, matchCase);
        if (found >= 0) return found;
    }
    return -1;
}

bool TCell::CursorToXY(platform::TextMeasurer& measurer, int cursor, int& x, int& y) {
    for (const auto& section : *this) {
        if (section->CursorToXY(measurer, cursor, x, y)) return true;
    }
    return false;
}

bool TCell::CharAt(int cursor, char32_t& ch, CursorObject& object) {
    // Positions outside this container's range are turned away before any section is asked.
    if (cursor < FirstCursor || cursor >= FirstCursor + CursorCount) return false;
    for (const auto& section : *this) {
        if (section->CharAt(cursor, ch, object)) return true;
    }
    return false;
}

void TCell::CopySelection(SelTextCount& buffer) {
    const int selStart = Root->SelStart;
    const int selEnd = Root->SelEnd;
    for (const auto& section : *this) {
        // Positioned sections start later in order, so the first one at or past selEnd ends the
        // copy.
        if (section->FirstCursor >= selEnd && section->CursorCount > 0) break;
        const int last = section->FirstCursor + section->CursorCount;
        // Spacers and rules own no positions: one inside the selection
        // still adds its line break.
        const bool overlaps = section->CursorCount > 0 ? section->FirstCursor < selEnd && last > selStart
                                                       : section->FirstCursor > selStart && section->FirstCursor < selEnd;
        if (overlaps) section->CopySelection(buffer);
    }
}

}  // namespace quillery

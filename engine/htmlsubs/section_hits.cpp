// Hit tests of a text section: links and images under a point, the cursor
// position under a point and the point of a cursor position.
#include <algorithm>

#include "engine/htmlsubs/form_control.h"
#include "engine/htmlsubs/form_controls.h"
#include "engine/htmlsubs/section.h"
#include "engine/htmlsubs/section_list.h"

namespace quillery {

// The character index under x (relative to the line's PaintX).  With
// `nearest`, x past the middle of a character gives the index after it.
// Returns the line's end when x lies past the line.
int TSection::CharacterUnder(const LineRec& line, int x, bool nearest) const {
    // left sums the widths walked so far. found starts at the line's end, so x past every piece
    // yields Start + Count. Floats count as zero width, as in PiecesWidth. Example with nearest
    // and 8-pixel characters at x = 13: the second character spans [8, 16), and 13 >= 8 + 4, so
    // the index after it is returned.
    int left = 0;
    int found = line.Start + line.Count;
    ForEachPiece(line.Start, line.Count, [&](const Piece& piece) {
        for (int p = piece.start; p < piece.start + piece.count; ++p) {
            int width = 0;
            if (piece.image != nullptr) {
                width = piece.image->IsFloat() ? 0 : piece.image->ImageWidth;
            } else if (piece.control != nullptr) {
                width = piece.control->Width();
            } else {
                width = piece.run->NativeFont().Advance(Text[static_cast<std::size_t>(p)]);
            }
            if (x < left + width) {
                found = nearest && x >= left + width / 2 ? p + 1 : p;
                // Returning false stops ForEachPiece, which ends both loops at the first hit.
                return false;
            }
            left += width;
        }
        return true;
    });
    return found;
}

bool TSection::ObjectAt(int x, int y, TImageObj*& object, int& insideX, int& insideY) {
    // y is relative to the section, while images are hit-tested in document y, hence TopY.
    TImageObj* image = Images.ImageHitAt(x, TopY + y, insideX, insideY);
    if (image == nullptr) return false;
    object = image;
    return true;
}

bool TSection::UrlAt(platform::TextMeasurer& measurer, int x, int y, TFormControlObj*& control,
                     std::unique_ptr<TUrlTarget>& url) {
    int insideX = 0;
    int insideY = 0;
    // An image is checked first, in this order: an image button, then a client-side map, then the
    // link of the run at the image's position.
    if (TImageObj* image = Images.ImageHitAt(x, TopY + y, insideX, insideY)) {
        if (image->FormControl != nullptr) {
            // An image button keeps the point for the click that may follow.
            if (auto* button = dynamic_cast<TImageFormControlObj*>(image->FormControl)) {
                button->HitX = insideX;
                button->HitY = insideY;
            }
            control = image->FormControl;
            return true;
        }
        if (image->UseMap) {
            // The first map whose name matches decides. A name with no map gives no link.
            for (const auto& map : ParentList->MapList) {
                if (map->MapName() == image->MapName) {
                    url = map->UrlAt(insideX, insideY);
                    return url != nullptr;
                }
            }
            return false;
        }
        const TUrlTarget& run = Fonts.RunAt(image->Pos).UrlTarget();
        if (run.Url.empty()) return false;
        url = std::make_unique<TUrlTarget>(run);
        // A server-side map gets the point inside the image appended, e.g. insideX 5 and insideY 7
        // give "?5,7".
        if (image->IsMap) url->Url += "?" + std::to_string(insideX) + "," + std::to_string(insideY);
        return true;
    }
    const int index = LineAtY(y);
    if (index < 0) return false;
    // The run fonts are prepared with the measurer before CharacterUnder reads their advances.
    Fonts.Prepare(measurer);
    const LineRec& line = Lines[static_cast<std::size_t>(index)];
    const int pos = CharacterUnder(line, x - line.PaintX, false);
    // Without nearest, pos is the character covering x. The line's end means x lay past the text,
    // and x left of PaintX would otherwise map to the first character.
    if (pos >= line.Start + line.Count || x < line.PaintX) return false;
    const TUrlTarget& run = Fonts.RunAt(pos).UrlTarget();
    if (run.Url.empty()) return false;
    url = std::make_unique<TUrlTarget>(run);
    return true;
}

int TSection::CursorAt(platform::TextMeasurer& measurer, int x, int y, CaretPlace& caret) {
    const int index = LineAtY(y);
    if (index < 0) return -1;
    Fonts.Prepare(measurer);
    const LineRec& line = Lines[static_cast<std::size_t>(index)];
    caret.top = TopY + line.Top;
    caret.height = line.LineHeight;
    // A point left of the line's text puts the caret at its start.
    if (x < line.PaintX) {
        caret.x = line.PaintX;
        caret.inText = false;
        return FirstCursor + line.Start;
    }
    const int pos = CharacterUnder(line, x - line.PaintX, true);
    // nearest can round pos to the line's end on the last character, so the total width also
    // counts as in the text.
    caret.inText = pos < line.Start + line.Count || x < line.PaintX + PiecesWidth(line.Start, line.Count);
    caret.x = line.PaintX + PiecesWidth(line.Start, pos - line.Start);
    return FirstCursor + pos;
}

bool TSection::CursorToXY(platform::TextMeasurer& measurer, int cursor, int& x, int& y) {
    const int pos = cursor - FirstCursor;
    // Only positions inside the section's text and a laid-out section are answered.
    if (pos < 0 || pos >= TextLength() || Lines.empty()) return false;
    Fonts.Prepare(measurer);
    // The last line starting at or before the position.
    auto it = std::upper_bound(Lines.begin(), Lines.end(), pos,
                               [](int value, const LineRec& line) { return value < line.Start; });
    // upper_bound finds the first line starting after pos. Stepping back gives its line: with
    // lines at 0, 40 and 85, pos 50 lands on the line at 40.
    if (it != Lines.begin()) --it;
    y = TopY + it->Top;
    x = it->LineIndent + PiecesWidth(it->Start, pos - it->Start);
    return true;
}

}  // namespace quillery

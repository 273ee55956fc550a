// Line layout of a text section: fitting characters into the width the
// margins leave, breaking at words, sizing lines around their images and
// controls, and placing floating images.
#include <algorithm>
#include <cstdint>

#include "engine/htmlsubs/form_control.h"
#include "engine/htmlsubs/section.h"
#include "engine/htmlsubs/section_list.h"

namespace quillery {

class SectionLayout {
public:
    SectionLayout(TSection& section, platform::TextMeasurer& measurer, IndentManager& indents)
        : s_(section), measurer_(measurer), indents_(indents) {}

    int Run(int y, int& maxWidth, int& cursor);

private:
    bool IsBreakByte(int pos) const {
        const char32_t c = At(pos);
        return c == kImageByte || c == kControlByte;
    }
    // The byte kept for the character at `pos`: enough to tell spaces,
    // images and controls, without looking a wide character up.
    unsigned char At(int pos) const { return s_.Text.StoredByte(static_cast<std::size_t>(pos)); }
    int ClearGap(int y) const;
    void MeasureObjects(int y, int& maxWidth);
    int FitCharacters(int start, int width, int y);
    bool FitTextStretches(int& p, int& remaining);
    int BreakLine(int start, int fitted) const;
    void FinishLine(LineRec& line, int& y);

    static constexpr int kFirstStretch = 64;

    TSection& s_;
    platform::TextMeasurer& measurer_;
    IndentManager& indents_;
    int length_ = 0;
};

int SectionLayout::ClearGap(int y) const {
    if (s_.ClearMode == 0) return 0;
    int left = 0;
    int right = 0;
    indents_.ClearY(left, right);
    const int target = s_.ClearMode == 1 ? left : s_.ClearMode == 2 ? right : std::max(left, right);
    return std::max(0, target - y - 1);
}

void SectionLayout::MeasureObjects(int y, int& maxWidth) {
    const int available = indents_.RightAt(y) - indents_.LeftAt(y);
    for (const auto& image : s_.Images) {
        image->Measure(measurer_, available, s_.Fonts.RunAt(image->Pos));
        maxWidth = std::max(maxWidth, image->ImageWidth + s_.Indent);
    }
    for (TFormControlObj* control : s_.FormControls()) maxWidth = std::max(maxWidth, control->Width() + s_.Indent);
}

// How many characters from `start` fit in `width`; floats at the very start
// of the line are placed at once and narrow the line.  The walk looks no
// further than the line reaches, so a long paragraph lays out in time
// linear in its length.
int SectionLayout::FitCharacters(int start, int width, int y) {
    int p = start;
    int remaining = width;
    bool atLineStart = true;
    while (p < length_) {
        if (TImageObj* image = At(p) == kImageByte ? s_.Images.ImageAt(p) : nullptr) {
            if (!image->IsFloat()) {
                atLineStart = false;
                if (image->ImageWidth > remaining) break;
                remaining -= image->ImageWidth;
            } else if (atLineStart) {
                indents_.AddFloat(y, *image);
                image->FloatY = y - s_.TopY;
                remaining = std::max(remaining - image->ImageWidth - image->HSpace, -IndentManager::kMaxReach);
            }
            ++p;
            continue;
        }
        atLineStart = false;
        if (TFormControlObj* control = At(p) == kControlByte ? s_.ControlAt(p) : nullptr) {
            if (control->Width() > remaining) break;
            remaining -= control->Width();
            ++p;
            continue;
        }
        if (!FitTextStretches(p, remaining)) break;
    }
    return p - start;
}

// Fits the text piece at `p` (up to its run's end or the next image or
// control byte) into `remaining`, in stretches that double from a short
// first one: true when the whole piece fits, with `p` past it.
bool SectionLayout::FitTextStretches(int& p, int& remaining) {
    const TFontObj& run = s_.Fonts.RunAt(p);
    const platform::Font& font = run.NativeFont();
    const int runEnd = p + s_.Fonts.RunLength(p, length_);
    int stretch = kFirstStretch;
    bool pieceStart = true;
    while (p < runEnd) {
        int end = p + (pieceStart ? 1 : 0);
        const int limit = std::min(runEnd, p + stretch);
        while (end < limit && !IsBreakByte(end)) ++end;
        const platform::TextMeasurer::Fit fit = s_.WithMeasurableText(p, end - p, [&](auto text) {
            return measurer_.FitText(font, text, remaining);
        });
        const int count = end - p;
        p += static_cast<int>(fit.count);
        remaining -= fit.width;
        if (static_cast<int>(fit.count) < count) return false;
        if (end < runEnd && IsBreakByte(end)) return true;
        pieceStart = false;
        stretch *= 2;
    }
    return true;
}

// The line's length after word breaking, from the characters that fit.
int SectionLayout::BreakLine(int start, int fitted) const {
    const int next = start + fitted;
    if (next >= length_) return length_ - start;
    int end = next;
    if (At(next - 1) == ' ') {
        while (end < length_ && At(end) == ' ') ++end;
        return end - start;
    }
    if (IsBreakByte(next)) return fitted;
    for (int k = next - 1; k > start; --k) {
        if (At(k) == ' ' || IsBreakByte(k)) return k + 1 - start;
    }
    if (At(start) == ' ' || IsBreakByte(start)) return 1;
    // One word longer than the line: the line runs to the word's end.
    while (end < length_ && At(end) != ' ' && !IsBreakByte(end)) ++end;
    while (end < length_ && At(end) == ' ') ++end;
    return end - start;
}

void SectionLayout::FinishLine(LineRec& line, int& y) {
    // Heights come from the runs of the line's text; images and controls
    // make room above or below it.
    std::vector<TImageObj*> images;
    std::vector<TImageObj*> deferred;  // floats met after the line's start go below it
    std::vector<TFormControlObj*> controls;
    s_.ForEachPiece(line.Start, line.Count, [&](const TSection::Piece& piece) {
        if (piece.image != nullptr) {
            if (!piece.image->IsFloat()) images.push_back(piece.image);
            else if (piece.image->FloatY != y - s_.TopY) deferred.push_back(piece.image);
        } else if (piece.control != nullptr) {
            controls.push_back(piece.control);
        } else {
            line.LineHeight = std::max(line.LineHeight, piece.run->FontHeight());
            line.Descent = std::max(line.Descent, piece.run->Descent());
        }
        return true;
    });
    for (const TImageObj* image : images) {
        const int h = image->ImageHeight;
        const int d = h - line.LineHeight;
        if (image->Align == ImageAlign::Top) {
            line.SpaceAfter = std::max(line.SpaceAfter, d);
        } else if (image->Align == ImageAlign::Middle) {
            const int below = d / 2;
            line.SpaceAfter = std::max(line.SpaceAfter, below);
            line.SpaceBefore = std::max(line.SpaceBefore, d - below);
        } else {
            line.SpaceBefore = std::max(line.SpaceBefore, h + line.Descent - line.LineHeight);
        }
    }
    for (TFormControlObj* control : controls) {
        const int extra = control->Height() - line.LineHeight + (control->SitsOnBaseline() ? line.Descent : 0);
        line.SpaceBefore = std::max(line.SpaceBefore, extra);
        // A print copy shares the screen's controls: their place stays the screen's.
        if (s_.ParentList == nullptr || !s_.ParentList->Printing) control->LineY = y;
    }
    // Only a centred or right-aligned line needs its text's width.
    const int left = indents_.LeftAt(y);
    const int right = indents_.RightAt(y);
    if (s_.Justify == Justification::Center) {
        line.LineIndent = std::max(left, (left + right - s_.LineTextWidth(line)) / 2);
    } else if (s_.Justify == Justification::Right) {
        line.LineIndent = right - s_.LineTextWidth(line) - 1;
    } else {
        line.LineIndent = left;
    }
    line.Top = y - s_.TopY;
    line.PaintHeight = line.Height();
    // Floats placed at the line's start hang from its top.
    s_.ForEachPiece(line.Start, line.Count, [&](const TSection::Piece& piece) {
        if (piece.image != nullptr && piece.image->IsFloat() && piece.image->FloatY == line.Top) {
            line.PaintHeight = std::max(line.PaintHeight, piece.image->ImageHeight);
        }
        return true;
    });
    s_.FlowHeight += line.Height();
    y += line.Height();
    for (TImageObj* image : deferred) {
        indents_.AddFloat(y, *image);
        image->FloatY = y - s_.TopY;
        line.PaintHeight = std::max(line.PaintHeight, y - s_.TopY - line.Top + image->ImageHeight);
    }
}

int SectionLayout::Run(int y, int& maxWidth, int& cursor) {
    s_.TopY = y;
    s_.FirstCursor = cursor;
    s_.FlowHeight = 0;
    s_.Lines.clear();
    indents_.Prune(y);
    indents_.SetLevel(y, s_.Level);
    s_.Fonts.Prepare(measurer_);
    length_ = s_.TextLength();
    s_.CursorCount = length_;
    for (const auto& image : s_.Images) image->FloatY = -1;
    if (length_ == 0) {
        s_.FlowHeight = ClearGap(y);
        s_.PaintHeight = s_.FlowHeight;
        maxWidth = 0;
        return s_.FlowHeight;
    }
    s_.StartX = indents_.LeftAt(y);
    maxWidth = indents_.Width;
    MeasureObjects(y, maxWidth);
    if (const int gap = ClearGap(y); gap > 0) {
        LineRec empty;
        empty.Start = 0;
        empty.LineHeight = gap;
        empty.PaintHeight = gap;
        empty.LineIndent = indents_.LeftAt(y);
        s_.Lines.push_back(empty);
        s_.FlowHeight += gap;
        y += gap;
    }
    int start = 0;
    while (start < length_) {
        const int width = s_.Wraps() ? indents_.RightAt(y) - indents_.LeftAt(y) : 32000;
        const int fitted = std::max(1, FitCharacters(start, width, y));
        LineRec line;
        line.Start = start;
        line.Count = BreakLine(start, fitted);
        FinishLine(line, y);
        start += line.Count;
        s_.Lines.push_back(std::move(line));
    }
    // A long page holds many sections' lines at once: none keeps room to spare.
    s_.Lines.shrink_to_fit();
    cursor += length_;
    if (s_.Level > 0) s_.FlowHeight = std::max(s_.FlowHeight, indents_.LevelBottom() - s_.TopY);
    s_.PaintHeight = std::max(s_.FlowHeight, indents_.FloatBottom() - s_.TopY);
    return s_.FlowHeight;
}

int TSection::Layout(platform::TextMeasurer& measurer, int y, IndentManager& indents, int& maxWidth, int& cursor) {
    const int height = SectionLayout(*this, measurer, indents).Run(y, maxWidth, cursor);
    int reach = 0;
    for (LineRec& line : Lines) {
        reach = std::max(reach, line.Top + line.PaintHeight);
        line.Reach = reach;
    }
    return height;
}

int TSection::LineTextWidth(const LineRec& line) const {
    int textCount = line.Count;
    while (textCount > 0 && Text.StoredByte(static_cast<std::size_t>(line.Start + textCount - 1)) == ' ') --textCount;
    return PiecesWidth(line.Start, textCount);
}

int TSection::PiecesWidth(int from, int count) const {
    std::int64_t width = 0;
    ForEachPiece(from, count, [&](const Piece& piece) {
        if (piece.image != nullptr) {
            if (!piece.image->IsFloat()) width += piece.image->ImageWidth;
        } else if (piece.control != nullptr) {
            width += piece.control->Width();
        } else {
            const platform::Font& font = piece.run->NativeFont();
            width += WithMeasurableText(piece.start, piece.count, [&](auto text) { return font.TextWidth(text); });
        }
        return true;
    });
    return static_cast<int>(std::min<std::int64_t>(width, IndentManager::kMaxReach));
}

}  // namespace quillery

// Painting a text section: only the lines that meet the clip rectangle,
// text in its runs' fonts with the selection drawn inverted, images,
// floats, form controls and list markers.
#include <algorithm>
#include <type_traits>

#include "engine/htmlsubs/form_control.h"
#include "engine/htmlsubs/section.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/latin1/text.h"

namespace quillery {
namespace {

// Text colour on a printed page: black on a monochrome printer; near-white
// text would vanish on paper and is printed grey.
platform::Color PrintedTextColor(const platform::Canvas& canvas, platform::Color color) {
    // A colour depth under 2 is taken as monochrome, and all its text prints black.
    if (canvas.ColorDepth() < 2) return 0x000000;
    const unsigned red = (color >> 16) & 0xFF;
    const unsigned green = (color >> 8) & 0xFF;
    // Only red and green are tested: yellow 0xFFFF00, white 0xFFFFFF and 0xE0E0FF all print as
    // 0xA0A0A0.
    if (red >= 0xE0 && green >= 0xE0) return 0xA0A0A0;
    return color;
}

}  // namespace

// Always returns y + FlowHeight, painted or not, so that the caller's next section starts below
// this one.
int TSection::Paint(platform::Canvas& canvas, const platform::Rect& clip, IndentManager&, int x, int y) {
    TopY = y;
    TSectionList& root = *ParentList;
    const int yOffset = root.YOffset;
    // The lower edge is tested with PaintHeight, not FlowHeight, so the section is skipped only
    // when it lies wholly above or below the clip.
    if (y + PaintHeight - yOffset <= clip.y || y - yOffset >= clip.Bottom()) return y + FlowHeight;
    Fonts.Prepare(canvas.Measurer());
    // The first line that can reach the clip rectangle.
    const int clipTop = clip.y + yOffset - y;
    // Binary search for the first line whose Reach exceeds clipTop; Lines must be ordered by
    // Reach. Reaches 20, 40, 60 with clipTop 40 start at index 2.
    std::size_t first = static_cast<std::size_t>(
        std::upper_bound(Lines.begin(), Lines.end(), clipTop,
                         [](int value, const LineRec& line) { return value < line.Reach; }) -
        Lines.begin());
    for (std::size_t i = first; i < Lines.size(); ++i) {
        LineRec& line = Lines[i];
        const int lineTop = y + line.Top;
        if (lineTop - yOffset >= clip.Bottom()) break;
        // While printing, a line crossing the page bottom is left for the next page unless it is
        // at least a page tall; with PageHeight 0, every crossing line moves.
        if (root.Printing && lineTop + line.Height() > root.PageBottom &&
            (root.PageHeight <= 0 || line.Height() < root.PageHeight)) {
            // The rest of the section goes to the next page.
            root.PageBottom = std::min(root.PageBottom, lineTop);
            break;
        }
        PaintLine(canvas, line, x, y);
    }
    return y + FlowHeight;
}

void TSection::PaintLine(platform::Canvas& canvas, LineRec& line, int x, int sectionTop) {
    TSectionList& root = *ParentList;
    const int yOffset = root.YOffset;
    const int top = sectionTop + line.Top - yOffset;  // canvas coordinates from here on
    // Example: top 100, SpaceBefore 4, LineHeight 16 and Descent 3 put the baseline at 117.
    const int baseline = top + line.SpaceBefore + line.LineHeight - line.Descent;
    line.PaintX = x + line.LineIndent;
    // The list marker goes only beside the section's first line.
    if (&line == &Lines.front() && ListKind != 0) PaintListMarker(canvas, x + StartX, baseline, top, line);
    const bool clipped = !Wraps();
    // A section that does not wrap is clipped to its line band from the line's indent; the 32000
    // width leaves the right side open.
    if (clipped) canvas.PushClip(platform::Rect{x + line.LineIndent, top, 32000, line.Height()});
    int penX = line.PaintX;
    ForEachPiece(line.Start, line.Count, [&](const Piece& piece) {
        if (piece.image != nullptr) {
            TImageObj& image = *piece.image;
            const TFontObj& run = Fonts.RunAt(image.Pos);
            // Floats are drawn at their own FloatX and FloatY (skipped while FloatY is negative)
            // and take no room on the pen line.
            if (image.IsFloat()) {
                if (image.FloatY >= 0) image.Draw(canvas, x + image.FloatX, sectionTop + image.FloatY - yOffset, yOffset, run);
                return true;
            }
            int imageTop = top + line.SpaceBefore;
            // Middle centres the image on the line box: baseline 117, Descent 3, LineHeight 16 and
            // a 10-pixel image give 117 + 3 - 8 - 5 = 107.
            if (image.Align == ImageAlign::Bottom) {
                imageTop = baseline - image.ImageHeight;
            } else if (image.Align == ImageAlign::Middle) {
                imageTop = baseline + line.Descent - line.LineHeight / 2 - image.ImageHeight / 2;
            } else {
                imageTop = top;
            }
            image.Draw(canvas, penX, imageTop, yOffset, run);
            penX += image.ImageWidth;
        } else if (piece.control != nullptr) {
            TFormControlObj& control = *piece.control;
            // A control sits either on the baseline or on the bottom of the descent.
            const int bottom = control.SitsOnBaseline() ? baseline : baseline + line.Descent;
            // A print copy shares the screen's controls: it only paints them;
            // so does a page with no window, whose controls have none.
            if (root.Printing || !control.HasWindow()) {
                control.PaintPrinted(canvas, penX, bottom - control.Height());
            } else {
                control.Place(penX, bottom - control.Height());
                control.Placed = true;
            }
            penX += control.Width();
        } else {
            PaintText(canvas, piece, penX, baseline);
            const platform::Font& font = piece.run->NativeFont();
            // The pen advances by the run's measured text width, matching how the text itself was
            // drawn.
            penX += WithMeasurableText(piece.start, piece.count, [&](auto text) { return font.TextWidth(text); });
        }
        return true;
    });
    if (clipped) canvas.PopClip();
}

void TSection::PaintText(platform::Canvas& canvas, const Piece& piece, int x, int baseline) {
    const TSectionList& root = *ParentList;
    const TFontObj& run = *piece.run;
    const platform::Font& font = run.NativeFont();
    platform::Color color = run.TheFont().Color;
    if (root.Printing) color = PrintedTextColor(canvas, color);
    // A superscript rises a third of the font height (15 gives 5); a subscript drops half the
    // descent plus one (4 gives 3).
    if (run.SubSup == static_cast<std::uint8_t>(SubSupKind::Superscript)) baseline -= run.FontHeight() / 3;
    if (run.SubSup == static_cast<std::uint8_t>(SubSupKind::Subscript)) baseline += run.Descent() / 2 + 1;
    x -= run.Overhang() / 2;
    canvas.SetFont(font);
    // Split into the parts before, inside and after the selection.
    const int selFrom = std::clamp(root.SelStart - FirstCursor, piece.start, piece.start + piece.count);
    // Clamping selTo to at least selFrom keeps the four bounds non-decreasing, so no part has
    // negative length.
    const int selTo = std::clamp(root.SelEnd - FirstCursor, selFrom, piece.start + piece.count);
    const int bounds[4] = {piece.start, selFrom, selTo, piece.start + piece.count};
    for (int part = 0; part < 3; ++part) {
        if (bounds[part + 1] <= bounds[part]) continue;
        // An empty or reversed selection draws every part plainly.
        const bool selected = part == 1 && root.SelStart < root.SelEnd;
        // Selected text is inverted: drawn in the page background colour on a ground of its own
        // text colour.
        canvas.SetTextColor(selected ? root.Background : color);
        canvas.SetTextBackground(selected, color);
        x += WithText(bounds[part], bounds[part + 1] - bounds[part], [&](auto text) {
            // Narrow bytes go through Latin1Text before drawing; wide text is drawn as it is.
            // Either way the font's width moves x to the next part.
            if constexpr (std::is_same_v<decltype(text), std::string_view>) {
                canvas.TextOut(x, baseline, Latin1Text(text));
            } else {
                canvas.TextOut(x, baseline, text);
            }
            return font.TextWidth(text);
        });
    }
    // Turns the opaque text background off again for whatever is drawn next.
    canvas.SetTextBackground(false, color);
}

}  // namespace quillery

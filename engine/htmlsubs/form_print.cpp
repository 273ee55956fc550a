// How each form control looks on a printed page: a sunken box (raised for
// buttons) the size of the control and what it shows, its text clipped to
// the box inset by 4 pixels.
#include <cmath>
#include <string_view>

#include "engine/latin1/utf8.h"
#include "engine/htmlsubs/form_controls.h"
#include "engine/htmlsubs/section_list.h"

namespace quillery {
namespace {

constexpr platform::Color kBlack = 0x000000;
constexpr platform::Color kWhite = 0xFFFFFF;
constexpr platform::Color kShadow = 0x808080;
constexpr platform::Color kSilver = 0xC0C0C0;
// Text is clipped to the box shrunk by this on every side and starts this far from the left edge.
// Lists and memos start their first line half of it (2 pixels) below the top.
constexpr int kInset = 4;
// The dot drawn at offset 5 spans 5 to 9, centred on 7, which is the middle of the 14-pixel
// circle.
constexpr int kRadioDiameter = 14;
constexpr int kRadioDot = 4;

// A ColorDepth below 3 is treated as monochrome, and frames are then drawn all in black.
bool Monochrome(const platform::Canvas& canvas) { return canvas.ColorDepth() < 3; }

// Raised boxes are filled silver and sunken ones white. The frame is 2 pixels wide, and on
// monochrome both of its colours are black.
void PaintBox(platform::Canvas& canvas, const platform::Rect& box, platform::FrameStyle style) {
    canvas.FillRect(box, style == platform::FrameStyle::Raised ? kSilver : kWhite);
    const bool mono = Monochrome(canvas);
    canvas.Frame3D(box, style, mono ? kBlack : kWhite, mono ? kBlack : kShadow, 2);
}

// One line of text at `x` with its line's top at `top`, clipped to the box
// inset by 4.
void PaintClippedLine(platform::Canvas& canvas, const platform::Font& font, const platform::Rect& box, int x, int top,
                      std::string_view utf8) {
    // The clip is pushed and popped around each line, so text never reaches closer than 4 pixels
    // to the box edge.
    canvas.PushClip(platform::Rect{box.x + kInset, box.y + kInset, box.width - 2 * kInset, box.height - 2 * kInset});
    canvas.SetFont(font);
    canvas.SetTextColor(kBlack);
    canvas.SetTextBackground(false, kWhite);
    // TextOut takes the baseline, so the line's top is moved down by the font's ascent.
    canvas.TextOut(x, top + font.Metrics().ascent, Utf8Text(utf8));
    canvas.PopClip();
}

// Text centred vertically in the box, from x + 4 (or centred across it).
void PaintBoxText(platform::Canvas& canvas, const platform::Font& font, const platform::Rect& box,
                  std::string_view utf8, bool centred) {
    // For example, a box 20 high and a font 14 high put the top at y + 3. Centred text in an
    // 80-wide box, 40 wide, starts at x + 20.
    const int top = box.y + (box.height - font.Metrics().height) / 2;
    const int x = centred ? box.x + (box.width - font.TextWidth(Utf8Text(utf8))) / 2 : box.x + kInset;
    PaintClippedLine(canvas, font, box, x, top, utf8);
}

// A circle's rows filled, and its rim in two arcs: the upper-left one in
// `upperLeft`, the lower-right one in `lowerRight`.
void PaintCircle(platform::Canvas& canvas, int x, int y, int diameter, platform::Color fill,
                 platform::Color upperLeft, platform::Color lowerRight) {
    const double r = diameter / 2.0;
    const double cx = x + r;
    const double cy = y + r;
    for (int row = 0; row < diameter; ++row) {
        const double dy = row + 0.5 - r;
        // Each row's half-width is taken at the row's centre (row + 0.5). With diameter 14 (r =
        // 7), row 0 has dy = -6.5 and sqrt(6.75) ≈ 2.6, which rounds to 3, giving a 6-pixel span.
        // The max with 0 keeps sqrt from a negative.
        const int half = static_cast<int>(std::lround(std::sqrt(std::max(0.0, r * r - dy * dy))));
        canvas.FillRect(platform::Rect{static_cast<int>(cx) - half, y + row, 2 * half, 1}, fill);
    }
    constexpr int kSteps = 32;
    constexpr double kPi = 3.14159265358979323846;
    for (int step = 0; step < kSteps; ++step) {
        const double a0 = 2 * kPi * step / kSteps;
        const double a1 = 2 * kPi * (step + 1) / kSteps;
        // Angles from the lower right (−45°) round through the top: upper left.
        const double middle = (a0 + a1) / 2;
        const bool upper = std::sin(middle + kPi / 4) > 0;
        // The rim is 32 chords at radius r - 0.5. Sine is subtracted from cy because screen y
        // grows downward.
        canvas.Line(static_cast<int>(std::lround(cx + (r - 0.5) * std::cos(a0))),
                    static_cast<int>(std::lround(cy - (r - 0.5) * std::sin(a0))),
                    static_cast<int>(std::lround(cx + (r - 0.5) * std::cos(a1))),
                    static_cast<int>(std::lround(cy - (r - 0.5) * std::sin(a1))), upper ? upperLeft : lowerRight);
    }
}

}  // namespace

void TEditFormControlObj::PaintPrinted(platform::Canvas& canvas, int x, int y) {
    const platform::Rect box{x, y, Width(), Height()};
    PaintBox(canvas, box, platform::FrameStyle::Sunken);
    // Shows one '*' for each byte of the text. Text() reads the widget when there is one.
    const std::string text = Password ? std::string(Text().size(), '*') : Text();
    PaintBoxText(canvas, FixedFont(canvas.Measurer()), box, text, false);
}

void TButtonFormControlObj::PaintPrinted(platform::Canvas& canvas, int x, int y) {
    const platform::Rect box{x, y, Width(), Height()};
    PaintBox(canvas, box, platform::FrameStyle::Raised);
    PaintBoxText(canvas, FixedFont(canvas.Measurer()), box, Caption(), true);
}

void TCheckBoxFormControlObj::PaintPrinted(platform::Canvas& canvas, int x, int y) {
    PaintBox(canvas, platform::Rect{x, y, Width(), Height()}, platform::FrameStyle::Sunken);
    if (!Checked()) return;
    const int mid = y + Height() / 2;
    // The tick is two strokes, down 2 pixels and then up 4, drawn twice one pixel apart to make it
    // 2 pixels thick.
    for (int thick = 0; thick < 2; ++thick) {
        canvas.Line(x + 3, mid + thick, x + 5, mid + 2 + thick, kBlack);
        canvas.Line(x + 5, mid + 2 + thick, x + 9, mid - 2 + thick, kBlack);
    }
}

void TRadioButtonFormControlObj::PaintPrinted(platform::Canvas& canvas, int x, int y) {
    const bool mono = Monochrome(canvas);
    // On monochrome the whole rim is black; otherwise its two arcs are shadow grey and silver.
    PaintCircle(canvas, x, y, kRadioDiameter, kWhite, mono ? kBlack : kShadow, mono ? kBlack : kSilver);
    if (Checked()) PaintCircle(canvas, x + 5, y + 5, kRadioDot, kBlack, kBlack, kBlack);
}

void TListBoxFormControlObj::PaintPrinted(platform::Canvas& canvas, int x, int y) {
    const platform::Rect box{x, y, Width(), Height()};
    PaintBox(canvas, box, platform::FrameStyle::Sunken);
    const platform::Font& font = FixedFont(canvas.Measurer());
    const int lineHeight = font.Metrics().height;
    int top = y + kInset / 2;
    // Lines are drawn from the top item down, stopping before a line would pass the box's bottom,
    // so part of the list may be left out.
    for (std::size_t i = static_cast<std::size_t>(TopItem()); i < OptionTexts.size() && top + lineHeight <= box.Bottom(); ++i) {
        if (ItemSelected(static_cast<int>(i))) {
            // The silver band keeps within the inset, like the text.
            canvas.FillRect(platform::Rect{x + kInset, top, Width() - 2 * kInset, lineHeight}, kSilver);
        }
        PaintClippedLine(canvas, font, box, x + kInset, top, OptionTexts[i]);
        top += lineHeight;
    }
}

void TComboFormControlObj::PaintPrinted(platform::Canvas& canvas, int x, int y) {
    const platform::Rect box{x, y, Width(), Height()};
    PaintBox(canvas, box, platform::FrameStyle::Sunken);
    // Only the first selected option is shown. With none selected, the box stays empty.
    for (std::size_t i = 0; i < OptionTexts.size(); ++i) {
        if (ItemSelected(static_cast<int>(i))) {
            PaintBoxText(canvas, FixedFont(canvas.Measurer()), box, OptionTexts[i], false);
            return;
        }
    }
}

void TTextAreaFormControlObj::PaintPrinted(platform::Canvas& canvas, int x, int y) {
    const platform::Rect box{x, y, Width(), Height()};
    PaintBox(canvas, box, platform::FrameStyle::Sunken);
    const platform::Font& font = FixedFont(canvas.Measurer());
    // Reads the reader's current text through Lines(), but prints at most Rows lines from the
    // first, whatever the widget has scrolled to.
    const std::vector<std::string> lines = Lines();
    int top = y + kInset / 2;
    for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < Rows; ++i) {
        PaintClippedLine(canvas, font, box, x + kInset, top, lines[i]);
        top += font.Metrics().height;
    }
}

}  // namespace quillery

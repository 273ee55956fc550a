#pragma once
// The screen canvas over FLTK's drawing functions.  It draws into whatever
// FLTK surface is current (a widget's draw(), an off-screen buffer, the
// printer), so it is made where drawing happens and lives no longer.
//
// Fonts are asked for by name through FLTK's font table (Xft names; the
// common faces mapped by InstalledFaceFor), or for printing as FLTK's
// standard fonts, at PointsToPixels(points) pixels.  Their metrics come from fl_height and fl_descent; the advance of
// every Latin-1 glyph is measured once with fl_width when the font is made.
// FLTK gives no external leading or overhang: both are 0.
//
// Text is drawn by FLTK as one string, so its glyphs may sit up to a pixel
// or so away from the rounded advance sums layout used.
#include <string>

#include "platform/core/canvas.h"

namespace quillery::platform {

// Which fonts a measurer (and the canvas drawing with it) asks FLTK for.
enum class FltkFontTable {
    Installed,   // the installed faces by name, through Xft (the screen)
    PostScript,  // FLTK's standard Times, Helvetica and Courier, which its
                 // PostScript surfaces print as PostScript fonts (printed
                 // text stays text); every face maps to the nearest of them
};

class FltkMeasurer : public TextMeasurer {
public:
    explicit FltkMeasurer(FltkFontTable table = FltkFontTable::Installed) : table_(table) {}

protected:
    Font MakeFont(const FontDescription& description) override;

private:
    // The FLTK font number of the description: for the screen its Xft name
    // (style letter + face), registered on first use for the whole process.
    int FontNumber(const FontDescription& description) const;

    FltkFontTable table_;
};

class FltkCanvas : public Canvas {
public:
    explicit FltkCanvas(FltkMeasurer& measurer, bool printing = false, int colorDepth = 24);
    ~FltkCanvas() override;  // pops the clips still pushed

    TextMeasurer& Measurer() override { return measurer_; }

    void SetFont(const Font& font) override { font_ = &font; }
    void SetTextColor(Color color) override { textColor_ = color; }
    void SetTextBackground(bool opaque, Color background) override;
    void TextOut(int x, int baseline, std::u32string_view text) override;

    void FillRect(const Rect& rect, Color color) override;
    void FrameRect(const Rect& rect, Color color) override;
    void Line(int x1, int y1, int x2, int y2, Color color) override;
    void DrawImage(const RgbaImage& image, const Rect& dest) override;
    void PushClip(const Rect& rect) override;
    void PopClip() override;

    bool IsPrinting() const override { return printing_; }
    int ColorDepth() const override { return colorDepth_; }

private:
    FltkMeasurer& measurer_;
    const Font* font_;
    Color textColor_ = 0;
    bool opaque_ = false;
    Color textBackground_ = 0xFFFFFF;
    bool printing_;
    int colorDepth_;
    int pushedClips_ = 0;
};

}  // namespace quillery::platform

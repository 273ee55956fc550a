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
//
// Characters beyond Latin-1: on the screen, each is drawn in its font when
// the face has it, else in the installed face of the same style that has it
// (FontFallback), registered with FLTK like any face; a string is split into
// runs of one FLTK font.  FLTK's PostScript fonts hold Latin-1 only, so for
// printing those characters are drawn as pictures of FreeType glyphs (with
// the same fallback), measured by FreeType at the same size.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/canvas.h"
#include "platform/core/canvas_font_fallback.h"
#include "platform/core/canvas_raster_glyph.h"

namespace quillery::platform {

// Which fonts a measurer (and the canvas drawing with it) asks FLTK for.
enum class FltkFontTable {
    Installed,   // the installed faces by name, through Xft (the screen)
    PostScript,  // FLTK's standard Times, Helvetica and Courier, which its
                 // PostScript surfaces print as PostScript fonts (printed
                 // text stays text); every face maps to the nearest of them
};

class FreeTypeMeasurer;

class FltkMeasurer : public TextMeasurer, public AdvanceSource {
public:
    explicit FltkMeasurer(FltkFontTable table = FltkFontTable::Installed);
    ~FltkMeasurer() override;

    FltkFontTable Table() const { return table_; }

    void FillAdvances(const Font& font, char32_t pageStart, GlyphAdvances& advances) override;
    int MeasureAdvance(const Font& font, char32_t c) override;
    // The FLTK font number that draws `c` (beyond Latin-1) of `font` on the
    // screen: the font's own, or a fallback face's.
    int ScreenFontFor(const Font& font, char32_t c);
    // The picture that prints `c` of `font` (a font of this measurer).
    const GlyphImage& PrintedGlyph(const Font& font, char32_t c);

protected:
    Font MakeFont(const FontDescription& description) override;

private:
    // The FLTK font number of the description: for the screen its Xft name
    // (style letter + face), registered on first use for the whole process.
    int FontNumber(const FontDescription& description) const;
    FreeTypeMeasurer& Pictures();

    FltkFontTable table_;
    FontFallback fallback_;
    std::unordered_map<std::uint64_t, int> screenFonts_;  // by font number and character
    std::unique_ptr<FreeTypeMeasurer> pictures_;          // made for the first printed wide character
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
    // The FLTK font for `c` in the current font; kPictureFont when it is
    // printed as a picture.
    int FontFor(char32_t c);
    void DrawRun(int x, int baseline, std::u32string_view run, int fontNumber);

    static constexpr int kPictureFont = -1;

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

#pragma once
// A canvas that draws into an RGBA picture in memory, for rendering pages
// to PNG files and for picture tests.  The picture starts filled with the
// background colour and stays opaque.
//
// Text is drawn one of two ways, chosen when the canvas is made:
// - glyph boxes (the default, for deterministic pictures in tests): the
//   test measurer's fixed metrics (canvas_test_measurer.h), and every glyph
//   except the spaces (32, 160) a solid box in the text colour, advance - 1
//   pixels wide (a one-pixel gap after it), from the ascent line down to the
//   row above the baseline;
// - real fonts (for rendering pages): FreeType glyphs found through
//   fontconfig (canvas_freetype.h), anti-aliased, the pen moving by the
//   font's advances so drawn text is exactly as wide as measured.
// Underline, strike-out and the opaque background are the same boxes on
// both (canvas_text_boxes.h).
#include <string>
#include <variant>
#include <vector>

#include "platform/core/canvas.h"
#include "platform/core/canvas_freetype.h"
#include "platform/core/canvas_test_measurer.h"

namespace quillery::platform {

// How the canvas draws text: see above.
enum class TextRendering { GlyphBoxes, RealFonts };

class OffscreenCanvas : public Canvas {
public:
    // With real fonts, throws std::runtime_error when no font can be loaded.
    OffscreenCanvas(int width, int height, Color background = 0xFFFFFF,
                    TextRendering text = TextRendering::GlyphBoxes);

    TextMeasurer& Measurer() override {
        return std::visit([](TextMeasurer& measurer) -> TextMeasurer& { return measurer; }, measurer_);
    }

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

    const RgbaImage& Image() const { return image_; }
    // Writes the picture as a PNG file; false when it could not.
    bool SavePng(const std::string& path) const;

private:
    const Rect& Clip() const { return clips_.back(); }
    void DrawGlyphBoxes(int x, int baseline, std::u32string_view text);
    void DrawGlyphs(FreeTypeMeasurer& fonts, int x, int baseline, std::u32string_view text);

    std::variant<TestMeasurer, FreeTypeMeasurer> measurer_;
    RgbaImage image_;
    std::vector<Rect> clips_;  // the first is the whole picture, never popped
    const Font* font_ = nullptr;
    Color textColor_ = 0;
    bool opaque_ = false;
    Color textBackground_ = 0xFFFFFF;
};

}  // namespace quillery::platform

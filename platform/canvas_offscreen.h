#pragma once
// A canvas that draws into an RGBA picture in memory, for rendering pages
// to PNG files and for picture tests.  The picture starts filled with the
// background colour and stays opaque.
//
// Text, for now, uses the test measurer's fixed metrics
// (canvas_test_measurer.h) and draws every glyph except the spaces (32,
// 160) as a solid box in the text colour: advance - 1 pixels wide (a
// one-pixel gap after it), from the ascent line down to the row above the
// baseline.  Real glyphs (FreeType through fontconfig) can replace the
// boxes behind the same interface later.
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/canvas_test_measurer.h"

namespace quillery::platform {

class OffscreenCanvas : public Canvas {
public:
    OffscreenCanvas(int width, int height, Color background = 0xFFFFFF);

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

    const RgbaImage& Image() const { return image_; }
    // Writes the picture as a PNG file; false when it could not.
    bool SavePng(const std::string& path) const;

private:
    const Rect& Clip() const { return clips_.back(); }
    void DrawGlyphBoxes(int x, int baseline, std::u32string_view text);

    TestMeasurer measurer_;
    RgbaImage image_;
    std::vector<Rect> clips_;  // the first is the whole picture, never popped
    const Font* font_;
    Color textColor_ = 0;
    bool opaque_ = false;
    Color textBackground_ = 0xFFFFFF;
};

}  // namespace quillery::platform

#pragma once
// A canvas that draws on another one with its origin moved: every
// coordinate, clip rectangles included, lands `dx`, `dy` further on the
// target.  A printed page uses it to put a band of the document (document
// coordinates) below the page's top margin.
#include "platform/core/canvas.h"

namespace quillery::platform {

class ShiftedCanvas : public Canvas {
public:
    // `target` outlives this canvas.
    ShiftedCanvas(Canvas& target, int dx, int dy) : target_(target), dx_(dx), dy_(dy) {}

    TextMeasurer& Measurer() override { return target_.Measurer(); }
    void SetFont(const Font& font) override { target_.SetFont(font); }
    void SetTextColor(Color color) override { target_.SetTextColor(color); }
    void SetTextBackground(bool opaque, Color background) override { target_.SetTextBackground(opaque, background); }
    void TextOut(int x, int baseline, std::u32string_view text) override { target_.TextOut(x + dx_, baseline + dy_, text); }

    void FillRect(const Rect& rect, Color color) override { target_.FillRect(Moved(rect), color); }
    void FrameRect(const Rect& rect, Color color) override { target_.FrameRect(Moved(rect), color); }
    void Line(int x1, int y1, int x2, int y2, Color color) override {
        target_.Line(x1 + dx_, y1 + dy_, x2 + dx_, y2 + dy_, color);
    }
    void Frame3D(const Rect& rect, FrameStyle style, Color light, Color dark, int thickness = 1) override {
        target_.Frame3D(Moved(rect), style, light, dark, thickness);
    }
    void DrawImage(const RgbaImage& image, const Rect& dest) override { target_.DrawImage(image, Moved(dest)); }
    void PushClip(const Rect& rect) override { target_.PushClip(Moved(rect)); }
    void PopClip() override { target_.PopClip(); }

    bool IsPrinting() const override { return target_.IsPrinting(); }
    int ColorDepth() const override { return target_.ColorDepth(); }

private:
    Rect Moved(const Rect& r) const { return Rect{r.x + dx_, r.y + dy_, r.width, r.height}; }

    Canvas& target_;
    int dx_;
    int dy_;
};

}  // namespace quillery::platform

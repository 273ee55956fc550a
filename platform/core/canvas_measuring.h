#pragma once
// A canvas that draws nothing: painting through it only finds out where
// things go (a printed page's bottom, for pages before the first one
// wanted), with the fonts of the measurer it is given.
#include "platform/core/canvas.h"

namespace quillery::platform {

class MeasuringCanvas : public Canvas {
public:
    // `measurer` outlives this canvas.
    MeasuringCanvas(TextMeasurer& measurer, bool printing, int colorDepth = 24)
        : measurer_(measurer), printing_(printing), colorDepth_(colorDepth) {}

    TextMeasurer& Measurer() override { return measurer_; }
    void SetFont(const Font&) override {}
    void SetTextColor(Color) override {}
    void SetTextBackground(bool, Color) override {}
    void TextOut(int, int, std::u32string_view) override {}
    void FillRect(const Rect&, Color) override {}
    void FrameRect(const Rect&, Color) override {}
    void Line(int, int, int, int, Color) override {}
    void Frame3D(const Rect&, FrameStyle, Color, Color, int = 1) override {}
    void DrawImage(const RgbaImage&, const Rect&) override {}
    void PushClip(const Rect&) override {}
    void PopClip() override {}
    bool IsPrinting() const override { return printing_; }
    int ColorDepth() const override { return colorDepth_; }

private:
    TextMeasurer& measurer_;
    bool printing_;
    int colorDepth_;
};

}  // namespace quillery::platform

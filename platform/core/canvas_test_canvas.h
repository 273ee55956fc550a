#pragma once
// A canvas that draws nothing and records every call as a line of text, for
// layout and paint tests to compare.  Fonts come from a TestMeasurer (fixed
// metrics, see canvas_test_measurer.h).  Calls are recorded as made, clip
// or not.  Colours are six lower-case hex digits; text is quoted, with
// characters outside ' '..'~', the quote and the backslash as \xHH.
//
//   text 10,20 'abc' font=Times New Roman 12 b color=000000
//   text 10,20 'abc' font=Arial 8 iu color=000000 bg=ffffff     (opaque)
//   fill 0,0 10x5 color=ff0000
//   frame 0,0 10x5 color=ff0000
//   line 0,0-10,0 color=000000
//   frame3d 0,0 10x5 raised light=ffffff dark=808080 width=1
//   image 0,0 20x20 from 4x4
//   push-clip 0,0 10x5
//   pop-clip
//
// Style letters, in this order, only those set: b bold, i italic,
// u underline, s strike-out.  Before SetFont the font is the default
// description's (Times New Roman 12).
#include <string>
#include <vector>

#include "platform/core/canvas.h"
#include "platform/core/canvas_test_measurer.h"

namespace quillery::platform {

class TestCanvas : public Canvas {
public:
    explicit TestCanvas(bool printing = false, int colorDepth = 24)
        : font_(&measurer_.GetFont(FontDescription{})), printing_(printing), colorDepth_(colorDepth) {}

    TextMeasurer& Measurer() override { return measurer_; }

    void SetFont(const Font& font) override { font_ = &font; }
    void SetTextColor(Color color) override { textColor_ = color; }
    void SetTextBackground(bool opaque, Color background) override;
    void TextOut(int x, int baseline, std::u32string_view text) override;

    void FillRect(const Rect& rect, Color color) override;
    void FrameRect(const Rect& rect, Color color) override;
    void Line(int x1, int y1, int x2, int y2, Color color) override;
    void Frame3D(const Rect& rect, FrameStyle style, Color light, Color dark, int thickness = 1) override;
    void DrawImage(const RgbaImage& image, const Rect& dest) override;
    void PushClip(const Rect& rect) override;
    void PopClip() override;

    bool IsPrinting() const override { return printing_; }
    int ColorDepth() const override { return colorDepth_; }

    const std::vector<std::string>& Lines() const { return lines_; }
    std::string Dump() const;  // the lines, each ended by '\n'
    void Clear() { lines_.clear(); }

    // The text of one recorded font ("Times New Roman 12 b").
    static std::string FontText(const FontDescription& description);
    static std::string QuoteText(std::u32string_view text);
    static std::string ColorText(Color color);

private:
    TestMeasurer measurer_;
    const Font* font_;
    Color textColor_ = 0;
    bool opaque_ = false;
    Color background_ = 0xFFFFFF;
    bool printing_;
    int colorDepth_;
    std::vector<std::string> lines_;
};

}  // namespace quillery::platform

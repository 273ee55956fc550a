#pragma once
// A measurer with fixed, documented metrics that need no font system, for
// layout and paint tests (and the off-screen canvas until it has real
// fonts).  With px = PointsToPixels(points) (12 pt -> 16, 10 -> 13, 8 -> 11):
//
//   every glyph's advance  (px + 1) / 2, plus 1 when bold  (any face)
//   averageCharWidth        the same
//   ascent                  px * 4 / 5
//   descent                 px - ascent
//   height                  px
//   externalLeading         px / 8
//   overhang                px / 6 when italic, else 0
//   underlineOffset         1
//   strikeoutOffset         ascent / 3
//   lineThickness           max(1, px / 16)
//
//   12 pt: advance 8 (bold 9), ascent 12, descent 4, leading 2, overhang 2
//   10 pt: advance 7 (bold 8), ascent 10, descent 3, leading 1, overhang 2
//    8 pt: advance 6 (bold 7), ascent  8, descent 3, leading 1, overhang 1
#include "platform/core/canvas_measurer.h"

namespace quillery::platform {

class TestMeasurer : public TextMeasurer {
public:
    // The metrics the rules above give, without making or caching a font.
    static FontMetrics MetricsFor(const FontDescription& description);
    static int AdvanceFor(const FontDescription& description);

protected:
    Font MakeFont(const FontDescription& description) override;
};

}  // namespace quillery::platform

#pragma once
// Where a run of text's background, underline and strike-out go, from the
// font's metrics: the same boxes on every canvas.  `x` and `baseline` are
// where the text is drawn, `width` its advance sum.
#include "platform/core/canvas_font.h"
#include "platform/core/canvas_rect.h"

namespace quillery::platform {

// From the ascent line down, the font's height.
inline Rect TextBackgroundBox(const FontMetrics& m, int x, int baseline, int width) {
    return Rect{x, baseline - m.ascent, width, m.height};
}

inline Rect UnderlineBox(const FontMetrics& m, int x, int baseline, int width) {
    return Rect{x, baseline + m.underlineOffset, width, m.lineThickness};
}

inline Rect StrikeoutBox(const FontMetrics& m, int x, int baseline, int width) {
    return Rect{x, baseline - m.strikeoutOffset, width, m.lineThickness};
}

}  // namespace quillery::platform

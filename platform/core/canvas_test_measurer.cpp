/*
 * Derives every metric from the point size and the bold and italic flags alone, so any face gives
 * the same numbers. MakeFont builds a Font from those metrics and one shared advance for all
 * glyphs.
 */
#include "platform/core/canvas_test_measurer.h"

#include <algorithm>

namespace quillery::platform {

int TestMeasurer::AdvanceFor(const FontDescription& description) {
    // Half the pixel size, rounded up: 12 pt is 16 px, (16 + 1) / 2 = 8, and 9 when bold.
    return (PointsToPixels(description.points) + 1) / 2 + (description.bold ? 1 : 0);
}

FontMetrics TestMeasurer::MetricsFor(const FontDescription& description) {
    const int px = PointsToPixels(description.points);
    FontMetrics m;
    m.ascent = px * 4 / 5;
    m.descent = px - m.ascent;
    m.height = px;
    m.externalLeading = px / 8;
    m.overhang = description.italic ? px / 6 : 0;
    m.averageCharWidth = AdvanceFor(description);
    m.underlineOffset = 1;
    m.strikeoutOffset = m.ascent / 3;
    m.lineThickness = std::max(1, px / 16);
    return m;
}

Font TestMeasurer::MakeFont(const FontDescription& description) {
    GlyphAdvances advances;
    // Every glyph gets the same advance, so a run's width is its length times this value.
    advances.fill(AdvanceFor(description));
    return Font(description, MetricsFor(description), advances);
}

}  // namespace quillery::platform

/*
 * Lays a glyph's coverage into the picture in one colour. The glyph box is placed at the pen and
 * intersected with the clip, and each covered pixel is mixed toward the text colour by its
 * coverage.
 */
#include "platform/core/canvas_raster_glyph.h"

#include <cstddef>

namespace quillery::platform {
namespace {

std::uint8_t Mix(unsigned source, std::uint8_t target, unsigned coverage) {
    return static_cast<std::uint8_t>((source * coverage + target * (255u - coverage) + 127u) / 255u);
}

}  // namespace

void RasterBlendGlyph(RgbaImage& target, const Rect& clip, const GlyphImage& glyph, int penX, int baseline,
                      Color color) {
    const Rect box = glyph.Box(penX, baseline);
    const Rect area = Intersect(clip, box);
    const unsigned channels[3] = {(color >> 16) & 0xFFu, (color >> 8) & 0xFFu, color & 0xFFu};
    for (int y = area.y; y < area.Bottom(); ++y) {
        // Rows are counted from the glyph's own top, so rows clipped off above are skipped in the
        // coverage bytes.
        const std::uint8_t* row = glyph.coverage.data() + static_cast<std::size_t>(y - box.y) * glyph.width;
        for (int x = area.x; x < area.Right(); ++x) {
            const unsigned coverage = row[x - box.x];
            // A pixel with zero coverage is left untouched, alpha included.
            if (coverage == 0) continue;
            std::uint8_t* p = target.Pixel(x, y);
            for (int i = 0; i < 3; ++i) p[i] = Mix(channels[i], p[i], coverage);
            p[3] = 255;
        }
    }
}

}  // namespace quillery::platform

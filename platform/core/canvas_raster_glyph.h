#pragma once
// An anti-aliased glyph as the off-screen canvas draws it, and the pixel
// work that lays one into an RGBA picture in the text colour.
#include <cstdint>
#include <vector>

#include "platform/core/canvas_font.h"
#include "platform/core/canvas_rect.h"
#include "platform/core/rgba_image.h"

namespace quillery::platform {

// Coverage 0 (none) to 255 (full), `width` bytes a row, rows top to bottom.
// `left` is the column of the first pixel right of the pen position, `top`
// the number of rows from the first row up to the baseline (both may be
// negative).
struct GlyphImage {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;

    // The glyph's pixels when the pen stands at (penX, baseline).
    Rect Box(int penX, int baseline) const { return Rect{penX + left, baseline - top, width, height}; }
};

// Blends `color` over the target by each pixel's coverage, touching only
// pixels inside `clip` (which the caller keeps inside the picture):
// out = (color * c + dst * (255 - c) + 127) / 255 per channel, alpha 255.
void RasterBlendGlyph(RgbaImage& target, const Rect& clip, const GlyphImage& glyph, int penX, int baseline,
                      Color color);

}  // namespace quillery::platform

#pragma once
// Pixel work on an RGBA picture for the off-screen canvas: each operation
// touches only pixels inside `clip` (which the caller keeps inside the
// picture).  Drawn pixels are opaque (alpha 255).  The screen canvas scales
// pictures with the same sampling.
#include "platform/core/canvas_font.h"
#include "platform/core/canvas_rect.h"
#include "platform/core/rgba_image.h"

namespace quillery::platform {

void RasterFill(RgbaImage& target, const Rect& clip, const Rect& rect, Color color);

// From (x1, y1) up to, not including, (x2, y2), one pixel wide.
void RasterLine(RgbaImage& target, const Rect& clip, int x1, int y1, int x2, int y2, Color color);

// `source` scaled to `dest` by nearest pixel (the source pixel under each
// target pixel's centre), blended over the target by the source alpha:
// out = (src * a + dst * (255 - a) + 127) / 255 per channel.
void RasterBlendImage(RgbaImage& target, const Rect& clip, const RgbaImage& source, const Rect& dest);

// The part `area` (inside `dest`) of `source` scaled to `dest`, sampled as
// RasterBlendImage samples: for a canvas that hands a stretched picture on
// and makes only the part it shows.
RgbaImage RasterScaledPart(const RgbaImage& source, const Rect& dest, const Rect& area);

}  // namespace quillery::platform

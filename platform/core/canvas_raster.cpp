/*
 * Pixel routines for the off-screen canvas. Fills and lines write opaque pixels, while picture
 * drawing and scaled extraction pick source pixels by nearest pixel through SourceIndex. Each
 * routine that draws into the target either intersects its area with the clip or tests each pixel
 * against it.
 */
#include "platform/core/canvas_raster.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace quillery::platform {
namespace {

void PutPixel(RgbaImage& target, int x, int y, Color color) {
    std::uint8_t* p = target.Pixel(x, y);
    p[0] = static_cast<std::uint8_t>(color >> 16);
    p[1] = static_cast<std::uint8_t>(color >> 8);
    p[2] = static_cast<std::uint8_t>(color);
    p[3] = 255;
}

std::uint8_t Mix(std::uint8_t source, std::uint8_t target, unsigned alpha) {
    // Adding 127 makes the division by 255 round to nearest. Alpha 255 gives the source and 0
    // gives the target; source 255 over target 0 at alpha 128 gives (32640 + 127) / 255 = 128.
    return static_cast<std::uint8_t>((source * alpha + target * (255u - alpha) + 127u) / 255u);
}

void BlendPixel(std::uint8_t* target, const std::uint8_t* source) {
    const unsigned alpha = source[3];
    for (int i = 0; i < 3; ++i) target[i] = Mix(source[i], target[i], alpha);
    // The target's alpha becomes 255 whatever the source's alpha was, keeping the picture opaque.
    target[3] = 255;
}

// The source index under the centre of target pixel `i` of `count`.
int SourceIndex(int i, int count, int sourceCount) {
    // Maps the pixel centre i + 0.5 into source pixels using integers only. For example, 4 source
    // pixels onto 2 targets give 4 / 4 = 1 and 12 / 4 = 3. The 64-bit products keep large sizes
    // from overflowing.
    const long long index = (2LL * i + 1) * sourceCount / (2LL * count);
    return static_cast<int>(index);
}

}  // namespace

RgbaImage RasterScaledPart(const RgbaImage& source, const Rect& dest, const Rect& area) {
    if (source.Empty() || area.Empty()) return {};
    RgbaImage part(area.width, area.height);
    for (int y = 0; y < area.height; ++y) {
        // Offsets are taken from dest, not from area, so the part matches what RasterBlendImage
        // draws at those same pixels.
        const int sourceY = SourceIndex(area.y + y - dest.y, dest.height, source.height);
        for (int x = 0; x < area.width; ++x) {
            const int sourceX = SourceIndex(area.x + x - dest.x, dest.width, source.width);
            const std::uint8_t* from = source.Pixel(sourceX, sourceY);
            std::copy(from, from + 4, part.Pixel(x, y));
        }
    }
    return part;
}

void RasterFill(RgbaImage& target, const Rect& clip, const Rect& rect, Color color) {
    const Rect area = Intersect(clip, rect);
    for (int y = area.y; y < area.Bottom(); ++y) {
        for (int x = area.x; x < area.Right(); ++x) PutPixel(target, x, y, color);
    }
}

void RasterLine(RgbaImage& target, const Rect& clip, int x1, int y1, int x2, int y2, Color color) {
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    // This is Bresenham's error term over both axes. Because dy is negative, one loop handles
    // every direction.
    int error = dx + dy;
    int x = x1;
    int y = y1;
    // The loop stops on reaching (x2, y2) without plotting it, so equal endpoints draw nothing.
    while (x != x2 || y != y2) {
        if (clip.Contains(x, y)) PutPixel(target, x, y, color);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

void RasterBlendImage(RgbaImage& target, const Rect& clip, const RgbaImage& source, const Rect& dest) {
    // An empty dest also keeps SourceIndex from dividing by zero.
    if (source.Empty() || dest.Empty()) return;
    const Rect area = Intersect(clip, dest);
    for (int y = area.y; y < area.Bottom(); ++y) {
        const int sourceY = SourceIndex(y - dest.y, dest.height, source.height);
        for (int x = area.x; x < area.Right(); ++x) {
            const int sourceX = SourceIndex(x - dest.x, dest.width, source.width);
            BlendPixel(target.Pixel(x, y), source.Pixel(sourceX, sourceY));
        }
    }
}

}  // namespace quillery::platform

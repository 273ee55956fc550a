// Frame composition on the RGBA picture of a GIF image.
#include "engine/gif/compose.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace quillery::gif {
namespace {

// The part of the frame inside the picture (frames normally lie inside, as
// the picture is grown to hold them; anything outside is cut off).
struct Area {
    // Half-open bounds, [x0, x1) by [y0, y1).
    int x0, y0, x1, y1;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    std::size_t RowBytes() const { return static_cast<std::size_t>(x1 - x0) * 4; }
};

// Clips the frame to the picture. A frame at left -5, 20 wide, on a 10-wide picture gets x0 0 and
// x1 min(15, 10) = 10.
Area AreaOf(const platform::RgbaImage& picture, const GifFrame& frame) {
    return Area{std::max(frame.left, 0), std::max(frame.top, 0), std::min(frame.left + frame.width, picture.width),
                std::min(frame.top + frame.height, picture.height)};
}

using RgbaPalette = std::array<std::array<std::uint8_t, 4>, 256>;

// Entry i takes bytes 3i..3i+2 of the table with alpha always 255. Transparency is handled by
// skipping the transparent index, not by alpha.
RgbaPalette OpaquePalette(const ColourTable& table) {
    RgbaPalette palette;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        palette[i] = {table[i * 3], table[i * 3 + 1], table[i * 3 + 2], 255};
    }
    return palette;
}

void FillArea(platform::RgbaImage& picture, const Area& area, std::array<std::uint8_t, 4> colour) {
    for (int y = area.y0; y < area.y1; ++y) {
        std::uint8_t* out = picture.Pixel(area.x0, y);
        for (int x = area.x0; x < area.x1; ++x, out += 4) std::memcpy(out, colour.data(), 4);
    }
}

void SaveArea(const platform::RgbaImage& picture, const Area& area, std::vector<std::uint8_t>& saved) {
    saved.resize(area.RowBytes() * static_cast<std::size_t>(area.y1 - area.y0));
    std::uint8_t* out = saved.data();
    for (int y = area.y0; y < area.y1; ++y, out += area.RowBytes()) {
        std::memcpy(out, picture.Pixel(area.x0, y), area.RowBytes());
    }
}

// Does nothing unless `saved` holds exactly this area's bytes. For example, an empty save (size 0)
// never writes over a non-empty area.
void RestoreArea(platform::RgbaImage& picture, const Area& area, const std::vector<std::uint8_t>& saved) {
    if (saved.size() != area.RowBytes() * static_cast<std::size_t>(area.y1 - area.y0)) return;
    const std::uint8_t* in = saved.data();
    for (int y = area.y0; y < area.y1; ++y, in += area.RowBytes()) {
        std::memcpy(picture.Pixel(area.x0, y), in, area.RowBytes());
    }
}

// The frame's row for picture row y, starting at the clipped x0: offset (y - top) * width + (x0 -
// left).
const std::uint8_t* FrameRow(const GifFrame& frame, const Area& area, int y) {
    return frame.indices.data() + static_cast<std::size_t>(y - frame.top) * static_cast<std::size_t>(frame.width) +
           static_cast<std::size_t>(area.x0 - frame.left);
}

}  // namespace

void FillBackground(platform::RgbaImage& picture, bool imageTransparent) {
    FillArea(picture, Area{0, 0, picture.width, picture.height}, {0, 0, 0, imageTransparent ? std::uint8_t{0} : std::uint8_t{255}});
}

void ComposeFrame(platform::RgbaImage& picture, const GifFrame& frame, std::vector<std::uint8_t>& saved) {
    const Area area = AreaOf(picture, frame);
    // The save comes before the early return, so `saved` always belongs to this frame. An empty
    // area saves as Area{}, zero bytes, and not as an older frame's contents.
    if (frame.disposal == Disposal::kPrevious) SaveArea(picture, area.Empty() ? Area{} : area, saved);
    if (area.Empty() || frame.indices.empty()) return;
    const RgbaPalette palette = OpaquePalette(frame.palette);
    for (int y = area.y0; y < area.y1; ++y) {
        const std::uint8_t* in = FrameRow(frame, area, y);
        std::uint8_t* out = picture.Pixel(area.x0, y);
        if (frame.transparent) {
            for (int x = area.x0; x < area.x1; ++x, ++in, out += 4) {
                // A pixel with the transparent index keeps what earlier frames left there.
                if (*in != frame.transparentIndex) std::memcpy(out, palette[*in].data(), 4);
            }
        } else {
            for (int x = area.x0; x < area.x1; ++x, ++in, out += 4) std::memcpy(out, palette[*in].data(), 4);
        }
    }
}

void DisposeFrame(platform::RgbaImage& picture, const GifFrame& frame, bool imageTransparent,
                  const std::vector<std::uint8_t>& saved) {
    const Area area = AreaOf(picture, frame);
    if (area.Empty()) return;
    // Disposal 0 and 1 match neither branch and leave the picture as drawn.
    if (frame.disposal == Disposal::kBackground) {
        FillArea(picture, area, {0, 0, 0, imageTransparent ? std::uint8_t{0} : std::uint8_t{255}});
    } else if (frame.disposal == Disposal::kPrevious) {
        RestoreArea(picture, area, saved);
    }
}

}  // namespace quillery::gif

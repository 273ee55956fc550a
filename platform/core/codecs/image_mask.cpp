/*
 * Colour-key masking sets alpha to 0 in place. Both functions first check that the buffer is
 * exactly width * height * 4 bytes, so pixel indexing stays inside it.
 */
#include "platform/core/codecs/image_mask.h"

#include <cstddef>

namespace quillery::platform {
namespace {

bool WellFormed(const RgbaImage& image) {
    return !image.Empty() &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

}  // namespace

std::optional<Rgb> LowerLeftColour(const RgbaImage& image) {
    if (!WellFormed(image)) return std::nullopt;
    // Row height - 1 is the bottom row, since rows count from the top.
    const std::uint8_t* pixel = image.Pixel(0, image.height - 1);
    return Rgb{pixel[0], pixel[1], pixel[2]};
}

bool MakeMask(RgbaImage& image, std::optional<Rgb> colour) {
    // For an empty or malformed image no default key is found, so the call returns false and
    // leaves the image untouched.
    if (!colour) colour = LowerLeftColour(image);
    if (!colour || !WellFormed(image)) return false;
    for (std::size_t at = 0; at < image.pixels.size(); at += 4) {
        std::uint8_t* pixel = image.pixels.data() + at;
        // Only the alpha changes; the colour channels of masked pixels are kept.
        if (pixel[0] == colour->r && pixel[1] == colour->g && pixel[2] == colour->b) pixel[3] = 0;
    }
    return true;
}

}  // namespace quillery::platform

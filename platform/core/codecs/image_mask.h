#pragma once
// Colour-key transparency: the masks of the image cache, kept as alpha.
// Every pixel whose red, green and blue equal the key colour becomes fully
// transparent (alpha 0); every other pixel keeps its alpha.
#include <optional>

#include "platform/core/codecs/rgb.h"
#include "platform/core/rgba_image.h"

namespace quillery::platform {

// The colour of the lower-left pixel; none for an empty or malformed image.
std::optional<Rgb> LowerLeftColour(const RgbaImage& image);

// Masks the pixels of `colour`, or of the lower-left pixel's colour when none
// is given.  False (and the image untouched) when no mask can be made: an
// empty image, or one whose pixel buffer does not match its size.
bool MakeMask(RgbaImage& image, std::optional<Rgb> colour = std::nullopt);

}  // namespace quillery::platform

#pragma once
// PNG pictures to RGBA through libpng: every colour type and bit depth
// (palette, grey and grey with alpha, RGB, RGBA; 1 to 16 bits, 16-bit samples
// scaled to 8), transparency chunks as alpha, interlaced or not.  No gamma
// or colour-profile correction: the samples are taken as they are.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/rgba_image.h"

namespace quillery::platform {

// The picture, or none when libpng rejects the data, the data ends before
// the picture does, or the picture is larger than ImageSizeAllowed or
// `maxPixels` allow (checked after the header is read, before any pixel
// buffer is made).  libpng's errors return here.
std::optional<RgbaImage> DecodePng(std::string_view data, std::int64_t maxPixels = kMaxImagePixels);

}  // namespace quillery::platform

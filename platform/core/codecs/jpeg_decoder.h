#pragma once
// JPEG pictures to RGBA through libjpeg: baseline and progressive, colour and
// greyscale, and CMYK/YCCK (Adobe's inverted form when the Adobe marker says
// so).  Always true colour; pictures come out opaque.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/rgba_image.h"

namespace quillery::platform {

// The picture, or none when libjpeg rejects the data or the picture is larger
// than ImageSizeAllowed or `maxPixels` allow (checked after the header is
// read, before any pixel buffer is made).  libjpeg's errors return here; it
// never ends the program.  Data that ends early gives what libjpeg made of it.
std::optional<RgbaImage> DecodeJpeg(std::string_view data, std::int64_t maxPixels = kMaxImagePixels);

}  // namespace quillery::platform

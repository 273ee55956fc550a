#pragma once
// Windows and OS/2 bitmap files (.bmp) to RGBA, by a decoder of our own.
//
// Read: the core header (12 bytes: 1, 4, 8 and 24 bits) and the information
// header (40 bytes, and its longer versions of 52, 56, 108 and 124 bytes read
// as the first 40 plus colour masks): 1, 4 and 8 bits through the palette,
// 16 bits (5-5-5, or the masks of a bit-fields file), 24 bits, 32 bits (the
// fourth byte ignored, or the masks); RLE8 and RLE4 with their end-of-line,
// end-of-bitmap and delta escapes; rows bottom-up or top-down.  Pictures come
// out opaque.  Pixels an RLE stream never sets keep palette colour 0.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/rgba_image.h"

namespace quillery::platform {

// The picture, or none when the file is malformed, truncated (an RLE stream
// that stops early keeps what it set), or larger than ImageSizeAllowed or
// `maxPixels` allow.  Never throws on bad data; sizes are checked before any
// buffer is made.
std::optional<RgbaImage> DecodeBmp(std::string_view file, std::int64_t maxPixels = kMaxImagePixels);

}  // namespace quillery::platform

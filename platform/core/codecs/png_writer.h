#pragma once
// RGBA pictures to PNG files (8-bit RGBA, not interlaced), through libpng:
// what the viewer's --render option writes.
#include <optional>
#include <string>

#include "platform/core/rgba_image.h"

namespace quillery::platform {

// The PNG file's bytes; none for an empty or malformed picture.
std::optional<std::string> EncodePng(const RgbaImage& image);

// Writes the picture to `path` (replacing the file); false when it could not
// be encoded or written.
bool WritePngFile(const RgbaImage& image, const std::string& path);

}  // namespace quillery::platform

#pragma once
// Quick looks at a file's first blocks for the colour its format marks
// transparent, as the image cache's file loader asks for them (no pixels are
// decoded).
#include <optional>
#include <string_view>

#include "platform/core/codecs/rgb.h"

namespace quillery::platform {

// A GIF whose global colour table is followed directly by a graphic-control
// extension with its transparency flag set: the colour of the transparent
// index in the global table.  None otherwise (also without a global table).
std::optional<Rgb> GifLeadingTransparentColour(std::string_view gif);

// A palette PNG whose transparency chunk gives the first palette colour an
// alpha below 127: that colour.  The walk stops at the first image-data or
// end chunk.  None otherwise.
std::optional<Rgb> PngFirstPaletteTransparentColour(std::string_view png);

}  // namespace quillery::platform

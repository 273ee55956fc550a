#pragma once
// Composing GIF frames into one RGBA picture and disposing of them again, as
// the frames' disposal methods say.
#include <cstdint>
#include <vector>

#include "engine/gif/file.h"
#include "platform/core/rgba_image.h"

namespace quillery::gif {

// What the picture holds before any frame: transparent black when some frame
// of the image is transparent, else opaque black.
void FillBackground(platform::RgbaImage& picture, bool imageTransparent);

// Draws the frame at its place: a transparent frame's transparent pixels keep
// what the picture had, every other pixel becomes the frame's colour, opaque.
// A frame with disposal 3 first saves the area it covers into `saved`.
void ComposeFrame(platform::RgbaImage& picture, const GifFrame& frame, std::vector<std::uint8_t>& saved);

// Disposal 2: the frame's area becomes the background colour (black,
// transparent when the image is transparent).  Disposal 3: the area gets back
// what `saved` holds.  Disposal 0 and 1: nothing.
void DisposeFrame(platform::RgbaImage& picture, const GifFrame& frame, bool imageTransparent,
                  const std::vector<std::uint8_t>& saved);

}  // namespace quillery::gif

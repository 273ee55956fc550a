#pragma once
// One image of a GIF file: its descriptor, local colour table and pixels.
#include <cstdint>
#include <vector>

#include "engine/gif/bytes.h"
#include "engine/gif/file.h"

namespace quillery::gif {

// The Graphic Control Extension that applies to the next image descriptor.
struct GraphicControl {
    std::uint8_t flags = 0;
    int delay = 0;  // hundredths of a second
    std::uint8_t transparentIndex = 0;
};

// Reads the descriptor after its separator (",") and the local colour table;
// without one the frame takes `global`.  Fills everything but the comment and
// the indices.  False when the data ends inside them.
bool ReadFrameHeader(GifBytes& in, const GraphicControl& control, const ColourTable& global, GifFrame& frame);

// Reads the minimum code size and the data sub-blocks; unless `infoOnly`,
// decodes them into frame.indices (pixels the data does not reach keep the
// transparent index of a transparent frame, else 0) and puts interlaced rows
// in their places.  `scratch` is reused between frames.  False when the data
// ends before the code size or the code size is unusable.
bool ReadFramePixels(GifBytes& in, bool infoOnly, std::vector<std::uint8_t>& scratch, GifFrame& frame);

// The rows of an interlaced image in the order the data gives them: rows
// 0, 8, 16, ...; 4, 12, ...; 2, 6, ...; 1, 3, ...
std::vector<int> InterlacedRowOrder(int height);

}  // namespace quillery::gif

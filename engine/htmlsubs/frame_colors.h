#pragma once
// The two colours of a 3-D frame (a rule's groove, a table's borders): the
// light edge is white, or silver where white would vanish (a white page,
// paper); the dark edge is grey.  A monochrome printer draws both black.
#include "platform/core/canvas.h"

namespace quillery {

class TSectionList;

struct FrameColors {
    platform::Color light = 0;
    platform::Color dark = 0;
};

FrameColors FrameColorsFor(const TSectionList& root, const platform::Canvas& canvas);

}  // namespace quillery

#pragma once
// The engine's built-in pictures, decoded once from the files built into the
// program (assets/engine/, made by scripts/assetgen/engine_images.py):
//   image-pending.png  16 x 16, opaque: shown while a picture is on its way
//   image-error.png    16 x 16, transparent round the page: a picture that
//                      could not be had (its mask is its alpha)
//   cursor-hand.png    16 x 16 pointing hand, the link cursor; hot spot at
//                      the finger tip, (5, 0)
// A picture missing from the program comes out as a 1 x 1 transparent one.
#include "platform/core/rgba_image.h"

namespace quillery {

struct CursorPicture {
    platform::RgbaImage image;
    int hotX = 0;
    int hotY = 0;
};

const platform::RgbaImage& PendingImage();
const platform::RgbaImage& ErrorImage();
const CursorPicture& HandCursor();

}  // namespace quillery

#pragma once
// A picture file opened on its own (the viewer given an image instead of a
// page, and its --render option): a still picture or an animated GIF with its
// own animation.
#include <memory>
#include <optional>
#include <string>

#include "engine/htmlgif/htmlgif.h"
#include "platform/core/rgba_image.h"

namespace quillery {

struct PictureFile {
    platform::RgbaImage still;          // when not animated
    std::unique_ptr<TGIFImage> animation;  // when animated, at frame 1

    bool Empty() const { return still.Empty() && !animation; }
    // What is shown now: the still picture or the animation's composition.
    const platform::RgbaImage& Current() const { return animation ? animation->Composition() : still; }
};

// Loads the file as the engine loads images (GIF, JPEG, BMP, PNG by their
// first bytes); empty when it is no picture.
PictureFile LoadPictureFile(const std::string& path);

// The picture as the viewer shows it at animation step `frame` (1 = the
// first frame; stills ignore it), or nothing when the file is no picture.
std::optional<platform::RgbaImage> RenderPictureFrame(const std::string& path, int frame);

}  // namespace quillery

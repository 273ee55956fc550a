#pragma once
// What a TGIFImage holds; shared by the files that implement it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gif/file.h"
#include "engine/htmlgif/htmlgif.h"
#include "platform/core/rgba_image.h"

namespace quillery {

struct TGIFImage::State {
    // The frames are never changed after a load, so copies share them.
    std::shared_ptr<const gif::GifFile> file;
    bool empty = true;
    bool infoOnly = false;

    platform::RgbaImage composition;
    std::vector<std::uint8_t> saved;  // the area under the current frame, when its disposal is 3

    int currentFrame = 1;  // 1-based
    int iteration = 1;
    int speed = 100;
    bool visible = true;
    bool animate = false;
    bool firstStep = true;
    std::uint32_t lastChange = 0;
    std::uint32_t delay = 0;

    int FrameCount() const { return file ? static_cast<int>(file->frames.size()) : 0; }
    const gif::GifFrame& Frame(int frame) const { return file->frames[static_cast<std::size_t>(frame - 1)]; }
    bool HasPixels() const { return !empty && !infoOnly && FrameCount() > 0; }
    void Clear() {
        file.reset();
        empty = true;
        composition = platform::RgbaImage();
        saved.clear();
        currentFrame = 1;
        iteration = 1;
        firstStep = true;
    }
    // The current frame's delay at the current speed, at least 1 ms.
    std::uint32_t CurrentDelay() const;
    // A fresh composition showing frame 1, and the animation at its start.
    void StartComposition();
    void Compose(int frame);
    void Dispose(int frame);
};

}  // namespace quillery

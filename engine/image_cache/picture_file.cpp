#include "engine/image_cache/picture_file.h"

#include <cstdint>

#include "engine/image_cache/fetch.h"

namespace quillery {
namespace {

// Longer than the longest frame delay (65,535 hundredths of a second at the
// slowest speed), and short enough for the wrapping clock's differences.
constexpr std::uint32_t kPastAnyDelayMs = 1u << 30;

}  // namespace

PictureFile LoadPictureFile(const std::string& path) {
    // A private cache: a picture opened on its own is not a document's.
    TStringBitmapList cache;
    TImageFetcher fetcher(cache);
    std::uint8_t transparent = 0;
    bool pending = false;
    bool fromCache = false;
    const FetchedImage fetched = fetcher.FetchImage(path, transparent, pending, fromCache);
    PictureFile picture;
    if (fetched.gif) {
        picture.animation = fetched.gif->CreateCopy();
        picture.animation->SetVisible(true);
    } else if (fetched.bitmap) {
        picture.still = *fetched.bitmap;
    }
    return picture;
}

std::optional<platform::RgbaImage> RenderPictureFrame(const std::string& path, int frame) {
    PictureFile picture = LoadPictureFile(path);
    if (picture.Empty()) return std::nullopt;
    if (!picture.animation) return picture.still;
    // The animation runs as the viewer's timer runs it, each tick late
    // enough for any frame's delay: the first tick only ends the start, each
    // later one shows the next frame, and once the loop count's plays are
    // done the animation stops on its last frame, as the window's does.
    TGIFImage& animation = *picture.animation;
    std::uint32_t now = 0;
    animation.SetAnimate(true, now);
    for (int step = 1; step < frame && animation.Animate();) {
        now += kPastAnyDelayMs;
        if (animation.AnimationStep(now)) ++step;
    }
    return animation.Composition();
}

}  // namespace quillery

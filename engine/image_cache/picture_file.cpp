#include "engine/image_cache/picture_file.h"

#include "engine/image_cache/fetch.h"

namespace quillery {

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
    // Each step disposes of the frame shown and composes the next, exactly as
    // the running animation does, so frame N shows what the viewer shows.
    const int frames = picture.animation->FrameCount();
    for (int step = 2; step <= frame; ++step) picture.animation->SetCurrentFrame((step - 1) % frames + 1);
    return picture.animation->Composition();
}

}  // namespace quillery

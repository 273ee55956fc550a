/*
 * Decodes each built-in picture on its first request and keeps it in a function-local static for
 * the rest of the process, so every later call returns the same object. Each getter goes through
 * Decode, which gives a 1 x 1 picture when the asset does not decode.
 */
#include "engine/image_cache/builtin_images.h"

#include <optional>
#include <string_view>

#include "platform/core/codecs/png_decoder.h"
#include "shared/embedded_assets.h"

namespace quillery {
namespace {

// The hand cursor's hot spot, stored next to its picture in CursorPicture.
constexpr int kHandHotX = 5;
constexpr int kHandHotY = 0;

platform::RgbaImage Decode(std::string_view assetName) {
    // Moves the decoded picture out of the optional instead of copying it.
    if (std::optional<platform::RgbaImage> image = platform::DecodePng(FindAsset(assetName))) return std::move(*image);
    return platform::RgbaImage(1, 1);  // all zero: transparent
}

}  // namespace

const platform::RgbaImage& PendingImage() {
    static const platform::RgbaImage image = Decode("image-pending.png");
    return image;
}

const platform::RgbaImage& ErrorImage() {
    static const platform::RgbaImage image = Decode("image-error.png");
    return image;
}

const CursorPicture& HandCursor() {
    static const CursorPicture cursor{Decode("cursor-hand.png"), kHandHotX, kHandHotY};
    return cursor;
}

}  // namespace quillery

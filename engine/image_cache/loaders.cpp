/*
 * Turns image data from a file, a stream, a loaded GIF or a ready bitmap into a cache entry. Every
 * path that yields a still picture builds its entry through StillItem, which sets Image and, by
 * transparency mode, Masked; ItemFromGif keeps an animated GIF whole instead. The transparent
 * argument goes both ways: the loaders overwrite it with 0, 2 or 3 when the data settles the mode,
 * and the caller reads it back. LoadImageFile, LoadImageStream, ItemFromGif and ItemFromBitmap
 * catch std::exception and return null, so a failed load just gives no entry.
 */
#include "engine/image_cache/loaders.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/codecs/bmp_decoder.h"
#include "platform/core/codecs/image_kind.h"
#include "platform/core/codecs/image_mask.h"
#include "platform/core/codecs/jpeg_decoder.h"
#include "platform/core/codecs/png_decoder.h"
#include "platform/core/codecs/transparency_scan.h"
#include "shared/wmiscio.h"

namespace quillery {
namespace {

using platform::ImageKind;
using platform::RgbaImage;

// A 32-bit bitmap of the largest allowed picture, with room for its headers.
constexpr std::uintmax_t kMaxImageFileBytes = platform::kMaxImagePixels * 4 + 64 * 1024;
// StreamItem returns null for any stream shorter than this, before trying a decoder.
constexpr std::size_t kMinStreamBytes = 20;

std::optional<std::string> ReadImageFile(const std::string& name) {
    std::error_code error;
    // Missing paths and directories fail here; the error_code overloads keep filesystem errors
    // from throwing.
    if (!std::filesystem::is_regular_file(name, error)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(name, error);
    // The size is checked before the buffer is allocated, so an oversized file never gets a buffer
    // of its size.
    if (error || size > kMaxImageFileBytes) return std::nullopt;
    std::ifstream file(name, std::ios::binary);
    std::string data(static_cast<std::size_t>(size), '\0');
    // A file that yields fewer bytes than its measured size fails the read and gives nothing.
    if (!file.read(data.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return data;
}

bool HasExtension(const std::string& name, std::string_view extension) {
    // Case-insensitive suffix test: "A.PNG" matches ".png", so the extension must be passed in
    // lower case.
    return name.size() >= extension.size() && LowerAscii(name.substr(name.size() - extension.size())) == extension;
}

// An entry for a still picture.  `ownMask`: the picture already carries the
// entry's mask (the image's own transparency or a colour key), so it is both
// the plain and the masked picture.
std::unique_ptr<TBitmapItem> StillItem(RgbaImage picture, std::uint8_t transparent, bool ownMask) {
    auto item = std::make_unique<TBitmapItem>();
    item->Transparent = transparent;
    item->Image = std::make_shared<const RgbaImage>(std::move(picture));
    // A picture that is its own mask shares one object as Image and Masked, and DecodedPixels
    // counts it once.
    if (ownMask) {
        item->Masked = item->Image;
    } else if (transparent == 1) {
        AddLowerLeftMask(*item);
    }
    return item;
}

// Bitmap, JPEG or PNG by content; `kind` is told which one it was.
std::optional<RgbaImage> DecodeStill(std::string_view data, ImageKind& kind, std::int64_t maxPixels) {
    // Set before decoding, so the caller can read the kind even when this returns nothing.
    kind = platform::ImageKindOf(data);
    switch (kind) {
    case ImageKind::Bitmap: return platform::DecodeBmp(data, maxPixels);
    case ImageKind::Jpeg: return platform::DecodeJpeg(data, maxPixels);
    case ImageKind::Png: return platform::DecodePng(data, maxPixels);
    default: return std::nullopt;
    }
}

std::unique_ptr<TBitmapItem> FileItem(const std::string& name, std::string_view data, std::uint8_t& transparent,
                                      std::int64_t maxPixels) {
    std::optional<platform::Rgb> keyColour;
    bool ownMask = false;
    // The transparency mode comes from the file's extension, the decoder from its content; bytes
    // that are not bitmap, JPEG or PNG make the entry fail whatever the name.
    if (HasExtension(name, ".gif")) {
        keyColour = platform::GifLeadingTransparentColour(data);
        // Mode 2 only when the data names a leading transparent colour; otherwise the caller's
        // mode stands.
        if (keyColour) transparent = 2;
    } else if (HasExtension(name, ".png") && platform::PngFirstPaletteTransparentColour(data)) {
        transparent = 3;
        ownMask = true;
    }
    ImageKind kind = ImageKind::Unknown;
    std::optional<RgbaImage> picture = DecodeStill(data, kind, maxPixels);
    if (!picture) return nullptr;
    // ownMask follows whether MakeMask applied the colour key; when it did not, a mode-2 entry
    // ends up with no Masked at all.
    if (keyColour) ownMask = platform::MakeMask(*picture, keyColour);
    return StillItem(std::move(*picture), transparent, ownMask);
}

std::unique_ptr<TBitmapItem> StreamItem(std::string_view data, std::uint8_t& transparent, std::int64_t maxPixels) {
    if (data.size() < kMinStreamBytes) return nullptr;
    ImageKind kind = ImageKind::Unknown;
    std::optional<RgbaImage> picture = DecodeStill(data, kind, maxPixels);
    if (!picture) return nullptr;
    bool ownMask = false;
    // A JPEG stream is always stored opaque, even when mode 1 was asked for; file loads do not do
    // this.
    if (kind == ImageKind::Jpeg) transparent = 0;
    if (kind == ImageKind::Png && platform::PngFirstPaletteTransparentColour(data)) {
        transparent = 3;
        ownMask = true;
    }
    return StillItem(std::move(*picture), transparent, ownMask);
}

}  // namespace

void AddLowerLeftMask(TBitmapItem& item) {
    if (!item.Image) return;
    // The mask goes on a copy, so Image stays plain; when MakeMask returns false the copy is
    // discarded and Masked is left as it was.
    RgbaImage masked = *item.Image;
    if (platform::MakeMask(masked)) item.Masked = std::make_shared<const RgbaImage>(std::move(masked));
}

std::unique_ptr<TBitmapItem> LoadImageFile(const std::string& name, std::uint8_t& transparent, std::int64_t maxPixels) {
    try {
        const std::optional<std::string> data = ReadImageFile(name);
        // A missing, oversized or unreadable file gives null without reaching a decoder.
        return data ? FileItem(name, *data, transparent, maxPixels) : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::unique_ptr<TBitmapItem> LoadImageStream(std::string_view data, std::uint8_t& transparent, std::int64_t maxPixels) {
    try {
        return StreamItem(data, transparent, maxPixels);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::unique_ptr<TBitmapItem> ItemFromGif(GifLoad load, std::uint8_t& transparent) {
    if (!load.image) return nullptr;
    try {
        // An animated GIF is kept whole with the caller's mode; a still one is flattened to its
        // first frame and stored like any still picture.
        if (!load.nonAnimated) {
            auto item = std::make_unique<TBitmapItem>();
            item->Gif = std::move(load.image);
            item->Transparent = transparent;
            return item;
        }
        RgbaImage picture = load.image->FirstFrameBitmap();
        if (picture.Empty()) return nullptr;
        const bool own = load.image->IsTransparent();
        // A GIF with its own transparency reports mode 2 and serves as its own mask.
        if (own) transparent = 2;
        // The load's hold on the GIF is dropped once its first frame has been copied out; the
        // entry keeps only the still picture.
        load.image.reset();
        return StillItem(std::move(picture), transparent, own);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::unique_ptr<TBitmapItem> ItemFromBitmap(RgbaImage bitmap, std::optional<platform::Rgb> colour,
                                            std::uint8_t& transparent) {
    try {
        if (!platform::LowerLeftColour(bitmap)) return nullptr;  // empty or malformed
        // A given colour that MakeMask applies makes the bitmap its own mask in mode 2; otherwise
        // the caller's mode stands, and mode 1 gets a lower-left mask through StillItem.
        if (colour && platform::MakeMask(bitmap, colour)) {
            transparent = 2;
            return StillItem(std::move(bitmap), transparent, true);
        }
        return StillItem(std::move(bitmap), transparent, false);
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace quillery

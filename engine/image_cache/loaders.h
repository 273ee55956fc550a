#pragma once
// The image cache's loaders: pictures from files, request streams, GIF loads
// and request bitmaps, made into cache entries.  Loaders swallow their own
// errors (bad data, unreadable files, memory) and give none.  The file and
// stream loaders refuse a picture of more than `maxPixels` pixels before they
// decode it.
//
// True colour only: pictures are RGBA, masks are alpha, and nothing is
// converted for palette screens.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/htmlgif/htmlgif.h"
#include "engine/image_cache/image_cache.h"
#include "platform/core/codecs/rgb.h"

namespace quillery {

// An existing file, read by its content: bitmap, JPEG or PNG (any other
// content gives none).  A ".gif" file whose global colour table is followed
// by a transparency-flagged graphic-control extension sets transparent := 2
// and masks that colour; a ".png" whose first palette colour is marked
// transparent (alpha below 127) sets transparent := 3 and keeps the PNG's own
// alpha as its mask.  Otherwise transparent 1 adds a lower-left-pixel mask.
std::unique_ptr<TBitmapItem> LoadImageFile(const std::string& name, std::uint8_t& transparent,
                                           std::int64_t maxPixels = platform::kMaxImagePixels);

// Request data of at least 20 bytes holding a bitmap, a JPEG (transparent :=
// 0) or a PNG (transparent := 3 as for files); transparent 1 adds a
// lower-left-pixel mask.
std::unique_ptr<TBitmapItem> LoadImageStream(std::string_view data, std::uint8_t& transparent,
                                             std::int64_t maxPixels = platform::kMaxImagePixels);

// An animated GIF stays a GIF.  A still one becomes its picture: with the
// GIF's own transparency (transparent := 2) when it has some, else with a
// lower-left-pixel mask when transparent 1 is asked for.
std::unique_ptr<TBitmapItem> ItemFromGif(GifLoad load, std::uint8_t& transparent);

// A bitmap handed over by a bitmap request: with a colour, that colour is
// masked and transparent := 2; otherwise transparent 1 adds a lower-left-pixel
// mask.  None for an empty or malformed bitmap.
std::unique_ptr<TBitmapItem> ItemFromBitmap(platform::RgbaImage bitmap, std::optional<platform::Rgb> colour,
                                            std::uint8_t& transparent);

// Makes the entry's lower-left-pixel mask (a masked copy of its picture).
void AddLowerLeftMask(TBitmapItem& item);

}  // namespace quillery

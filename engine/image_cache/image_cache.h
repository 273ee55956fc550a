#pragma once
// The process-wide image cache: every picture the documents show, under its
// upper-cased, trimmed name, kept while documents use it and for MaxCache
// further document loads after that.
//
// An entry holds either a still picture (its transparency as alpha) or an
// animated GIF.  Pictures are shared: a document that holds one keeps it
// alive even when the cache lets the entry go.  Used only from the thread
// that owns the windows.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/rgba_image.h"

namespace quillery {

class TGIFImage;

using SharedPicture = std::shared_ptr<const platform::RgbaImage>;

// One cache entry.
struct TBitmapItem {
    // A still picture, with the image's own transparency (a GIF's transparent
    // colour, a PNG's alpha) as alpha.
    SharedPicture Image;
    // The picture with the entry's mask applied (alpha 0 where the mask says
    // transparent): the same picture as Image when the mask is the image's
    // own (Transparent 2 or 3), a masked copy for a lower-left-pixel mask
    // (Transparent 1); none while the entry has no mask.
    SharedPicture Masked;
    // An animated GIF instead of a still picture.
    std::shared_ptr<TGIFImage> Gif;
    int Age = 0;       // document loads since the entry was last used
    int UseCount = 0;  // image objects holding it
    std::uint8_t Transparent = 0;  // 0 opaque, 1 lower-left pixel, 2 by a colour, 3 the image's own

    bool HasMask() const { return Masked != nullptr; }
    // The pixels the entry holds: its picture, a masked copy of it, or the
    // GIF's frames and composition.
    std::int64_t DecodedPixels() const;
};

// The upper-cased (A-Z only) name with characters up to 32 trimmed from
// both ends.
std::string ImageCacheKey(std::string_view name);

class TStringBitmapList {
public:
    static constexpr int kDefaultMaxCache = 4;

    int Count() const { return static_cast<int>(entries_.size()); }
    int MaxCache() const { return maxCache_; }
    // Index of the entry (names are made keys first), or -1.
    int IndexOf(std::string_view name) const;
    const std::string& Key(int index) const { return entries_.at(static_cast<std::size_t>(index)).key; }
    TBitmapItem& Item(int index) { return *entries_.at(static_cast<std::size_t>(index)).item; }

    // Inserts the entry in key order and raises its UseCount; -1 (and the
    // entry dropped) when the name is taken.
    int AddObject(std::string_view name, std::unique_ptr<TBitmapItem> item);
    // A use of the entry: Age 0, UseCount + 1.
    TBitmapItem& GetImage(int index);
    void AddRef(std::string_view name);   // UseCount + 1; nothing when absent
    void Release(std::string_view name);  // UseCount - 1; nothing when absent

    // Drops unused entries (UseCount 0 or less) older than n loads; MaxCache := n.
    void SetCacheCount(int n);
    // A document load: every Age + 1, then unused entries (UseCount below 1)
    // older than MaxCache loads are dropped.
    void AgeAll();
    void Purge();  // drops every unused entry
    void Clear();  // drops every entry

private:
    struct Entry {
        std::string key;
        std::unique_ptr<TBitmapItem> item;
    };
    template <typename Predicate>
    void RemoveIf(Predicate drop);

    std::vector<Entry> entries_;  // sorted by key
    int maxCache_ = kDefaultMaxCache;
};

// The cache of this process.
TStringBitmapList& ProcessImageCache();

}  // namespace quillery

/*
 * Keeps cache entries in a vector sorted by normalized key, so lookup and insertion both find
 * their place with std::lower_bound. Every name passes through ImageCacheKey before comparing,
 * which makes lookups ignore ASCII letter case and surrounding blanks. GetImage, AddRef and
 * Release move an entry's UseCount, AgeAll ages entries, and the sweeps built on RemoveIf drop
 * entries by UseCount and Age. Erasing an entry destroys its TBitmapItem, while pictures shared
 * out through SharedPicture stay alive with their holders.
 */
#include "engine/image_cache/image_cache.h"

#include <algorithm>

#include "engine/htmlgif/htmlgif.h"  // TBitmapItem owns GIF images: their destructor lives there
#include "shared/wmiscio.h"

namespace quillery {

namespace {

std::int64_t PixelsOf(const SharedPicture& picture) {
    return picture ? std::int64_t{picture->width} * picture->height : 0;
}

}  // namespace

std::int64_t TBitmapItem::DecodedPixels() const {
    // A Masked that shares Image counts once: a 100 x 100 picture with its own mask is 10000
    // pixels, with a separate masked copy 20000.
    return PixelsOf(Image) + (Masked != Image ? PixelsOf(Masked) : 0) + (Gif ? Gif->DecodedPixels() : 0);
}

std::string ImageCacheKey(std::string_view name) {
    // Bytes up to 32 cover space, tab, CR and LF; the cast keeps bytes of 128 and above from
    // counting as blank.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!name.empty() && blank(name.front())) name.remove_prefix(1);
    while (!name.empty() && blank(name.back())) name.remove_suffix(1);
    return UpperAscii(std::string(name));
}

int TStringBitmapList::IndexOf(std::string_view name) const {
    const std::string key = ImageCacheKey(name);
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), key,
                                        [](const Entry& entry, const std::string& k) { return entry.key < k; });
    if (found == entries_.end() || found->key != key) return -1;
    return static_cast<int>(found - entries_.begin());
}

int TStringBitmapList::AddObject(std::string_view name, std::unique_ptr<TBitmapItem> item) {
    std::string key = ImageCacheKey(name);
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), key,
                                     [](const Entry& entry, const std::string& k) { return entry.key < k; });
    if (!item || (at != entries_.end() && at->key == key)) return -1;
    // Raised before insertion, so the adding caller is already counted as the entry's first user.
    ++item->UseCount;
    const auto added = entries_.insert(at, Entry{std::move(key), std::move(item)});
    return static_cast<int>(added - entries_.begin());
}

TBitmapItem& TStringBitmapList::GetImage(int index) {
    TBitmapItem& item = Item(index);
    // Resetting Age keeps the entry out of AgeAll's sweep until more than MaxCache further loads
    // pass.
    item.Age = 0;
    ++item.UseCount;
    return item;
}

void TStringBitmapList::AddRef(std::string_view name) {
    if (const int index = IndexOf(name); index >= 0) ++Item(index).UseCount;
}

void TStringBitmapList::Release(std::string_view name) {
    if (const int index = IndexOf(name); index >= 0) --Item(index).UseCount;
}

template <typename Predicate>
void TStringBitmapList::RemoveIf(Predicate drop) {
    std::erase_if(entries_, [&](const Entry& entry) { return drop(*entry.item); });
}

void TStringBitmapList::SetCacheCount(int n) {
    // Same test as AgeAll's sweep, run with the new limit: with n = 2, an unused entry aged 3 goes
    // at once and one aged 2 stays.
    RemoveIf([n](const TBitmapItem& item) { return item.Age > n && item.UseCount <= 0; });
    maxCache_ = n;
}

void TStringBitmapList::AgeAll() {
    for (Entry& entry : entries_) ++entry.item->Age;
    // Ages first, then sweeps: with MaxCache 4, an entry last used before the first AgeAll and
    // unused since goes on the fifth.
    RemoveIf([this](const TBitmapItem& item) { return item.Age > maxCache_ && item.UseCount < 1; });
}

void TStringBitmapList::Purge() {
    RemoveIf([](const TBitmapItem& item) { return item.UseCount < 1; });
}

void TStringBitmapList::Clear() { entries_.clear(); }

TStringBitmapList& ProcessImageCache() {
    // Created on first call and shared by every fetcher built with the default cache.
    static TStringBitmapList cache;
    return cache;
}

}  // namespace quillery

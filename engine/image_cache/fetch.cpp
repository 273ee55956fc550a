#include "engine/image_cache/fetch.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/htmlgif/htmlgif.h"
#include "engine/image_cache/loaders.h"
#include "platform/core/codecs/image_kind.h"
#include "shared/wmiscio.h"

namespace quillery {
namespace {

bool IsGif(std::string_view data) {
    const platform::ImageKind kind = platform::ImageKindOf(data);
    return kind == platform::ImageKind::Gif89 || kind == platform::ImageKind::Gif87;
}

bool HasGifExtension(const std::string& name) {
    return name.size() >= 4 && LowerAscii(name.substr(name.size() - 4)) == ".gif";
}

// The entry as the caller sees it: the masked picture when transparency is
// asked for and the entry has a mask, else the plain one.
FetchedImage ResultOf(const TBitmapItem& item, std::uint8_t transparent) {
    FetchedImage result;
    result.gif = item.Gif;
    if (item.Gif) return result;
    result.masked = transparent != 0 && item.HasMask();
    result.bitmap = result.masked ? item.Masked : item.Image;
    return result;
}

// A cached still picture asked for with a lower-left mask that it lacks
// gets one, a masked copy.
bool NeedsLowerLeftMask(const TBitmapItem& item, std::uint8_t transparent) {
    return !item.Gif && transparent == 1 && item.Transparent != 2 && item.Transparent != 3 && !item.HasMask();
}

FetchedImage UseCached(TBitmapItem& item, std::uint8_t& transparent) {
    if (!item.Gif) {
        if (item.Transparent == 2 || item.Transparent == 3) transparent = item.Transparent;
        if (NeedsLowerLeftMask(item, transparent)) {
            AddLowerLeftMask(item);
            if (item.HasMask()) item.Transparent = 1;
        }
    }
    return ResultOf(item, transparent);
}

std::int64_t PicturePixels(const TBitmapItem& item) {
    return item.Image ? std::int64_t{item.Image->width} * item.Image->height : 0;
}

}  // namespace

std::string TImageFetcher::CacheKeyOf(const std::string& name) const {
    if (requests_ != nullptr && requests_->AnsweredRequests() != ImageRequestKind::None) return ImageCacheKey(name);
    // Links and "." and ".." resolved as far as the path exists; a file
    // deleted since it was cached keeps its key.
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(name, error);
    return ImageCacheKey(error ? name : canonical.string());
}

void TImageFetcher::NewDocument() {
    used_ = 0;
    paid_.clear();
}

bool TImageFetcher::Take(std::int64_t pixels) {
    if (pixels > budget_ - used_) return false;
    used_ += pixels;
    return true;
}

FetchedImage TImageFetcher::FetchImage(const std::string& name, std::uint8_t& transparent, bool& pending,
                                       bool& fromCache) {
    const std::string key = CacheKeyOf(name);
    if (const int index = cache_.IndexOf(key); index >= 0) {
        FetchedImage result = UseEntry(index, key, transparent);
        fromCache = !result.Empty();
        return result;
    }
    const std::int64_t room = budget_ - used_;
    if (room <= 0) return {};
    std::unique_ptr<TBitmapItem> item = Load(name, transparent, pending, room);
    if (!item || !Take(item->DecodedPixels())) return {};
    paid_[key] = item->DecodedPixels();
    FetchedImage result = ResultOf(*item, transparent);
    result.key = key;
    cache_.AddObject(key, std::move(item));  // when that fails the caller still has the picture
    return result;
}

// An entry another document loaded counts here too, once; a mask made for
// this use counts with it, and a GIF's user makes its own copy with its own
// composition.
FetchedImage TImageFetcher::UseEntry(int index, const std::string& key, std::uint8_t& transparent) {
    const TBitmapItem& item = cache_.Item(index);
    const std::int64_t entryPixels =
        item.DecodedPixels() + (NeedsLowerLeftMask(item, transparent) ? PicturePixels(item) : 0);
    const std::int64_t copyPixels = item.Gif ? std::int64_t{item.Gif->Width()} * item.Gif->Height() : 0;
    std::int64_t& paid = paid_[key];
    if (!Take(std::max<std::int64_t>(0, entryPixels - paid) + copyPixels)) return {};
    paid = std::max(paid, entryPixels);
    FetchedImage result = UseCached(cache_.GetImage(index), transparent);
    result.key = key;
    return result;
}

std::unique_ptr<TBitmapItem> TImageFetcher::Load(const std::string& name, std::uint8_t& transparent, bool& pending,
                                                 std::int64_t maxPixels) {
    if (requests_ != nullptr && requests_->AnsweredRequests() != ImageRequestKind::None) {
        return LoadRequested(name, transparent, pending, maxPixels);
    }
    const std::int64_t stillPixels = std::min(maxPixels, platform::kMaxImagePixels);
    if (HasGifExtension(name)) {
        if (auto item = ItemFromGif(CreateGIFFromFile(name, maxPixels), transparent)) return item;
    }
    return LoadImageFile(name, transparent, stillPixels);
}

std::unique_ptr<TBitmapItem> TImageFetcher::LoadRequested(const std::string& name, std::uint8_t& transparent,
                                                          bool& pending, std::int64_t maxPixels) {
    if (requests_->AnsweredRequests() == ImageRequestKind::Bitmap) {
        BitmapReply reply = requests_->RequestBitmap(name);
        if (!reply.bitmap) return nullptr;
        return ItemFromBitmap(std::move(*reply.bitmap), reply.colour, transparent);
    }
    const ImageStream stream = requests_->RequestImage(name);
    if (stream.IsWait()) {
        pending = true;
        return nullptr;
    }
    if (stream.Bytes().empty()) return nullptr;
    if (IsGif(stream.Bytes())) {
        if (auto item = ItemFromGif(CreateGIFFromStream(stream.Bytes(), maxPixels), transparent)) return item;
    }
    return LoadImageStream(stream.Bytes(), transparent, std::min(maxPixels, platform::kMaxImagePixels));
}

}  // namespace quillery

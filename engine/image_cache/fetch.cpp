#include "engine/image_cache/fetch.h"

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

FetchedImage UseCached(TBitmapItem& item, std::uint8_t& transparent) {
    if (!item.Gif) {
        if (item.Transparent == 2 || item.Transparent == 3) transparent = item.Transparent;
        if (transparent == 1 && !item.HasMask()) {
            AddLowerLeftMask(item);
            if (item.HasMask()) item.Transparent = 1;
        }
    }
    return ResultOf(item, transparent);
}

}  // namespace

FetchedImage TImageFetcher::FetchImage(const std::string& name, std::uint8_t& transparent, bool& pending,
                                       bool& fromCache) {
    if (const int index = cache_.IndexOf(name); index >= 0) {
        fromCache = true;
        return UseCached(cache_.GetImage(index), transparent);
    }
    std::unique_ptr<TBitmapItem> item = Load(name, transparent, pending);
    if (!item) return {};
    FetchedImage result = ResultOf(*item, transparent);
    cache_.AddObject(name, std::move(item));  // when that fails the caller still has the picture
    return result;
}

std::unique_ptr<TBitmapItem> TImageFetcher::Load(const std::string& name, std::uint8_t& transparent, bool& pending) {
    if (requests_ != nullptr && requests_->AnsweredRequests() != ImageRequestKind::None) {
        return LoadRequested(name, transparent, pending);
    }
    if (HasGifExtension(name)) {
        if (auto item = ItemFromGif(CreateGIFFromFile(name), transparent)) return item;
    }
    return LoadImageFile(name, transparent);
}

std::unique_ptr<TBitmapItem> TImageFetcher::LoadRequested(const std::string& name, std::uint8_t& transparent,
                                                          bool& pending) {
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
        if (auto item = ItemFromGif(CreateGIFFromStream(stream.Bytes()), transparent)) return item;
    }
    return LoadImageStream(stream.Bytes(), transparent);
}

}  // namespace quillery

#pragma once
// Image lookup and loading for a document: the cache first, then the
// viewer's bitmap request, its image request, or the file of that name.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/image_cache/image_cache.h"
#include "platform/core/codecs/rgb.h"
#include "platform/core/rgba_image.h"

namespace quillery {

// What an image request hands back: nothing, bytes to load, or the wait
// marker (WaitStream): the image is not available yet.
class ImageStream {
public:
    ImageStream() = default;
    explicit ImageStream(std::string bytes) : bytes_(std::move(bytes)) {}
    friend ImageStream WaitStream();

    bool IsWait() const { return wait_; }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
    bool wait_ = false;
};

inline ImageStream WaitStream() {
    ImageStream stream;
    stream.wait_ = true;
    return stream;
}

// What a bitmap request hands back: a bitmap or none, and the colour to mask
// in it (none: no colour).
struct BitmapReply {
    std::optional<platform::RgbaImage> bitmap;
    std::optional<platform::Rgb> colour;
};

// Where a document's pictures come from besides the cache and the files: its
// viewer's bitmap request or its image request.  Which one is answered
// decides the lookup; the bitmap request wins when a viewer has both.
enum class ImageRequestKind { None, Bitmap, Stream };

class ImageRequests {
public:
    virtual ~ImageRequests() = default;
    virtual ImageRequestKind AnsweredRequests() const { return ImageRequestKind::None; }
    // Exceptions they throw pass through FetchImage.
    virtual BitmapReply RequestBitmap(const std::string& /*name*/) { return {}; }
    virtual ImageStream RequestImage(const std::string& /*name*/) { return {}; }
};

// A fetched image: a still picture, an animated GIF (the cache's own: a user
// that wants its own animation copies it), or neither.
struct FetchedImage {
    SharedPicture bitmap;
    std::shared_ptr<TGIFImage> gif;
    bool masked = false;  // the picture's alpha carries the entry's mask

    bool Empty() const { return !bitmap && !gif; }
};

class TImageFetcher {
public:
    // `requests` (null: none) outlives the fetcher.
    explicit TImageFetcher(TStringBitmapList& cache = ProcessImageCache(), ImageRequests* requests = nullptr)
        : cache_(cache), requests_(requests) {}

    // Looks the name up in the cache (fromCache := true when found there) or
    // loads it and adds it to the cache.  transparent: 0 or 1 (lower-left
    // pixel) asked for; 2 or 3 are passed back for pictures that carry their
    // own transparency.  pending := true when the image request answered
    // WaitStream.  The entry's UseCount is raised either way.
    FetchedImage FetchImage(const std::string& name, std::uint8_t& transparent, bool& pending, bool& fromCache);

private:
    std::unique_ptr<TBitmapItem> Load(const std::string& name, std::uint8_t& transparent, bool& pending);
    std::unique_ptr<TBitmapItem> LoadRequested(const std::string& name, std::uint8_t& transparent, bool& pending);

    TStringBitmapList& cache_;
    ImageRequests* requests_;
};

}  // namespace quillery

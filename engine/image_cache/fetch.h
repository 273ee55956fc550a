#pragma once
// Image lookup and loading for a document: the cache first, then the
// viewer's bitmap request, its image request, or the file of that name.
#include <cstdint>
#include <functional>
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

using BitmapRequestHandler = std::function<BitmapReply(const std::string& name)>;
using ImageRequestHandler = std::function<ImageStream(const std::string& name)>;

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
    explicit TImageFetcher(TStringBitmapList& cache = ProcessImageCache()) : cache_(cache) {}

    // The viewer's events, as the document root keeps copies of them.
    // Exceptions they throw pass through FetchImage.
    BitmapRequestHandler OnBitmapRequest;
    ImageRequestHandler OnImageRequest;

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
};

}  // namespace quillery

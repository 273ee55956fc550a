#pragma once
// Image lookup and loading for a document: the cache first, then the
// viewer's bitmap request, its image request, or the file of that name.
// Each document's fetcher keeps the document's pictures within a budget of
// pixels.
#include <cstdint>
#include <map>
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
    std::string key;      // the cache entry's key: what AddRef and Release take

    bool Empty() const { return !bitmap && !gif; }
};

// One document's way to its pictures.  The pictures a document uses hold
// at most its pixel budget together: each cache entry counts once however
// many images (and however many spellings of its name) show it, and each
// copy of an animated GIF counts its own composition.  A picture that would
// go past the budget is not decoded, and the image shows the error picture.
class TImageFetcher {
public:
    static constexpr std::int64_t kDocumentPixelBudget = 256LL * 1024 * 1024;

    // `requests` (null: none) outlives the fetcher.
    explicit TImageFetcher(TStringBitmapList& cache = ProcessImageCache(), ImageRequests* requests = nullptr,
                           std::int64_t pixelBudget = kDocumentPixelBudget)
        : cache_(cache), requests_(requests), budget_(pixelBudget) {}

    // Looks the name up in the cache (fromCache := true when found there) or
    // loads it and adds it to the cache.  transparent: 0 or 1 (lower-left
    // pixel) asked for; 2 or 3 are passed back for pictures that carry their
    // own transparency.  pending := true when the image request answered
    // WaitStream.  The entry's UseCount is raised either way.  None when the
    // picture does not fit in what is left of the budget.
    FetchedImage FetchImage(const std::string& name, std::uint8_t& transparent, bool& pending, bool& fromCache);

    // The cache key of a name: a file's is made from its canonical path, so
    // that every spelling of one file finds one entry; a name the viewer's
    // requests answer is the host's to interpret and stays as it is.
    std::string CacheKeyOf(const std::string& name) const;

    // A new document: nothing used, the whole budget free again.
    void NewDocument();
    std::int64_t PixelsUsed() const { return used_; }
    std::int64_t PixelBudget() const { return budget_; }
    void SetPixelBudget(std::int64_t pixels) { budget_ = pixels; }

private:
    FetchedImage UseEntry(int index, const std::string& key, std::uint8_t& transparent);
    bool Take(std::int64_t pixels);
    std::unique_ptr<TBitmapItem> Load(const std::string& name, std::uint8_t& transparent, bool& pending,
                                      std::int64_t maxPixels);
    std::unique_ptr<TBitmapItem> LoadRequested(const std::string& name, std::uint8_t& transparent, bool& pending,
                                               std::int64_t maxPixels);

    TStringBitmapList& cache_;
    ImageRequests* requests_;
    std::int64_t budget_;
    std::int64_t used_ = 0;
    std::map<std::string, std::int64_t> paid_;  // by cache key: the entry's pixels this document counts
};

}  // namespace quillery

// TGIFImage: loading, copying and the image's properties.  The animation
// lives in animation.cpp, the format in engine/gif/.
#include "engine/htmlgif/htmlgif.h"

#include <filesystem>
#include <functional>
#include <fstream>
#include <new>
#include <system_error>
#include <utility>

#include "engine/image_cache/image_cache.h"
#include "engine/gif/compose.h"
#include "engine/gif/file.h"
#include "engine/htmlgif/state.h"

namespace quillery {
namespace {

// No GIF worth showing comes near this; larger files are not read at all.
constexpr std::uintmax_t kMaxGifFileBytes = 256u * 1024 * 1024;

// Anything that is not a regular file, or is larger than kMaxGifFileBytes, is refused before any
// read. The error_code overloads report filesystem errors instead of throwing. A short read keeps
// what arrived, cut to gcount, and the parser then sees a truncated stream.
bool ReadWholeFile(const std::string& fileName, std::string& data) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error)) return false;
    const std::uintmax_t size = std::filesystem::file_size(fileName, error);
    if (error || size > kMaxGifFileBytes) return false;
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return false;
    data.resize(static_cast<std::size_t>(size));
    in.read(data.data(), static_cast<std::streamsize>(size));
    data.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

// The public header and the gif namespace each declare these limits; the asserts keep the two
// pairs equal.
static_assert(TGIFImage::kMaxFrames == gif::kMaxFrames);
static_assert(TGIFImage::kMaxTotalFramePixels == gif::kMaxTotalFramePixels);

}  // namespace

TGIFImage::TGIFImage() : state_(std::make_unique<State>()) {}
TGIFImage::~TGIFImage() = default;

bool TGIFImage::ReadStream(std::string_view data) { return Load(data, false); }
bool TGIFImage::ReadStreamInfo(std::string_view data) { return Load(data, true); }

// An unreadable file still goes through Load with no data, which clears the previous image and
// then fails, so a failed ReadFile never leaves the old picture in place.
bool TGIFImage::ReadFile(const std::string& fileName) {
    std::string data;
    return ReadWholeFile(fileName, data) ? Load(data, false) : Load({}, false);
}

bool TGIFImage::ReadFileInfo(const std::string& fileName) {
    std::string data;
    return ReadWholeFile(fileName, data) ? Load(data, true) : Load({}, true);
}

// Every load starts from nothing; a failed one leaves nothing.
bool TGIFImage::Load(std::string_view data, bool infoOnly) {
    State& s = *state_;
    s.Clear();
    s.infoOnly = infoOnly;
    // An allocation failure during parsing or composition becomes false. Clear runs again because
    // file and empty may already be set when StartComposition throws.
    try {
        auto file = std::make_shared<gif::GifFile>();
        if (!gif::ParseGif(data, infoOnly, *file)) return false;
        s.file = std::move(file);
        s.empty = false;
        s.StartComposition();
        return true;
    } catch (const std::bad_alloc&) {
        s.Clear();
        return false;
    }
}

// The parsed file is shared through the shared_ptr. The composition, saved area, frame position
// and animation start fresh, and the new State's animate is false until SetAnimate is called on
// the copy.
std::unique_ptr<TGIFImage> TGIFImage::CreateCopy() const {
    auto copy = std::make_unique<TGIFImage>();
    State& c = *copy->state_;
    c.file = state_->file;
    c.empty = state_->empty;
    c.infoOnly = state_->infoOnly;
    c.visible = state_->visible;
    c.speed = state_->speed;
    if (!c.empty) c.StartComposition();
    return copy;
}

bool TGIFImage::Empty() const { return state_->empty; }
bool TGIFImage::InfoOnly() const { return state_->infoOnly; }

// Adds the composition (Width x Height) to every frame's own rectangle in 64 bits: a 100x100
// screen with two 100x100 frames gives 30000. Info loads read the frame headers too, so the same
// number is known before decoding.
std::int64_t TGIFImage::DecodedPixels() const {
    if (!state_->file) return 0;
    std::int64_t pixels = std::int64_t{Width()} * Height();
    for (const gif::GifFrame& frame : state_->file->frames) pixels += std::int64_t{frame.width} * frame.height;
    return pixels;
}
int TGIFImage::Width() const { return state_->file ? state_->file->width : 0; }
int TGIFImage::Height() const { return state_->file ? state_->file->height : 0; }
int TGIFImage::FrameCount() const { return state_->FrameCount(); }
bool TGIFImage::IsAnimated() const { return FrameCount() > 1; }
bool TGIFImage::IsTransparent() const { return state_->file && state_->file->transparent; }
// Without a file the answer is 1. Only counts above 0 end the animation in AnimationStep, so 0
// repeats forever.
int TGIFImage::LoopCount() const { return state_->file ? state_->file->loopCount : 1; }
int TGIFImage::BitsPerPixel() const { return state_->file ? state_->file->bitsPerPixel : 0; }

// Frames are counted from 1, and numbers outside 1..FrameCount give 0 or an empty string instead
// of indexing the frames.
int TGIFImage::FrameDelay(int frame) const {
    return frame >= 1 && frame <= FrameCount() ? state_->Frame(frame).delayMs : 0;
}

int TGIFImage::FrameDisposal(int frame) const {
    return frame >= 1 && frame <= FrameCount() ? static_cast<int>(state_->Frame(frame).disposal) : 0;
}

std::string TGIFImage::FrameComment(int frame) const {
    return frame >= 1 && frame <= FrameCount() ? state_->Frame(frame).comment : std::string();
}

bool TGIFImage::Visible() const { return state_->visible; }
void TGIFImage::SetVisible(bool visible) { state_->visible = visible; }

const platform::RgbaImage& TGIFImage::Composition() const { return state_->composition; }

// Frame 1 is composed onto a fresh background with its own saved buffer, so the result does not
// depend on the current animation state.
platform::RgbaImage TGIFImage::FirstFrameBitmap() const {
    if (!state_->HasPixels()) return {};
    platform::RgbaImage picture(Width(), Height());
    gif::FillBackground(picture, IsTransparent());
    std::vector<std::uint8_t> saved;
    gif::ComposeFrame(picture, state_->Frame(1), saved);
    return picture;
}

namespace {

// Reads the source twice. The Info read yields DecodedPixels cheaply, and only within maxPixels
// does the full read decode into the same image. Load's Clear does not reset visible or animate,
// so the settings made between the two reads survive the full read.
GifLoad CreateGIF(const std::function<bool(TGIFImage&, bool)>& read, std::int64_t maxPixels) {
    GifLoad load;
    auto image = std::make_unique<TGIFImage>();
    if (!read(*image, true) || image->DecodedPixels() > maxPixels) return load;
    image->SetAnimate(false, 0);
    image->SetVisible(false);
    // nonAnimated comes from the Info read and stays set even when the full read then fails and no
    // image is returned.
    load.nonAnimated = !image->IsAnimated();
    if (read(*image, false)) load.image = std::move(image);
    // A full read that fails after the sizes were read is most likely short of
    // memory: drop the cached pictures no document uses.
    else ProcessImageCache().Purge();
    return load;
}

}  // namespace

// Capturing the string_view is enough because both reads happen inside CreateGIF, before this call
// returns.
GifLoad CreateGIFFromStream(std::string_view data, std::int64_t maxPixels) {
    return CreateGIF([data](TGIFImage& image, bool info) { return info ? image.ReadStreamInfo(data) : image.ReadStream(data); },
                     maxPixels);
}

GifLoad CreateGIFFromFile(const std::string& fileName, std::int64_t maxPixels) {
    return CreateGIF(
        [&fileName](TGIFImage& image, bool info) { return info ? image.ReadFileInfo(fileName) : image.ReadFile(fileName); },
        maxPixels);
}

}  // namespace quillery

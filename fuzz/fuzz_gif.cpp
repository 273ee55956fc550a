// Feeds arbitrary data to the GIF reader, then shows a few frames of what it
// made and of a copy, checking that the pictures keep their sizes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/htmlgif/htmlgif.h"

namespace {

// Pictures larger than this are only read for their information: the
// full decode would be correct but slow, and slow inputs starve the fuzzer.
constexpr std::int64_t kMaxFuzzPixels = 1 << 18;

void Check(const quillery::TGIFImage& image) {
    const quillery::platform::RgbaImage& picture = image.Composition();
    if (picture.width != image.Width() || picture.height != image.Height()) std::abort();
    if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4) {
        std::abort();
    }
    if (image.CurrentFrame() < 1 || image.CurrentFrame() > image.FrameCount()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    quillery::TGIFImage image;
    if (!image.ReadStreamInfo(bytes)) return 0;
    if (image.FrameCount() < 1 || image.FrameCount() > quillery::TGIFImage::kMaxFrames) std::abort();
    if (std::int64_t{image.Width()} * image.Height() > kMaxFuzzPixels) return 0;
    const int frames = image.FrameCount();
    if (!image.ReadStream(bytes) || image.FrameCount() != frames) std::abort();
    Check(image);
    const auto copy = image.CreateCopy();
    image.SetAnimate(true, 0);
    for (std::uint32_t t = 0; t <= 1000; t += 50) {
        image.AnimationStep(t);
        Check(image);
    }
    copy->SetCurrentFrame(frames);
    copy->SetCurrentFrame(0);
    copy->SetCurrentFrame(2);
    Check(*copy);
    if (copy->FirstFrameBitmap().width != image.Width()) std::abort();
    return 0;
}

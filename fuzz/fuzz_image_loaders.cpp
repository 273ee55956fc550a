// Feeds arbitrary data to every picture reader of the image cache: the kind
// sniffing, the bitmap, JPEG and PNG decoders and the transparency scans;
// decoded PNGs must survive a round trip through the PNG writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/codecs/bmp_decoder.h"
#include "platform/core/codecs/image_kind.h"
#include "platform/core/codecs/image_mask.h"
#include "platform/core/codecs/jpeg_decoder.h"
#include "platform/core/codecs/png_decoder.h"
#include "platform/core/codecs/png_writer.h"
#include "platform/core/codecs/transparency_scan.h"

namespace {

using quillery::platform::RgbaImage;

// Larger pictures are refused: decoding them would be correct but slow, and
// slow inputs starve the fuzzer.
constexpr std::int64_t kMaxFuzzPixels = 1 << 18;
constexpr std::int64_t kMaxRoundTripPixels = 1 << 14;

void Check(std::optional<RgbaImage>& image) {
    if (!image) return;
    const auto pixels = static_cast<std::int64_t>(image->width) * image->height;
    if (image->width <= 0 || image->height <= 0 || pixels > kMaxFuzzPixels) std::abort();
    if (image->pixels.size() != static_cast<std::size_t>(pixels) * 4) std::abort();
    if (!quillery::platform::MakeMask(*image)) std::abort();
}

void RoundTrip(const RgbaImage& image) {
    if (static_cast<std::int64_t>(image.width) * image.height > kMaxRoundTripPixels) return;
    const std::optional<std::string> png = quillery::platform::EncodePng(image);
    if (!png || quillery::platform::DecodePng(*png) != image) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillery::platform;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ImageKind kind = ImageKindOf(bytes);
    std::optional<RgbaImage> bmp = DecodeBmp(bytes, kMaxFuzzPixels);
    std::optional<RgbaImage> jpeg = DecodeJpeg(bytes, kMaxFuzzPixels);
    std::optional<RgbaImage> png = DecodePng(bytes, kMaxFuzzPixels);
    if ((bmp && kind != ImageKind::Bitmap) || (png && kind != ImageKind::Png)) std::abort();
    if (png) RoundTrip(*png);
    Check(bmp);
    Check(jpeg);
    Check(png);
    GifLeadingTransparentColour(bytes);
    PngFirstPaletteTransparentColour(bytes);
    return 0;
}

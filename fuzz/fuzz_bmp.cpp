// Feeds arbitrary data to the bitmap decoder and masks what it made,
// checking that every picture is whole and within the size asked for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/codecs/bmp_decoder.h"
#include "platform/core/codecs/image_mask.h"

namespace {

// Larger pictures are refused: decoding them would be correct but slow, and
// slow inputs starve the fuzzer.
constexpr std::int64_t kMaxFuzzPixels = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto image = quillery::platform::DecodeBmp(bytes, kMaxFuzzPixels);
    if (!image) return 0;
    const auto pixels = static_cast<std::int64_t>(image->width) * image->height;
    if (image->width <= 0 || image->height <= 0 || pixels > kMaxFuzzPixels) std::abort();
    if (image->pixels.size() != static_cast<std::size_t>(pixels) * 4) std::abort();
    if (!quillery::platform::MakeMask(*image)) std::abort();
    return 0;
}

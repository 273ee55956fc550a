#pragma once
// What a bitmap file's headers say about its pixels, for the decoder's parts
// (bmp_layout.cpp reads the headers, bmp_decoder.cpp the plain rows,
// bmp_rle.cpp the run-length encoded ones).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/rgba_image.h"

namespace quillery::platform::bmp {

enum class Compression { None, Rle8, Rle4 };

using Colour = std::array<std::uint8_t, 4>;  // red, green, blue, alpha

// One colour channel of a 16- or 32-bit pixel: its mask and how to scale it.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t maximum = 0;  // mask >> shift

    static Channel FromMask(std::uint32_t mask);
    std::uint8_t Scale(std::uint32_t pixel) const;
};

struct Layout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    Compression compression = Compression::None;
    std::array<Colour, 256> palette{};  // unlisted entries are opaque black
    std::array<Channel, 3> channels{};  // red, green, blue for 16 and 32 bits
    bool maskedPixels = false;          // 32-bit pixels go through the channels
    std::size_t pixelOffset = 0;

    // The row of the picture (0 = top) that the n-th row in the file fills.
    int PictureRow(int fileRow) const { return topDown ? fileRow : height - 1 - fileRow; }
};

// The layout, or none when the headers are malformed, do not fit the file, or
// describe a picture larger than allowed.
std::optional<Layout> ReadLayout(std::string_view file, std::int64_t maxPixels);

// Fills the picture from run-length encoded data (the image is preset to
// palette colour 0 by the caller).
void DecodeRle(std::string_view file, const Layout& layout, RgbaImage& image);

}  // namespace quillery::platform::bmp

#pragma once
// A small bitmap-file writer for tests: any header kind, depth, compression,
// palette and pixel bytes, including values no real writer would use.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillery::test {

struct BmpRecipe {
    enum class Header { Core, Info, V4 } header = Header::Info;  // 12, 40, 108 bytes
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative: top-down
    int bitsPerPixel = 24;
    std::uint32_t compression = 0;  // 0 RGB, 1 RLE8, 2 RLE4, 3 bit fields
    std::vector<std::array<std::uint8_t, 3>> palette;  // RGB, written in the header's entry form
    std::uint32_t coloursUsed = 0;
    std::array<std::uint32_t, 3> masks{};  // red, green, blue: written for bit fields
    std::string pixels;  // the pixel data exactly as it goes into the file
    std::optional<std::uint32_t> pixelOffset;  // replaces the true offset
    std::optional<std::uint32_t> headerSize;   // replaces the header kind's size field

    BmpRecipe() = default;
    BmpRecipe(std::int32_t w, std::int32_t h, int bits) : width(w), height(h), bitsPerPixel(bits) {}
    BmpRecipe& Core() { return header = Header::Core, *this; }
    BmpRecipe& V4() { return header = Header::V4, *this; }
    BmpRecipe& Compression(std::uint32_t value) { return compression = value, *this; }
    BmpRecipe& Palette(std::vector<std::array<std::uint8_t, 3>> value) { return palette = std::move(value), *this; }
    BmpRecipe& ColoursUsed(std::uint32_t value) { return coloursUsed = value, *this; }
    BmpRecipe& Masks(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
        return masks = {red, green, blue}, *this;
    }
    BmpRecipe& Pixels(std::string value) { return pixels = std::move(value), *this; }
    BmpRecipe& PixelOffset(std::uint32_t value) { return pixelOffset = value, *this; }
};

std::string EncodeBmp(const BmpRecipe& recipe);

// Rows given top to bottom as raw pixel values (palette indices, 16-bit
// words, 0xRRGGBB for 24 bits, 32-bit words), packed and padded to four
// bytes, bottom row first unless `topDown`.
std::string PackBmpRows(const std::vector<std::vector<std::uint32_t>>& rows, int bitsPerPixel, bool topDown);

}  // namespace quillery::test

#pragma once
// A small PNG writer for tests, through libpng: every colour type and bit
// depth, palettes with transparency chunks, Adam7 interlacing; and a raw
// chunk writer for files libpng would refuse to make.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillery::test {

struct PngRecipe {
    int width = 0;
    int height = 0;
    int colourType = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::array<std::uint8_t, 3>> palette;
    std::vector<std::uint8_t> paletteAlpha;   // tRNS of a palette picture
    std::vector<std::uint16_t> keyColour;     // tRNS of a grey (1 value) or RGB (3) picture
    std::vector<std::uint16_t> samples;       // row by row, channel by channel

    PngRecipe() = default;
    PngRecipe(int w, int h, int type, int depth = 8) : width(w), height(h), colourType(type), bitDepth(depth) {}
    PngRecipe& Interlaced() { return interlaced = true, *this; }
    PngRecipe& Palette(std::vector<std::array<std::uint8_t, 3>> value) { return palette = std::move(value), *this; }
    PngRecipe& PaletteAlpha(std::vector<std::uint8_t> value) { return paletteAlpha = std::move(value), *this; }
    PngRecipe& Key(std::vector<std::uint16_t> value) { return keyColour = std::move(value), *this; }
    PngRecipe& Samples(std::vector<std::uint16_t> value) { return samples = std::move(value), *this; }
};

std::string EncodePngForTest(const PngRecipe& recipe);

// One chunk with its length and CRC.
std::string PngChunk(std::string_view type, std::string_view data);
// A 13-byte IHDR body.
std::string PngHeaderBody(std::uint32_t width, std::uint32_t height, int bitDepth, int colourType, int interlace);

}  // namespace quillery::test

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/codecs/bmp_decoder.h"
#include "support/bmp_encoder.h"

namespace quillery {
namespace {

using platform::DecodeBmp;
using test::BmpRecipe;
using test::EncodeBmp;

// Pictures as palette indices, rows top to bottom; the palette maps index i
// to the grey (i * 16, i * 16, i * 16).
using Indices = std::vector<std::vector<int>>;

std::vector<std::array<std::uint8_t, 3>> GreyPalette(int count) {
    std::vector<std::array<std::uint8_t, 3>> palette;
    for (int i = 0; i < count; ++i) {
        const auto level = static_cast<std::uint8_t>(i * 16);
        palette.push_back({level, level, level});
    }
    return palette;
}

std::optional<Indices> DecodeIndices(const BmpRecipe& recipe) {
    const auto image = DecodeBmp(EncodeBmp(recipe));
    if (!image) return std::nullopt;
    Indices indices(static_cast<std::size_t>(image->height));
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            EXPECT_EQ(image->Pixel(x, y)[3], 255);
            indices[static_cast<std::size_t>(y)].push_back(image->Pixel(x, y)[0] / 16);
        }
    }
    return indices;
}

BmpRecipe Rle(int bits, int width, int height, std::string stream) {
    return BmpRecipe(width, height, bits).Compression(bits == 8 ? 1 : 2).Palette(GreyPalette(16)).Pixels(std::move(stream));
}

struct RleCase {
    const char* name;
    BmpRecipe recipe;
    Indices expected;
};

std::vector<RleCase> Cases() {
    using namespace std::string_literals;
    return {
        // run, odd literal with its pad byte, end of line, delta (+2, +1 row), run, end of bitmap
        {"RLE8 runs, literal, delta", Rle(8, 5, 3, "\x02\x01\x00\x03\x02\x03\x02\x00\x00\x00\x00\x02\x02\x01\x02\x04\x00\x01"s),
         {{0, 0, 4, 4, 0}, {0, 0, 0, 0, 0}, {1, 1, 2, 3, 2}}},
        {"RLE8 top-down", Rle(8, 5, -3, "\x02\x01\x00\x03\x02\x03\x02\x00\x00\x00\x00\x02\x02\x01\x02\x04\x00\x01"s),
         {{1, 1, 2, 3, 2}, {0, 0, 0, 0, 0}, {0, 0, 4, 4, 0}}},
        // runs alternate the two nibbles; literals of 3 (two bytes) and 5 (three bytes and a pad)
        {"RLE4 runs and literals",
         Rle(4, 5, 3, "\x05\x12\x00\x00\x00\x03\x34\x50\x02\x67\x00\x00\x00\x05\x12\x34\x50\x00\x00\x01"s),
         {{1, 2, 3, 4, 5}, {3, 4, 5, 6, 7}, {1, 2, 1, 2, 1}}},
        {"RLE4 delta", Rle(4, 4, 2, "\x00\x02\x03\x01\x01\xF0\x00\x01"s), {{0, 0, 0, 15}, {0, 0, 0, 0}}},
        // a run longer than the row and a literal past its end are cut at the edge
        {"RLE8 clipped at the right edge", Rle(8, 3, 2, "\x09\x05\x00\x00\x00\x04\x01\x02\x03\x04\x00\x01"s),
         {{1, 2, 3}, {5, 5, 5}}},
        // no end of bitmap: the rows set so far stay, the rest is colour 0
        {"RLE8 without an end", Rle(8, 2, 2, "\x02\x07"s), {{0, 0}, {7, 7}}},
        // a literal that runs past the data is dropped
        {"RLE8 literal past the data", Rle(8, 3, 1, "\x01\x02\x00\x05\x01"s), {{2, 0, 0}}},
        // a delta past the last row ends the picture
        {"RLE8 delta past the bottom", Rle(8, 2, 2, "\x00\x02\x00\x09\x02\x03"s), {{0, 0}, {0, 0}}},
    };
}

TEST(BmpRle, PixelExact) {
    for (const RleCase& c : Cases()) {
        const auto indices = DecodeIndices(c.recipe);
        ASSERT_TRUE(indices) << c.name;
        EXPECT_EQ(*indices, c.expected) << c.name;
    }
}

TEST(BmpRle, UnsetPixelsTakePaletteColourZero) {
    BmpRecipe recipe = Rle(8, 2, 1, std::string("\x00\x01", 2));
    recipe.palette[0] = {9, 99, 199};
    const auto image = DecodeBmp(EncodeBmp(recipe));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Pixel(1, 0)[0], 9);
    EXPECT_EQ(image->Pixel(1, 0)[1], 99);
    EXPECT_EQ(image->Pixel(1, 0)[2], 199);
}

TEST(BmpRle, CompressionMustMatchTheDepth) {
    BmpRecipe rle8At4 = Rle(4, 2, 1, std::string("\x02\x11\x00\x01", 4));
    rle8At4.compression = 1;
    EXPECT_FALSE(DecodeBmp(EncodeBmp(rle8At4)));
    BmpRecipe rle4At8 = Rle(8, 2, 1, std::string("\x02\x11\x00\x01", 4));
    rle4At8.compression = 2;
    EXPECT_FALSE(DecodeBmp(EncodeBmp(rle4At8)));
}

}  // namespace
}  // namespace quillery

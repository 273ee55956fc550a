/*
 * Checks that DecodePng turns PNG files of each colour type, bit depth, transparency form and
 * interlacing into 8-bit RGBA, four bytes per pixel with rows top to bottom. Each case pairs a
 * PngRecipe with the flat pixel list expected; the recipe's third constructor argument is the PNG
 * colour type and its fourth the bit depth. EncodePngForTest makes the file and Flat widens the
 * decoded result for comparison. The interlaced tests build pictures whose output must equal their
 * own samples, so any pixel misplaced by the Adam7 passes shows.
 */
#include "platform/core/codecs/png_decoder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/png_encoder.h"

namespace quillery {
namespace {

using platform::DecodePng;
using platform::RgbaImage;
using test::EncodePngForTest;
using test::PngRecipe;

// Widens each byte to int so decoded pixels compare against the int lists the cases hold.
std::vector<int> Flat(const RgbaImage& image) { return {image.pixels.begin(), image.pixels.end()}; }

struct PngCase {
    const char* name;
    PngRecipe recipe;
    std::vector<int> expected;  // RGBA, rows top to bottom
};

std::vector<PngCase> Cases() {
    std::vector<PngCase> cases;
    const std::vector<std::array<std::uint8_t, 3>> four = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {1, 2, 3}};
    // Entries past the two-value alpha list decode opaque: index 2 gives 70, 80, 90, 255, while
    // index 1 gives 40, 50, 60, 128.
    cases.push_back({"palette 4-bit with transparency",
                     PngRecipe(3, 2, 3, 4).Palette(four).PaletteAlpha({0, 128}).Samples({0, 1, 2, 3, 1, 0}),
                     {10, 20, 30, 0, 40, 50, 60, 128, 70, 80, 90, 255, 1, 2, 3, 255, 40, 50, 60, 128, 10, 20, 30, 0}});
    // Nine 1-bit samples fill one byte and spill one into the next, so only the first and ninth
    // pixels take palette entry 1.
    cases.push_back({"palette 1-bit across a byte",
                     PngRecipe(9, 1, 3, 1).Palette({{0, 0, 0}, {9, 9, 9}}).Samples({1, 0, 0, 0, 0, 0, 0, 0, 1}),
                     {9, 9, 9, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255,
                      0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9, 255}});
    // Two-bit grey scales by 255 / 3 = 85: sample 2 gives 170 and sample 3 gives 255.
    cases.push_back({"grey 2-bit", PngRecipe(4, 1, 0, 2).Samples({0, 1, 2, 3}),
                     {0, 0, 0, 255, 85, 85, 85, 255, 170, 170, 170, 255, 255, 255, 255, 255}});
    // Only the grey equal to the key turns transparent; 99 beside it stays opaque.
    cases.push_back({"grey 8-bit with a key value", PngRecipe(3, 1, 0).Key({100}).Samples({100, 99, 255}),
                     {100, 100, 100, 0, 99, 99, 99, 255, 255, 255, 255, 255}});
    cases.push_back({"grey and alpha", PngRecipe(2, 1, 4).Samples({10, 20, 200, 255}), {10, 10, 10, 20, 200, 200, 200, 255}});
    // Each 16-bit sample repeats its byte, so 0x1212 is exactly 0x12 × 257, and 0x12 is right
    // whether the decoder keeps the high byte or scales by 255 / 65535.
    cases.push_back({"grey 16-bit", PngRecipe(2, 1, 0, 16).Samples({0x1212, 0xFFFF}),
                     {0x12, 0x12, 0x12, 255, 255, 255, 255, 255}});
    // The key must match all three channels: 1, 2, 4 differs only in blue and stays opaque.
    cases.push_back({"RGB with a key colour", PngRecipe(2, 1, 2).Key({1, 2, 3}).Samples({1, 2, 3, 1, 2, 4}),
                     {1, 2, 3, 0, 1, 2, 4, 255}});
    cases.push_back({"RGB 16-bit", PngRecipe(2, 1, 2, 16).Samples({0xABAB, 0x0101, 0xFFFF, 0, 0x8080, 0x7F7F}),
                     {0xAB, 0x01, 0xFF, 255, 0, 0x80, 0x7F, 255}});
    cases.push_back({"RGBA 16-bit", PngRecipe(1, 1, 6, 16).Samples({0x1111, 0x2222, 0x3333, 0x4444}),
                     {0x11, 0x22, 0x33, 0x44}});
    // A 5 × 3 picture leaves several Adam7 passes with short rows or none. The expected list is
    // the samples mapped through the palette in raster order, with entry 2 opaque since the alpha
    // list stops at entry 1.
    cases.push_back({"interlaced palette 2-bit",
                     PngRecipe(5, 3, 3, 2)
                         .Interlaced()
                         .Palette({{0, 0, 0}, {50, 50, 50}, {100, 100, 100}})
                         .PaletteAlpha({255, 7})
                         .Samples({0, 1, 2, 1, 0, 2, 2, 0, 0, 1, 1, 0, 2, 2, 2}),
                     {0,   0,   0,   255, 50, 50, 50, 7,   100, 100, 100, 255, 50, 50, 50, 7,   0,   0,   0,   255,
                      100, 100, 100, 255, 100, 100, 100, 255, 0,   0,   0,   255, 0,  0,  0,  255, 50,  50,  50,  7,
                      50,  50,  50,  7,   0,  0,  0,  255, 100, 100, 100, 255, 100, 100, 100, 255, 100, 100, 100, 255}});
    return cases;
}

// ASSERT_TRUE inside the loop ends the whole test at the first case that fails to decode.
TEST(PngDecode, ColourTypesDepthsAndTransparency) {
    for (const PngCase& c : Cases()) {
        const auto image = DecodePng(EncodePngForTest(c.recipe));
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->width, c.recipe.width) << c.name;
        EXPECT_EQ(image->height, c.recipe.height) << c.name;
        EXPECT_EQ(Flat(*image), c.expected) << c.name;
    }
}

// Every pixel different, on a size that leaves some Adam7 passes short.
PngRecipe Distinct(int width, int height, bool interlaced) {
    // Colour type 6 is RGBA. For every size tried below, x stays under 13 and y under 9, so each
    // sample fits in a byte and the expected output is the samples themselves.
    PngRecipe recipe(width, height, 6);
    recipe.interlaced = interlaced;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            recipe.samples.insert(recipe.samples.end(), {static_cast<std::uint16_t>(x * 20), static_cast<std::uint16_t>(y * 30),
                                                     static_cast<std::uint16_t>(x + y), static_cast<std::uint16_t>(255 - x)});
        }
    }
    return recipe;
}

TEST(PngDecode, InterlacedMatchesThePicture) {
    // 1 × 1 fills only the first pass, and widths 1 and 2 leave the passes starting at column 4
    // empty.
    for (const auto& [width, height] : {std::pair{9, 7}, std::pair{1, 1}, std::pair{2, 9}, std::pair{13, 3}}) {
        const PngRecipe recipe = Distinct(width, height, true);
        const auto image = DecodePng(EncodePngForTest(recipe));
        ASSERT_TRUE(image) << width << " x " << height;
        EXPECT_EQ(Flat(*image), std::vector<int>(recipe.samples.begin(), recipe.samples.end())) << width << " x " << height;
    }
}

TEST(PngDecode, Interlaced16BitGrey) {
    const PngRecipe recipe =
        PngRecipe(3, 3, 0, 16).Interlaced().Samples({0x0000, 0x1010, 0x2020, 0x3030, 0x4040, 0x5050, 0x6060, 0x7070, 0xFFFF});
    const auto image = DecodePng(EncodePngForTest(recipe));
    ASSERT_TRUE(image);
    std::vector<int> expected;
    // 16-bit grey keeps one byte per level and gains alpha 255, as the picture has no alpha
    // channel.
    for (int level : {0x00, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0xFF}) expected.insert(expected.end(), {level, level, level, 255});
    EXPECT_EQ(Flat(*image), expected);
}

}  // namespace
}  // namespace quillery

/*
 * Checks DecodeBmp pixel by pixel against pictures built without the decoder. Each DepthCase pairs
 * a BmpRecipe with raw pixel values listed top to bottom and the RGBA picture those values must
 * become. The test packs the values with PackBmpRows, encodes a file with EncodeBmp, decodes it
 * and compares whole pictures through PictureOf. Indexed derives the expected pictures for palette
 * depths, so those cases only restate their palette. Two further tests cover a missing final
 * padding byte and a zero pixel offset.
 */
#include "platform/core/codecs/bmp_decoder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/bmp_encoder.h"

namespace quillery {
namespace {

using platform::DecodeBmp;
using platform::RgbaImage;
using test::BmpRecipe;
using test::EncodeBmp;
using test::PackBmpRows;
using Rows = std::vector<std::vector<std::uint32_t>>;
using Colour = std::array<std::uint8_t, 4>;
using Picture = std::vector<std::vector<Colour>>;  // rows top to bottom

// Copies the decoded image into rows of four-byte colours so that whole pictures compare with one
// EXPECT_EQ; row y of the result is image row y, top first.
Picture PictureOf(const RgbaImage& image) {
    Picture picture(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.Pixel(x, y);
            picture[static_cast<std::size_t>(y)].push_back({p[0], p[1], p[2], p[3]});
        }
    }
    return picture;
}

// Each row of indices through the palette.
Picture Indexed(const Rows& rows, const std::vector<std::array<std::uint8_t, 3>>& palette) {
    Picture picture;
    for (const auto& row : rows) {
        picture.emplace_back();
        for (std::uint32_t index : row) {
            // at throws std::out_of_range for an index past the palette, so a case whose rows name
            // a missing entry fails loudly instead of reading past the vector.
            const auto& c = palette.at(index);
            picture.back().push_back({c[0], c[1], c[2], 255});
        }
    }
    return picture;
}

const std::vector<std::array<std::uint8_t, 3>> kSixteen = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

struct DepthCase {
    const char* name;
    BmpRecipe recipe;  // without pixels and height sign
    Rows rows;     // raw pixel values, top to bottom
    Picture expected;
};

std::vector<DepthCase> DepthCases() {
    std::vector<DepthCase> cases;
    const std::vector<std::array<std::uint8_t, 3>> two = {{10, 20, 30}, {200, 100, 50}};
    // Ten pixels a row, so each 1-bit row spans two bytes and the decoder must stop at the row
    // width partway through the second byte.
    const Rows oneBit = {{1, 0, 1, 1, 0, 0, 1, 0, 1, 1}, {0, 1, 0, 0, 1, 1, 0, 1, 0, 0}};
    cases.push_back({"1-bit", BmpRecipe(10, 2, 1).Palette(two), oneBit, Indexed(oneBit, two)});
    const Rows fourBit = {{15, 0, 9}, {1, 14, 7}};
    cases.push_back({"4-bit", BmpRecipe(3, 2, 4).Palette(kSixteen), fourBit, Indexed(fourBit, kSixteen)});
    std::vector<std::array<std::uint8_t, 3>> grey(256);
    // Entry i is {i, 7, 255}, so the red channel names the index: raw value 200 must come out as
    // {200, 7, 255}.
    for (int i = 0; i < 256; ++i) grey[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), 7, 255};
    const Rows eightBit = {{0, 255, 128}, {17, 200, 3}};
    cases.push_back({"8-bit", BmpRecipe(3, 2, 8).Palette(grey), eightBit, Indexed(eightBit, grey)});
    // A short palette (3 colours used): indices past it are black.
    cases.push_back({"8-bit short palette", BmpRecipe(3, 1, 8).Palette({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}).ColoursUsed(3),
                     {{2, 3, 0}}, {{{7, 8, 9, 255}, {0, 0, 0, 255}, {1, 2, 3, 255}}}});
    // 5-5-5: the top bit is ignored; 5-bit 16 scales to 132.
    cases.push_back({"16-bit 5-5-5", BmpRecipe(3, 2, 16), {{0x7C00, 0x03E0, 0x001F}, {0x4210, 0x7FFF, 0x8000}},
                     {{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}},
                      {{132, 132, 132, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}}}});
    // 5-6-5 bit fields: 6-bit 1 scales to 4, 6-bit 32 to 130.
    cases.push_back({"16-bit 5-6-5 fields", BmpRecipe(3, 1, 16).Compression(3).Masks(0xF800, 0x07E0, 0x001F),
                     {{0xF800, 0x0020, 0x8410}}, {{{255, 0, 0, 255}, {0, 4, 0, 255}, {132, 130, 132, 255}}}});
    // Raw 24-bit values read as 0xRRGGBB, so 0x102030 must give red 0x10, green 0x20 and blue
    // 0x30.
    cases.push_back({"24-bit", BmpRecipe(3, 2, 24), {{0x102030, 0xFF0000, 0x00FF01}, {0x0000FE, 0xABCDEF, 0x000000}},
                     {{{0x10, 0x20, 0x30, 255}, {255, 0, 0, 255}, {0, 255, 1, 255}},
                      {{0, 0, 254, 255}, {0xAB, 0xCD, 0xEF, 255}, {0, 0, 0, 255}}}});
    // 32 bits without fields: the fourth byte is not alpha.
    cases.push_back({"32-bit", BmpRecipe(2, 2, 32), {{0x00102030, 0xFFFF0000}, {0x80000001, 0x7F00FF00}},
                     {{{0x10, 0x20, 0x30, 255}, {255, 0, 0, 255}}, {{0, 0, 1, 255}, {0, 255, 0, 255}}}});
    // Bit fields in an unusual order: red in the low byte.
    cases.push_back({"32-bit fields", BmpRecipe(2, 1, 32).Compression(3).Masks(0x000000FF, 0x0000FF00, 0x00FF0000),
                     {{0x00332211, 0xFF0000FF}}, {{{0x11, 0x22, 0x33, 255}, {255, 0, 0, 255}}}});
    // Core files store three-byte palette entries rather than four, so this checks that index 1
    // still maps to {6, 5, 4} and index 0 to {9, 8, 7}.
    cases.push_back({"core 8-bit", BmpRecipe(3, 1, 8).Core().Palette({{9, 8, 7}, {6, 5, 4}}), {{1, 0, 1}},
                     {{{6, 5, 4, 255}, {9, 8, 7, 255}, {6, 5, 4, 255}}}});
    cases.push_back({"core 24-bit", BmpRecipe(2, 2, 24).Core(), {{0x010203, 0x040506}, {0x070809, 0x0A0B0C}},
                     {{{1, 2, 3, 255}, {4, 5, 6, 255}}, {{7, 8, 9, 255}, {10, 11, 12, 255}}}});
    // Four-bit fields in a V4 header: 0x0F0F holds red 15 and blue 15, each its field's maximum,
    // so both scale to 255 while green 0 stays 0.
    cases.push_back({"V4 header 16-bit fields", BmpRecipe(2, 1, 16).V4().Compression(3).Masks(0x0F00, 0x00F0, 0x000F),
                     {{0x0F0F, 0x00F0}}, {{{255, 0, 255, 255}, {0, 255, 0, 255}}}});
    return cases;
}

// Runs every case twice, bottom-up with a positive height and top-down with a negated one, because
// the two orders put the same rows at opposite ends of the file.
TEST(BmpDecode, EveryDepthPixelExactBottomUpAndTopDown) {
    for (const DepthCase& c : DepthCases()) {
        for (const bool topDown : {false, true}) {
            if (topDown && c.recipe.header == BmpRecipe::Header::Core) continue;  // no sign in a core header
            BmpRecipe recipe = c.recipe;
            recipe.height = topDown ? -recipe.height : recipe.height;
            // PackBmpRows is told the order so the stream matches the height's sign; bottom-up
            // rows under a negative height would flip the picture.
            recipe.pixels = PackBmpRows(c.rows, recipe.bitsPerPixel, topDown);
            const auto image = DecodeBmp(EncodeBmp(recipe));
            // ASSERT returns from the whole test, so a case that fails to decode stops the later
            // ones; the name and order in the message say which case it was.
            ASSERT_TRUE(image) << c.name << (topDown ? " top-down" : " bottom-up");
            EXPECT_EQ(PictureOf(*image), c.expected) << c.name << (topDown ? " top-down" : " bottom-up");
        }
    }
}

// One 24-bit pixel is 3 bytes padded to a 4-byte row, giving 8 bytes for two rows; dropping the
// last byte removes only padding, which the decoder must not require.
TEST(BmpDecode, MissingPaddingOfTheLastRowIsAccepted) {
    BmpRecipe recipe(1, 2, 24);
    recipe.pixels = PackBmpRows({{0x0000FF}, {0xFF0000}}, 24, false);
    recipe.pixels.pop_back();  // the top row's padding byte
    const auto image = DecodeBmp(EncodeBmp(recipe));
    ASSERT_TRUE(image);
    EXPECT_EQ(PictureOf(*image), (Picture{{{0, 0, 255, 255}}, {{255, 0, 0, 255}}}));
}

// A pixel offset of 0 must place the pixels right after the two palette entries announced by
// ColoursUsed; raw index 1 then gives {2, 2, 2}.
TEST(BmpDecode, ZeroPixelOffsetMeansRightAfterThePalette) {
    BmpRecipe recipe = BmpRecipe(2, 1, 8).Palette({{1, 1, 1}, {2, 2, 2}}).ColoursUsed(2).PixelOffset(0);
    recipe.pixels = PackBmpRows({{1, 0}}, 8, false);
    const auto image = DecodeBmp(EncodeBmp(recipe));
    ASSERT_TRUE(image);
    EXPECT_EQ(PictureOf(*image), (Picture{{{2, 2, 2, 255}, {1, 1, 1, 255}}}));
}

}  // namespace
}  // namespace quillery

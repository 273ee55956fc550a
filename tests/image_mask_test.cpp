/*
 * Tests MakeMask. Given a colour, it sets alpha to 0 on every pixel whose RGB matches and leaves
 * the colour bytes and other alphas alone. With no colour it first takes LowerLeftColour, the
 * first pixel of the bottom row. It refuses an empty picture or one whose buffer is shorter than
 * width times height times 4.
 */
#include "platform/core/codecs/image_mask.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quillery {
namespace {

using platform::MakeMask;
using platform::RgbaImage;
using platform::Rgb;

// A 3 x 2 picture: top row red, green, red; bottom row blue, red (alpha
// 128), blue.
RgbaImage Sample() {
    RgbaImage image(3, 2);
    // Pixel 4 is red with alpha 128, so a red mask still clears it: the match is on RGB alone.
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 255, 0, 0, 255,
                                   0, 0, 255, 255, 255, 0, 0, 128, 0, 0, 255, 255};
    image.pixels.assign(std::begin(pixels), std::end(pixels));
    return image;
}

std::vector<int> Alphas(const RgbaImage& image) {
    std::vector<int> alphas;
    for (std::size_t at = 3; at < image.pixels.size(); at += 4) alphas.push_back(image.pixels[at]);
    return alphas;
}

TEST(MaskByColour, MatchingPixelsBecomeTransparentOthersKeepTheirAlpha) {
    RgbaImage image = Sample();
    ASSERT_TRUE(MakeMask(image, Rgb{255, 0, 0}));
    EXPECT_EQ(Alphas(image), (std::vector<int>{0, 255, 0, 255, 0, 255}));
    // colours are untouched
    EXPECT_EQ(image.Pixel(0, 0)[0], 255);
}

TEST(MaskByColour, NoMatchChangesNothing) {
    RgbaImage image = Sample();
    ASSERT_TRUE(MakeMask(image, Rgb{1, 2, 3}));
    EXPECT_EQ(image, Sample());
}

TEST(MaskLowerLeft, TakesTheBottomRowsFirstPixel) {
    RgbaImage image = Sample();
    ASSERT_TRUE(MakeMask(image));  // blue
    // Both blue pixels, 3 and 5, are cleared, and the red pixel keeps its alpha of 128.
    EXPECT_EQ(Alphas(image), (std::vector<int>{255, 255, 255, 0, 128, 0}));
    EXPECT_EQ(platform::LowerLeftColour(Sample()), (Rgb{0, 0, 255}));
}

TEST(MaskLowerLeft, OnePixelPicture) {
    RgbaImage image(1, 1);
    image.pixels = {5, 6, 7, 255};
    ASSERT_TRUE(MakeMask(image));
    EXPECT_EQ(image.pixels[3], 0);
}

TEST(MaskInvalid, EmptyOrMalformedPicturesGetNoMask) {
    RgbaImage empty;
    EXPECT_FALSE(MakeMask(empty));
    EXPECT_FALSE(MakeMask(empty, Rgb{}));
    // A 2 x 2 picture needs 16 bytes, so 12 bytes makes MakeMask fail and gives no lower-left
    // colour.
    RgbaImage shortBuffer(2, 2);
    shortBuffer.pixels.resize(12);
    EXPECT_FALSE(MakeMask(shortBuffer));
    EXPECT_FALSE(platform::LowerLeftColour(shortBuffer));
}

}  // namespace
}  // namespace quillery

/*
 * Tests DecodeJpeg on four 32 x 24 fixtures. Each decode is compared byte by byte with the
 * matching .rgba reference, and the largest and mean absolute difference per channel must stay
 * within that case's bounds. A separate test checks that a grey JPEG comes out with three equal
 * channels and full alpha.
 */
#include "platform/core/codecs/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "test_support.h"

namespace quillery {
namespace {

using platform::DecodeJpeg;
using platform::RgbaImage;

// Made by tests/fixtures/images/make_jpeg_fixtures.py: each NAME.jpg with
// NAME.rgba, ImageMagick's own decode of it.
const std::string kImages = std::string(QUILLERY_FIXTURES) + "/images/";

std::string Fixture(const std::string& name) { return test::ReadFile(kImages + name); }

struct Difference {
    int largest = 0;
    double mean = 0;
};

// The loop runs over the expected bytes and indexes the image by them, so the caller checks first
// that the sizes are equal. The mean is taken over every byte, alpha included.
Difference Compare(const RgbaImage& image, const std::string& expected) {
    Difference difference;
    long total = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int d = std::abs(int{image.pixels[i]} - int{static_cast<unsigned char>(expected[i])});
        difference.largest = std::max(difference.largest, d);
        total += d;
    }
    difference.mean = static_cast<double>(total) / static_cast<double>(expected.size());
    return difference;
}

TEST(JpegDecode, MatchesImageMagicksDecode) {
    // name, largest and mean difference allowed per channel
    const struct {
        const char* name;
        int largest;
        double mean;
    } cases[] = {{"baseline", 2, 0.2}, {"progressive", 2, 0.2}, {"grey", 2, 0.2}, {"cmyk", 2, 0.5}};
    for (const auto& c : cases) {
        const auto image = DecodeJpeg(Fixture(std::string(c.name) + ".jpg"));
        ASSERT_TRUE(image) << c.name;
        ASSERT_EQ(image->width, 32) << c.name;
        ASSERT_EQ(image->height, 24) << c.name;
        const std::string expected = Fixture(std::string(c.name) + ".rgba");
        ASSERT_EQ(image->pixels.size(), expected.size()) << c.name;
        const Difference difference = Compare(*image, expected);
        EXPECT_LE(difference.largest, c.largest) << c.name;
        EXPECT_LE(difference.mean, c.mean) << c.name;
    }
}

TEST(JpegDecode, GreyComesOutAsEqualChannelsAndOpaque) {
    const auto image = DecodeJpeg(Fixture("grey.jpg"));
    ASSERT_TRUE(image);
    // Steps one RGBA pixel at a time, 4 bytes each.
    for (std::size_t at = 0; at < image->pixels.size(); at += 4) {
        ASSERT_EQ(image->pixels[at], image->pixels[at + 1]);
        ASSERT_EQ(image->pixels[at], image->pixels[at + 2]);
        ASSERT_EQ(image->pixels[at + 3], 255);
    }
}

}  // namespace
}  // namespace quillery

#include "platform/core/codecs/png_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/codecs/png_decoder.h"
#include "test_support.h"

namespace quillery {
namespace {

using platform::RgbaImage;

RgbaImage Sample() {
    RgbaImage image(7, 5);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 37 % 256);
    return image;
}

TEST(PngWrite, RoundTripKeepsEveryByte) {
    const auto bytes = platform::EncodePng(Sample());
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->starts_with("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(platform::DecodePng(*bytes), Sample());
}

TEST(PngWrite, WritesAFile) {
    test::ScratchFolder folder;
    const std::string path = folder / "render.png";
    ASSERT_TRUE(platform::WritePngFile(Sample(), path));
    EXPECT_EQ(platform::DecodePng(test::ReadFile(path)), Sample());
}

TEST(PngWrite, RefusesWhatItCannotWrite) {
    test::ScratchFolder folder;
    EXPECT_FALSE(platform::WritePngFile(Sample(), folder / "missing/render.png"));
    EXPECT_FALSE(platform::EncodePng(RgbaImage{}));
    RgbaImage malformed(3, 3);
    malformed.pixels.resize(5);
    EXPECT_FALSE(platform::EncodePng(malformed));
}

}  // namespace
}  // namespace quillery

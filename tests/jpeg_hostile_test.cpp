#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/codecs/jpeg_decoder.h"
#include "test_support.h"

namespace quillery {
namespace {

using platform::DecodeJpeg;

const std::string kImages = std::string(QUILLERY_FIXTURES) + "/images/";

std::string Fixture(const std::string& name) { return test::ReadFile(kImages + name); }

// Offset of the n-th (from 0) marker FF `code`.
std::size_t FindMarker(const std::string& jpeg, unsigned char code, int n = 0) {
    for (std::size_t at = 0; at + 1 < jpeg.size(); ++at) {
        if (static_cast<unsigned char>(jpeg[at]) == 0xFF && static_cast<unsigned char>(jpeg[at + 1]) == code && n-- == 0) {
            return at;
        }
    }
    return std::string::npos;
}

// The frame header (SOF0 or SOF2): FF Cn, length (2), precision, height (2), width (2), components.
std::size_t FrameHeader(const std::string& jpeg) {
    const std::size_t baseline = FindMarker(jpeg, 0xC0);
    return baseline != std::string::npos ? baseline : FindMarker(jpeg, 0xC2);
}

void SetSize(std::string& jpeg, std::uint16_t width, std::uint16_t height) {
    const std::size_t at = FrameHeader(jpeg);
    jpeg[at + 5] = static_cast<char>(height >> 8);
    jpeg[at + 6] = static_cast<char>(height & 0xFF);
    jpeg[at + 7] = static_cast<char>(width >> 8);
    jpeg[at + 8] = static_cast<char>(width & 0xFF);
}

TEST(JpegHostile, TruncatedAtEveryOffsetNeverEndsTheProgram) {
    for (const char* name : {"baseline.jpg", "progressive.jpg", "grey.jpg", "cmyk.jpg"}) {
        const std::string file = Fixture(name);
        for (std::size_t size = 0; size < file.size(); ++size) {
            const std::string cut = file.substr(0, size);
            const auto image = DecodeJpeg(cut);
            // libjpeg fills what is missing once it has the header: either
            // answer is fine, as long as it is a whole picture.
            if (image) {
                ASSERT_EQ(image->pixels.size(), static_cast<std::size_t>(image->width * image->height * 4));
            }
        }
    }
}

TEST(JpegHostile, SizesOutsideTheAllowedRange) {
    const struct {
        std::uint16_t width;
        std::uint16_t height;
    } sizes[] = {{65535, 65535}, {0, 24}, {32, 0}, {40000, 1}, {8192, 8193}};
    for (const char* name : {"baseline.jpg", "progressive.jpg"}) {
        for (const auto& size : sizes) {
            std::string file = Fixture(name);
            SetSize(file, size.width, size.height);
            EXPECT_FALSE(DecodeJpeg(file)) << name << " " << size.width << " x " << size.height;
        }
    }
}

TEST(JpegHostile, MaxPixelsIsHonoured) {
    const std::string file = Fixture("baseline.jpg");  // 32 x 24
    EXPECT_TRUE(DecodeJpeg(file, 32 * 24));
    EXPECT_FALSE(DecodeJpeg(file, 32 * 24 - 1));
}

TEST(JpegHostile, RejectedWhileReadingTheHeader) {
    std::string twelveBit = Fixture("baseline.jpg");
    twelveBit[FrameHeader(twelveBit) + 4] = 12;  // sample precision libjpeg was not built for
    EXPECT_FALSE(DecodeJpeg(twelveBit));
    std::string noComponents = Fixture("baseline.jpg");
    noComponents[FrameHeader(noComponents) + 9] = 0;
    EXPECT_FALSE(DecodeJpeg(noComponents));
    EXPECT_FALSE(DecodeJpeg(std::string("\xFF\xD8\xFF\xD8", 4)));
    EXPECT_FALSE(DecodeJpeg(std::string("\xFF\xD8", 2)));
    EXPECT_FALSE(DecodeJpeg(""));
    EXPECT_FALSE(DecodeJpeg("not a picture at all"));
}

TEST(JpegHostile, RejectedWhileDecodingTheScans) {
    // A later scan of the progressive file names a component the frame does
    // not have: libjpeg only meets it after the header, while decoding.
    std::string file = Fixture("progressive.jpg");
    const std::size_t scan = FindMarker(file, 0xDA, 2);
    ASSERT_NE(scan, std::string::npos);
    file[scan + 5] = 99;  // FF DA, length (2), count, first component id
    EXPECT_FALSE(DecodeJpeg(file));
}

}  // namespace
}  // namespace quillery

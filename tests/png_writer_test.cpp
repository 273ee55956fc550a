/*
 * Checks the PNG writers by decoding what they produce and comparing it with the source RgbaImage.
 * EncodePng returns the bytes and WritePngFile saves them, while PngRowWriter takes rows in bands
 * between its constructor and Finish. The writer tests also check that wrong row counts, a wrong
 * width or a writer dropped early fail and leave no file, and that a picture millions of rows tall
 * is written.
 */
#include "platform/core/codecs/png_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/core/codecs/png_decoder.h"
#include "support/png_rows.h"
#include "test_support.h"

namespace quillery {
namespace {

using platform::RgbaImage;

RgbaImage Sample() {
    RgbaImage image(7, 5);
    // Byte i holds i × 37 mod 256. As 37 is odd and the image has 140 bytes, every byte differs,
    // so a shifted or swapped byte shows on decoding.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 37 % 256);
    return image;
}

TEST(PngWrite, RoundTripKeepsEveryByte) {
    const auto bytes = platform::EncodePng(Sample());
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->starts_with("\x89PNG\r\n\x1a\n"));
    // An optional holding the decoded image compares equal to the plain value only when it is
    // present and matches.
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
    // Fails for a folder that does not exist, for an empty image, and for a 3 × 3 image whose
    // buffer holds 5 bytes rather than 36.
    EXPECT_FALSE(platform::WritePngFile(Sample(), folder / "missing/render.png"));
    EXPECT_FALSE(platform::EncodePng(RgbaImage{}));
    RgbaImage malformed(3, 3);
    malformed.pixels.resize(5);
    EXPECT_FALSE(platform::EncodePng(malformed));
}

// Rows written in bands of any size make the same file as the picture
// written whole.
TEST(PngRowWriter, BandsMakeTheSamePictureAsOneWrite) {
    test::ScratchFolder folder;
    const RgbaImage sample = Sample();
    // With five rows, a band of 2 leaves a last band of one row, and a band of 5 writes everything
    // at once.
    for (const int bandRows : {1, 2, 5}) {
        SCOPED_TRACE(bandRows);
        const std::string path = folder / ("bands" + std::to_string(bandRows) + ".png");
        platform::PngRowWriter writer(path, sample.width, sample.height);
        ASSERT_TRUE(writer.Ok());
        for (int top = 0; top < sample.height; top += bandRows) {
            // The band stays bandRows tall, and rows says how many of its rows are real: for
            // example, 1 for the band at top 4 when bandRows is 2.
            RgbaImage band(sample.width, bandRows);
            const int rows = std::min(bandRows, sample.height - top);
            std::copy_n(sample.Pixel(0, top), static_cast<std::size_t>(rows * sample.width * 4), band.Pixel(0, 0));
            ASSERT_TRUE(writer.WriteRows(band, rows));
        }
        ASSERT_TRUE(writer.Finish());
        EXPECT_EQ(platform::DecodePng(test::ReadFile(path)), sample);
    }
}

// Taller than libpng's default limit of a million rows.
TEST(PngRowWriter, WritesAPictureMillionsOfRowsTall) {
    test::ScratchFolder folder;
    const std::string path = folder / "tall.png";
    constexpr int kHeight = 2'500'000;
    RgbaImage band(1, 10'000);
    for (int y = 0; y < band.height; ++y) band.Pixel(0, y)[0] = static_cast<std::uint8_t>(y);
    platform::PngRowWriter writer(path, 1, kHeight);
    // 250 calls of 10,000 rows each reach 2,500,000.
    for (int top = 0; top < kHeight; top += band.height) ASSERT_TRUE(writer.WriteRows(band, band.height));
    ASSERT_TRUE(writer.Finish());
    int width = 0;
    int height = 0;
    int wrong = 0;
    // Reads the file back one row at a time; row y must carry band row y mod 10,000, cut to a
    // byte.
    ASSERT_TRUE(test::ForEachPngRow(path, width, height, [&](int y, const std::uint8_t* rgba) {
        wrong += rgba[0] != static_cast<std::uint8_t>(y % band.height);
    }));
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, kHeight);
    EXPECT_EQ(wrong, 0);
}

// A writer given the wrong rows, too many or too few, fails and leaves no
// file behind.
TEST(PngRowWriter, LeavesNoHalfFile) {
    test::ScratchFolder folder;
    const std::string path = folder / "half.png";
    const RgbaImage sample = Sample();
    {
        platform::PngRowWriter writer(path, sample.width, sample.height);
        ASSERT_TRUE(writer.WriteRows(sample, 2));
        // Only two of the five rows were written, and the writer then goes out of scope.
        EXPECT_FALSE(writer.Finish());  // rows missing
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    {
        platform::PngRowWriter writer(path, sample.width, sample.height);
        // A band one pixel wider fails and puts the writer in a failed state.
        EXPECT_FALSE(writer.WriteRows(RgbaImage(sample.width + 1, 1), 1));  // another width
        EXPECT_FALSE(writer.Ok());
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    {
        platform::PngRowWriter writer(path, sample.width, 3);
        EXPECT_FALSE(writer.WriteRows(sample, 4));  // more rows than the file has
        EXPECT_FALSE(writer.Finish());
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    {
        platform::PngRowWriter writer(path, sample.width, sample.height);
        // Destroyed without Finish, the writer removes its file.
        ASSERT_TRUE(writer.WriteRows(sample, 1));
    }  // dropped before the end
    EXPECT_FALSE(std::filesystem::exists(path));
    // A path into a missing folder is refused at construction.
    EXPECT_FALSE(platform::PngRowWriter(folder / "missing/x.png", 1, 1).Ok());
}

}  // namespace
}  // namespace quillery

/*
 * Feeds DecodePng damaged and malformed input and checks that it gives nothing, or an image whose
 * pixel buffer matches its stated size. HandMadeGrey builds files chunk by chunk with PngChunk and
 * zlib, so the header can claim a size or row count that its compressed data does not hold.
 * SampleFiles adds two recipe-encoded files for the truncation sweep.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <zlib.h>

#include "platform/core/codecs/png_decoder.h"
#include "support/png_encoder.h"

namespace quillery {
namespace {

using platform::DecodePng;
using test::EncodePngForTest;
using test::PngChunk;
using test::PngHeaderBody;
using test::PngRecipe;

// The eight bytes every PNG file starts with.
const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

std::string Deflate(const std::string& raw) {
    // compressBound gives the worst-case output size; compress writes the real length back into
    // size, which the resize then keeps.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    out.resize(size);
    return out;
}

// A grey 8-bit file of the stated size whose data holds `rows` rows of
// `rowBytes` bytes.
std::string HandMadeGrey(std::uint32_t width, std::uint32_t height, std::size_t rows, std::size_t rowBytes) {
    std::string raw;
    // Each row is a filter-type byte of 0, meaning none, followed by rowBytes grey samples.
    for (std::size_t y = 0; y < rows; ++y) raw += std::string(1, '\0') + std::string(rowBytes, '\x40');
    return kSignature + PngChunk("IHDR", PngHeaderBody(width, height, 8, 0, 0)) + PngChunk("IDAT", Deflate(raw)) +
           PngChunk("IEND", "");
}

std::vector<std::string> SampleFiles() {
    const PngRecipe palette = PngRecipe(5, 3, 3, 2)
                                .Interlaced()
                                .Palette({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}})
                                .PaletteAlpha({0})
                                .Samples({0, 1, 2, 1, 0, 2, 2, 0, 0, 1, 1, 0, 2, 2, 2});
    PngRecipe deep(4, 4, 6, 16);
    // 64 samples make 4 × 4 pixels of four channels; i * 1000 tops out at 63000, inside 16 bits.
    for (int i = 0; i < 64; ++i) deep.samples.push_back(static_cast<std::uint16_t>(i * 1000));
    return {EncodePngForTest(palette), EncodePngForTest(deep), HandMadeGrey(3, 2, 2, 3)};
}

TEST(PngHostile, TruncatedAtEveryOffset) {
    for (const std::string& file : SampleFiles()) {
        // The whole file must decode, so a failed prefix reflects the cut rather than a bad
        // sample.
        ASSERT_TRUE(DecodePng(file));
        // Size 0 covers empty input, and the sweep stops one byte short of the whole file.
        for (std::size_t size = 0; size < file.size(); ++size) {
            const std::string cut = file.substr(0, size);
            const auto image = DecodePng(cut);
            if (image) {
                EXPECT_EQ(image->pixels.size(), static_cast<std::size_t>(image->width * image->height * 4));
            }
        }
    }
}

TEST(PngHostile, DataEndingInsideTheImageGivesNothing) {
    const std::string whole = HandMadeGrey(3, 2, 2, 3);
    EXPECT_TRUE(DecodePng(whole));
    EXPECT_FALSE(DecodePng(HandMadeGrey(3, 2, 1, 3)));  // the second row is missing
}

TEST(PngHostile, SizesOutsideTheAllowedRange) {
    // 0xFFFFFFFF is the largest value the four-byte header fields hold, and 0x7FFFFFFF the largest
    // a signed 32-bit int holds.
    const struct {
        std::uint32_t width;
        std::uint32_t height;
    } sizes[] = {{0, 0}, {0, 5}, {5, 0}, {65535, 65535}, {40000, 1}, {8192, 8193}, {0x7FFFFFFF, 1}, {0xFFFFFFFF, 1}};
    for (const auto& size : sizes) {
        // Only one short row of data: the size check must come first.
        EXPECT_FALSE(DecodePng(HandMadeGrey(size.width, size.height, 1, 8))) << size.width << " x " << size.height;
    }
}

TEST(PngHostile, MaxPixelsIsHonoured) {
    const std::string file = HandMadeGrey(3, 2, 2, 3);
    // The second argument caps pixels inclusively: 3 × 2 = 6 passes at a cap of 6 and fails at 5.
    EXPECT_TRUE(DecodePng(file, 6));
    EXPECT_FALSE(DecodePng(file, 5));
}

TEST(PngHostile, BrokenHeaderChecksumGivesNothing) {
    std::string file = HandMadeGrey(3, 2, 2, 3);
    // The 8 signature bytes, then the chunk's 4-byte length and 4-byte type, then its 13-byte
    // body, lead to the first CRC byte, whose low bit is flipped.
    file[8 + 8 + 13] ^= 1;  // the IHDR's CRC
    EXPECT_FALSE(DecodePng(file));
}

TEST(PngHostile, InvalidHeaderFields) {
    // Each pair breaks the PNG rules: grey has no 3-bit depth, type 1 is not a colour type,
    // palettes stop at 8 bits, RGB starts at 8 bits, and type 7 is not defined.
    for (const auto& [depth, type] : {std::pair{3, 0}, std::pair{8, 1}, std::pair{16, 3}, std::pair{4, 2}, std::pair{8, 7}}) {
        const std::string file = kSignature + PngChunk("IHDR", PngHeaderBody(2, 2, depth, type, 0)) +
                                 PngChunk("IDAT", Deflate(std::string(20, '\0'))) + PngChunk("IEND", "");
        EXPECT_FALSE(DecodePng(file)) << depth << " bits, type " << type;
    }
}

TEST(PngHostile, NotAPng) {
    // Covers empty input, a signature with no chunks after it, and bytes with no PNG signature at
    // all.
    EXPECT_FALSE(DecodePng(""));
    EXPECT_FALSE(DecodePng(kSignature));
    EXPECT_FALSE(DecodePng("BM" + std::string(100, '\0')));
}

}  // namespace
}  // namespace quillery

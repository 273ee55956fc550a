/*
 * Tests two scanners that look for a transparent colour near the start of an image. For a GIF, the
 * colour comes from a graphic control block that must come right after the global colour table.
 * For a PNG, it is the first palette entry, taken from a tRNS chunk that must come before the
 * image data. Small images are built with the test encoders, and one PNG is built chunk by chunk.
 * Truncated prefixes, a loop block in the way, a missing table and a wrong signature must all give
 * nothing.
 */
#include "platform/core/codecs/transparency_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/gif_encoder.h"
#include "support/png_encoder.h"

namespace quillery {
namespace {

using platform::GifLeadingTransparentColour;
using platform::PngFirstPaletteTransparentColour;
using platform::Rgb;

// This builds a 2×1 GIF with a three-colour table by default. A transparentIndex of -1 leaves the
// control block without its flag, and a loopCount of 0 puts a loop block ahead of the control
// block.
std::string Gif(bool control, int transparentIndex, int loopCount = -1,
                std::vector<std::uint8_t> table = {10, 20, 30, 40, 50, 60, 70, 80, 90}) {
    test::GifRecipe gif;
    gif.width = 2;
    gif.height = 1;
    gif.globalTable = std::move(table);
    gif.loopCount = loopCount;
    test::GifFrameRecipe frame;
    frame.width = 2;
    frame.height = 1;
    frame.indices = {0, 1};
    frame.control = control;
    frame.transparentIndex = transparentIndex;
    gif.frames.push_back(frame);
    return test::EncodeGif(gif);
}

TEST(ImageCacheGifScan, ControlBlockRightAfterTheGlobalTable) {
    // Index 1 reads table bytes 3 to 5 (40, 50, 60), and index 2 reads bytes 6 to 8 (70, 80, 90).
    EXPECT_EQ(GifLeadingTransparentColour(Gif(true, 1)), (Rgb{40, 50, 60}));
    EXPECT_EQ(GifLeadingTransparentColour(Gif(true, 2)), (Rgb{70, 80, 90}));
    // the table is padded to four colours; an index past its end reads as zeros
    EXPECT_EQ(GifLeadingTransparentColour(Gif(true, 3)), (Rgb{0, 0, 0}));
    EXPECT_EQ(GifLeadingTransparentColour(Gif(true, 200)), (Rgb{0, 0, 0}));
}

TEST(ImageCacheGifScan, NothingWithoutTheFlagTheTableOrInThatPlace) {
    EXPECT_FALSE(GifLeadingTransparentColour(Gif(true, -1)));  // control block without the flag
    EXPECT_FALSE(GifLeadingTransparentColour(Gif(false, -1)));
    EXPECT_FALSE(GifLeadingTransparentColour(Gif(true, 1, 0)));  // the loop block comes first
    EXPECT_FALSE(GifLeadingTransparentColour(Gif(true, 1, -1, {})));  // no global table
    const std::string whole = Gif(true, 1);
    // The limit is the 13-byte header and screen descriptor, plus the 12-byte table padded to four
    // colours, plus the 8-byte control block. Every shorter prefix cuts the block off.
    for (std::size_t size = 0; size < 13 + 12 + 8; ++size) EXPECT_FALSE(GifLeadingTransparentColour(whole.substr(0, size)));
    // Replacing the "GIF" signature's first bytes must stop the scan.
    EXPECT_FALSE(GifLeadingTransparentColour("BM" + whole.substr(2)));
}

std::string PalettePng(std::vector<std::uint8_t> alpha) {
    return test::EncodePngForTest(
        test::PngRecipe(2, 1, 3).Palette({{1, 2, 3}, {4, 5, 6}}).PaletteAlpha(std::move(alpha)).Samples({0, 1}));
}

TEST(ImageCachePngScan, FirstPaletteColourBelowHalfAlpha) {
    // Alpha 126 counts as transparent and 127 does not, so the cut-off lies between them.
    EXPECT_EQ(PngFirstPaletteTransparentColour(PalettePng({0})), (Rgb{1, 2, 3}));
    EXPECT_EQ(PngFirstPaletteTransparentColour(PalettePng({126, 255})), (Rgb{1, 2, 3}));
    EXPECT_FALSE(PngFirstPaletteTransparentColour(PalettePng({127})));
    // Only the first palette entry is considered, even when a later one is fully transparent.
    EXPECT_FALSE(PngFirstPaletteTransparentColour(PalettePng({255, 0})));  // only the second colour
    EXPECT_FALSE(PngFirstPaletteTransparentColour(PalettePng({})));
}

TEST(ImageCachePngScan, PalettePicturesOnly) {
    // A colour key on a non-palette image does not count.
    const std::string rgb = test::EncodePngForTest(test::PngRecipe(1, 1, 2).Key({1, 2, 3}).Samples({1, 2, 3}));
    EXPECT_FALSE(PngFirstPaletteTransparentColour(rgb));
}

TEST(ImageCachePngScan, StopsAtTheImageData) {
    // A transparency chunk moved behind the image data is not seen.
    const std::string png(std::string("\x89PNG\r\n\x1a\n", 8) +
                          test::PngChunk("IHDR", test::PngHeaderBody(1, 1, 8, 3, 0)) +
                          test::PngChunk("PLTE", std::string("\x01\x02\x03", 3)) +
                          test::PngChunk("IDAT", std::string("x", 1)) + test::PngChunk("tRNS", std::string(1, '\0')));
    // A tRNS chunk after IDAT is ignored.
    EXPECT_FALSE(PngFirstPaletteTransparentColour(png));
    const std::string whole = PalettePng({0});
    // Any prefix either yields nothing or the true colour, never a colour read from partial data.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const auto colour = PngFirstPaletteTransparentColour(whole.substr(0, size));
        if (colour) {
            EXPECT_EQ(*colour, (Rgb{1, 2, 3}));
        }
    }
}

}  // namespace
}  // namespace quillery

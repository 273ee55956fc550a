/*
 * Feeds DecodeBmp damaged, lying or foreign input and checks that it declines. SampleFiles builds
 * five well-formed files, one per family (indexed, bit fields top-down, core, RLE8 and RLE4). The
 * tests cut these files at every length or alter them in place with Poke32 at fixed header
 * offsets. Each file must decode intact first, so a later rejection comes from the damage alone.
 */
#include <gtest/gtest.h>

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
using test::PackBmpRows;

// Writes value little-endian over the four bytes starting at byte offset at; there is no bounds
// check, so at plus 4 must not exceed the file size.
void Poke32(std::string& file, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) file[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Well-formed files of every family, for the cutting and poking below.
std::vector<std::string> SampleFiles() {
    std::vector<std::string> files;
    files.push_back(EncodeBmp(BmpRecipe(5, 3, 8).Palette({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}).Pixels(
        PackBmpRows({{0, 1, 2, 1, 0}, {2, 2, 2, 2, 2}, {1, 0, 1, 0, 1}}, 8, false))));
    files.push_back(EncodeBmp(BmpRecipe(3, -2, 16).Compression(3).Masks(0xF800, 0x07E0, 0x001F).Pixels(
        PackBmpRows({{1, 2, 3}, {4, 5, 6}}, 16, true))));
    files.push_back(EncodeBmp(BmpRecipe(3, 2, 4).Core().Palette({{1, 1, 1}, {2, 2, 2}}).Pixels(
        PackBmpRows({{0, 1, 0}, {1, 0, 1}}, 4, false))));
    files.push_back(EncodeBmp(BmpRecipe(5, 3, 8).Compression(1).Palette({{1, 2, 3}, {4, 5, 6}}).Pixels(
        std::string("\x02\x01\x00\x03\x01\x00\x01\x00\x00\x00\x00\x02\x02\x01\x02\x01\x00\x01", 18))));
    files.push_back(EncodeBmp(BmpRecipe(5, 2, 4).Compression(2).Palette({{1, 2, 3}, {4, 5, 6}}).Pixels(
        std::string("\x05\x01\x00\x00\x00\x03\x10\x10\x00\x01", 10))));
    return files;
}

TEST(BmpHostile, TruncatedAtEveryOffsetNeverReadsPastTheEnd) {
    for (const std::string& file : SampleFiles()) {
        ASSERT_TRUE(DecodeBmp(file));
        for (std::size_t size = 0; size < file.size(); ++size) {
            // A copy of exactly `size` bytes, so the sanitizers see any read past it.
            const std::string cut = file.substr(0, size);
            const auto image = DecodeBmp(cut);
            // A shortened file may still decode, but then its buffer must hold exactly width times
            // height RGBA pixels; a 5 x 3 image needs 60 bytes.
            if (image) {
                EXPECT_EQ(image->pixels.size(), static_cast<std::size_t>(image->width * image->height * 4));
            }
        }
    }
}

TEST(BmpHostile, PlainRowsCutShortGiveNothing) {
    const std::string file = SampleFiles().front();
    // Rows of 5 one-byte pixels are padded to 8, so cutting 6 bytes takes more than the 3 padding
    // bytes and reaches pixel data, which, unlike missing padding, must be refused.
    EXPECT_FALSE(DecodeBmp(file.substr(0, file.size() - 6)));
}

TEST(BmpHostile, HeaderFieldsThatOverflowOrLie) {
    const std::string good = SampleFiles().front();
    struct Poke {
        const char* name;
        std::size_t at;
        std::uint32_t value;
    };
    // Offsets follow the BMP layout: the file header is 14 bytes, so the pixel offset sits at 10,
    // the info header size at 14, width at 18, height at 22 and compression at 30.
    const Poke pokes[] = {
        {"header size 0xFFFFFFFF", 14, 0xFFFFFFFF},
        {"header size 0xFFFFFFF0", 14, 0xFFFFFFF0},
        {"header size beyond the file", 14, 124},
        {"header size 41", 14, 41},
        {"pixel offset 0xFFFFFFFF", 10, 0xFFFFFFFF},
        {"pixel offset past the end", 10, static_cast<std::uint32_t>(good.size() + 1)},
        {"width 0x7FFFFFFF", 18, 0x7FFFFFFF},
        {"width negative", 18, 0xFFFFFFFB},
        {"height INT_MIN", 22, 0x80000000},
        {"height 0x7FFFFFFF", 22, 0x7FFFFFFF},
        {"width 0", 18, 0},
        {"height 0", 22, 0},
        {"compression JPEG", 30, 4},
        {"compression PNG", 30, 5},
        {"compression alpha fields", 30, 6},
    };
    for (const Poke& poke : pokes) {
        // Each poke starts from a fresh copy, so only one field is wrong at a time.
        std::string file = good;
        Poke32(file, poke.at, poke.value);
        EXPECT_FALSE(DecodeBmp(file)) << poke.name;
    }
}

TEST(BmpHostile, HugeColourCountsReadOnlyTheRealPalette) {
    std::string file = SampleFiles().front();
    // Offset 46 is the info header's colours-used count; the real palette holds three entries, and
    // the pixels must still be found and mapped through those.
    Poke32(file, 46, 0xFFFFFFFF);  // colours used
    const auto image = DecodeBmp(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Pixel(0, 2)[0], 4);  // index 1, the bottom row's first pixel
}

TEST(BmpHostile, DepthsThatDoNotExist) {
    for (int bits : {0, 2, 3, 7, 12, 48, 64, 65535}) {
        // The 16 zero bytes cover a 1 x 1 row at the smaller of these depths, so for those only
        // the depth itself can make decoding fail.
        EXPECT_FALSE(DecodeBmp(EncodeBmp(BmpRecipe(1, 1, bits).Pixels(std::string(16, '\0'))))) << bits;
    }
    // 16 bits per pixel is refused under a core header even though an info header accepts it.
    EXPECT_FALSE(DecodeBmp(EncodeBmp(BmpRecipe(1, 1, 16).Core().Pixels(std::string(4, '\0')))));
}

TEST(BmpHostile, SizesOutsideTheAllowedRange) {
    struct Size {
        BmpRecipe::Header header;
        std::int32_t width;
        std::int32_t height;
    };
    for (const Size size : {Size{BmpRecipe::Header::Core, 65535, 65535}, Size{BmpRecipe::Header::Info, 65535, 65535},
                            Size{BmpRecipe::Header::Info, 65535, -65535}, Size{BmpRecipe::Header::Info, 0, 1},
                            Size{BmpRecipe::Header::Info, 1, 0}, Size{BmpRecipe::Header::Core, 0, 0},
                            Size{BmpRecipe::Header::Info, 32768, 4096}}) {
        // The pixels are there in full for the small cases; the check must
        // come before any buffer is made for the large ones.
        BmpRecipe recipe = BmpRecipe(size.width, size.height, 1).Palette({{0, 0, 0}, {255, 255, 255}}).Pixels(std::string(64, '\0'));
        recipe.header = size.header;
        EXPECT_FALSE(DecodeBmp(EncodeBmp(recipe))) << size.width << " x " << size.height;
    }
}

TEST(BmpHostile, MaxPixelsIsHonoured) {
    const std::string file = SampleFiles().front();  // 5 x 3
    // The second argument caps width times height: 5 x 3 is 15 pixels, so a cap of 15 passes and
    // 14 fails, which makes the cap inclusive.
    EXPECT_TRUE(DecodeBmp(file, 15));
    EXPECT_FALSE(DecodeBmp(file, 14));
}

TEST(BmpHostile, NotABitmap) {
    EXPECT_FALSE(DecodeBmp(""));
    // The two signature bytes alone, with no header after them.
    EXPECT_FALSE(DecodeBmp("BM"));
    // A foreign signature followed by 60 zero bytes, long enough for the headers, must still be
    // refused.
    EXPECT_FALSE(DecodeBmp(std::string("GIF89a") + std::string(60, '\0')));
}

}  // namespace
}  // namespace quillery

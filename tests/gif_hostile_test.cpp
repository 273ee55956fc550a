// GIF data made to break the reader: cut short anywhere, unusable code sizes,
// codes the table cannot give, sizes beyond what may be allocated.
#include "engine/htmlgif/htmlgif.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/gif_encoder.h"
#include "support/gif_picture_text.h"

namespace quillery {
namespace {

using test::GifFrameRecipe;
using test::GifRecipe;
using test::LzwCode;
using test::PictureText;

// Builds a frame recipe at left/top with the given size and palette indices; every other field
// keeps the recipe's defaults, so tests set only what they need.
GifFrameRecipe Frame(int left, int top, int width, int height, std::vector<std::uint8_t> indices) {
    GifFrameRecipe frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.height = height;
    frame.indices = std::move(indices);
    return frame;
}

// Deterministic index sequence, each value below colours, so colours must be at least 1 and at
// most 256. For example i = 4 gives (16 + 1) % 5 = 2.
std::vector<std::uint8_t> Pattern(int count, int colours) {
    std::vector<std::uint8_t> indices;
    for (int i = 0; i < count; ++i) indices.push_back(static_cast<std::uint8_t>((i * i + i / 3) % colours));
    return indices;
}

// Three frames using every kind of block: comment, graphic control,
// NETSCAPE2.0, local table, interlacing, transparency, disposal 2 and 3.
GifRecipe SmallAnimation(std::size_t frames = 3) {
    // A 6 by 5 screen using the letter table as its global colour table.
    GifRecipe gif{6, 5, test::LetterTable(), 0, {}};
    GifFrameRecipe first = Frame(0, 0, 6, 5, Pattern(30, 5));
    first.comment = "first";
    first.control = true;
    first.delay = 4;
    first.disposal = 3;
    GifFrameRecipe second = Frame(1, 1, 4, 4, Pattern(16, 7));
    // 21 bytes are seven RGB entries, enough for the indices 0 to 6 that Pattern(16, 7) yields.
    second.localTable = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    second.control = true;
    second.transparentIndex = 2;
    second.disposal = 2;
    // At (3, 2) with size 5 by 5 this frame reaches column 8 and row 7, past the 6 by 5 screen, so
    // the reader must clip or grow the picture.
    GifFrameRecipe third = Frame(3, 2, 5, 5, Pattern(25, 4));
    third.interlaced = true;
    gif.frames = {first, second, third};
    // Keeps only the first `frames` frames; the cut test asks for 0 to 3 to measure the length of
    // each prefix.
    gif.frames.resize(frames);
    return gif;
}

// Frames 1, 2, 3 shown one after the other.
std::vector<platform::RgbaImage> Compositions(std::string_view data) {
    TGIFImage image;
    std::vector<platform::RgbaImage> pictures;
    // Reading reuses one image and gives an empty list when the data is refused, so two refused
    // inputs compare equal.
    if (!image.ReadStream(data)) return pictures;
    for (int frame = 1; frame <= image.FrameCount(); ++frame) {
        image.SetCurrentFrame(frame);
        pictures.push_back(image.Composition());
    }
    return pictures;
}

TEST(GifHostile, CutAtEveryOffset) {
    const std::string whole = test::EncodeGif(SmallAnimation());
    // complete[k] is the encoded size with the first k frames and no trailer; complete[0] covers
    // only the header and tables.
    std::vector<std::size_t> complete;  // the length that holds the first k frames whole
    for (std::size_t k = 0; k <= 3; ++k) {
        GifRecipe part = SmallAnimation(k);
        // Dropping the end bytes makes each length stop exactly where frame k ends.
        part.end = "";
        complete.push_back(test::EncodeGif(part).size());
    }
    int lastCount = 0;
    // Tries every prefix, from the empty string to the whole file including its trailer.
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE(length);
        const std::string_view data(whole.data(), length);
        TGIFImage info;
        TGIFImage full;
        const bool infoRead = info.ReadStreamInfo(data);
        // The info-only read and the full read must succeed or fail on the same prefixes.
        ASSERT_EQ(full.ReadStream(data), infoRead);
        // Counts the entries after complete[0] that are at most length. With complete = {c0, c1,
        // c2, c3} and c1 <= length < c2, upper_bound lands on index 2, giving 1. A length below c1
        // gives 0 and one of at least c3 gives 3.
        const int wholeFrames = static_cast<int>(std::upper_bound(complete.begin() + 1, complete.end(), length) - complete.begin()) - 1;
        if (!infoRead) {
            // A refusal is allowed only before the first frame is complete, and the refused image
            // must be left empty.
            EXPECT_LE(wholeFrames, 0);
            EXPECT_TRUE(full.Empty());
            continue;
        }
        ASSERT_EQ(full.FrameCount(), info.FrameCount());
        // The count never drops as the cut moves later and covers at least every whole frame. It
        // holds at most one partly read frame beyond those.
        EXPECT_GE(full.FrameCount(), std::max(wholeFrames, lastCount));
        EXPECT_LE(full.FrameCount(), wholeFrames + 1);
        lastCount = full.FrameCount();
        // Whatever was read, the composition keeps the screen's area.
        EXPECT_EQ(full.Composition().width * full.Composition().height, full.Width() * full.Height());
        // A copy, frame switches past the last frame (frame 4 never exists) and animation steps
        // must all run on cut data; only their completion is checked.
        const std::unique_ptr<TGIFImage> copy = full.CreateCopy();
        for (int frame = 2; frame <= 4; ++frame) full.SetCurrentFrame(frame);
        copy->SetAnimate(true, 0);
        for (std::uint32_t t = 0; t < 500; t += 50) copy->AnimationStep(t);
        // With all three frames present and only the trailer missing, every composed frame must
        // match the full file's.
        if (length >= complete[3]) {  // only the trailer missing
            EXPECT_TRUE(Compositions(data) == Compositions(whole));
        }
    }
    // At full length all three frames were read.
    EXPECT_EQ(lastCount, 3);
}

TEST(GifHostile, UnusableCodeSizeEndsTheReadingAtThatFrame) {
    for (const int size : {0, 9, 12, 13, 255}) {
        SCOPED_TRACE(size);
        GifRecipe gif = SmallAnimation();
        gif.frames[1].codeSize = size;
        // Two 8-bit codes of value 0 give the frame data that is read under each bad code size.
        gif.frames[1].codes = test::PackCodes({{0, 8}, {0, 8}});
        TGIFImage image;
        // A bad second frame ends the reading there and keeps the first frame.
        ASSERT_TRUE(image.ReadStream(test::EncodeGif(gif)));
        EXPECT_EQ(image.FrameCount(), 1);
        // The same image is reused, and with the first frame bad both kinds of read must fail.
        gif.frames[0].codeSize = size;
        gif.frames[0].codes = gif.frames[1].codes;
        EXPECT_FALSE(image.ReadStream(test::EncodeGif(gif)));
        EXPECT_FALSE(image.ReadStreamInfo(test::EncodeGif(gif)));
    }
    // Code size 1 is unusual but decodable.
    GifRecipe gif{4, 1, {0, 0, 0, 255, 255, 255}, -1, {Frame(0, 0, 4, 1, {1, 0, 0, 1})}};
    gif.frames[0].codeSize = 1;
    TGIFImage image;
    ASSERT_TRUE(image.ReadStream(test::EncodeGif(gif)));
    // Indices 1, 0, 0, 1 come out with index 1 as W and index 0 as k in PictureText's letters.
    EXPECT_EQ(PictureText(image.Composition()), "WkkW");
}

TEST(GifHostile, BrokenCodesEndOnlyTheirFrame) {
    // 1, 2, entry 6 (1 2), then code 15 while the next free entry is 8.
    const std::string codes = test::PackCodes({{4, 3}, {1, 3}, {2, 3}, {6, 3}, {15, 4}, {3, 4}, {5, 4}});
    GifRecipe gif{6, 1, test::LetterTable(), -1, {Frame(0, 0, 6, 1, {}), Frame(5, 0, 1, 1, {3})}};
    gif.frames[0].codes = codes;
    gif.frames[0].codeSize = 2;
    TGIFImage image;
    ASSERT_TRUE(image.ReadStream(test::EncodeGif(gif)));
    // The broken frame still counts, and reading goes on to the second frame.
    EXPECT_EQ(image.FrameCount(), 2);
    EXPECT_EQ(PictureText(image.Composition()), "GBGBRR");  // pixels not reached: index 0
    image.SetCurrentFrame(2);
    // The second frame's single pixel at column 5 covers the last pixel that was not reached.
    EXPECT_EQ(PictureText(image.Composition()), "GBGBRW");

    gif.frames[0].control = true;
    gif.frames[0].transparentIndex = 4;
    // Index 4 is not among the decoded values, so only the two unreached pixels become
    // transparent.
    ASSERT_TRUE(image.ReadStream(test::EncodeGif(gif)));
    EXPECT_EQ(PictureText(image.Composition()), "GBGB..");  // ... or the transparent one
}

struct Sizes {
    const char* name;
    GifRecipe gif;
    // The expected frame count; 0 means the read is refused.
    int frames;  // 0: no image
};

void PrintTo(const Sizes& param, std::ostream* out) { *out << param.name; }

class GifHostileSizes : public ::testing::TestWithParam<Sizes> {};

TEST_P(GifHostileSizes, RefusedBeforeAnythingIsAllocated) {
    const std::string data = test::EncodeGif(GetParam().gif);
    TGIFImage info;
    // The info-only read runs for every row, counting a refusal as 0 frames.
    EXPECT_EQ(info.ReadStreamInfo(data) ? info.FrameCount() : 0, GetParam().frames);
    if (GetParam().frames > 1) return;  // the full load of these would allocate what they allow
    TGIFImage full;
    EXPECT_EQ(full.ReadStream(data) ? full.FrameCount() : 0, GetParam().frames);
}

// A frame with no code bytes at all, so each row tests only sizes and placement, never decoding.
GifFrameRecipe Empty(int left, int top, int width, int height) {
    GifFrameRecipe frame = Frame(left, top, width, height, {});
    frame.codes = "";
    frame.codeSize = 2;
    return frame;
}

// A screen with no global colour table.
GifRecipe Screen(int width, int height, std::vector<GifFrameRecipe> frames) { return {width, height, {}, -1, std::move(frames)}; }

// Rows for screens and frames too large to allocate or placed far off screen, which must be
// refused. An oversized second frame keeps only the first. A zero-width frame on a screen is kept.
// Six 8192 by 8192 frames, each of 67,108,864 pixels, are expected to stop after four.
INSTANTIATE_TEST_SUITE_P(
    GifLimits, GifHostileSizes,
    ::testing::Values(
        Sizes{"Screen65535Square", Screen(65535, 65535, {Empty(0, 0, 1, 1)}), 0},
        Sizes{"ScreenWiderThanAllowed", Screen(40000, 1, {Empty(0, 0, 1, 1)}), 0},
        Sizes{"Frame65535SquareOnSmallScreen", Screen(10, 10, {Empty(0, 0, 65535, 65535)}), 0},
        Sizes{"FramePlacedFarOutside", Screen(10, 10, {Empty(60000, 0, 1, 1)}), 0},
        Sizes{"HugeSecondFrameEndsTheReading", Screen(10, 10, {Empty(0, 0, 2, 2), Empty(0, 0, 30000, 30000)}), 1},
        Sizes{"NothingToShow", Screen(0, 0, {Empty(0, 0, 0, 0)}), 0},
        Sizes{"EmptyFrameOnAScreen", Screen(2, 2, {Empty(0, 0, 0, 2)}), 1},
        Sizes{"FramePixelsTogetherBounded", Screen(8192, 8192, std::vector<GifFrameRecipe>(6, Empty(0, 0, 8192, 8192))), 4}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(GifHostile, EmptyFrameOnAScreenShowsBlack) {
    TGIFImage image;
    // A 0 by 3 frame at column 1 of a 2 by 1 screen: it has no pixels, yet the picture comes out
    // as three groups of two.
    ASSERT_TRUE(image.ReadStream(test::EncodeGif(Screen(2, 1, {Empty(1, 0, 0, 3)}))));
    EXPECT_EQ(PictureText(image.Composition()), "kk/kk/kk");  // it still grows the picture
}

}  // namespace
}  // namespace quillery

// Reading GIF files into frames and the first composition: colour tables,
// interlacing, frame placement, extensions and the two kinds of load.
#include "engine/htmlgif/htmlgif.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/gif_encoder.h"
#include "support/gif_picture_text.h"
#include "test_support.h"

namespace quillery {
namespace {

using test::GifFrameRecipe;
using test::GifRecipe;
using test::LetterIndices;
using test::LetterTable;
using test::PictureText;

// Frames here give only place, size and letters, with height stated rather than derived, and set
// no control block themselves.
GifFrameRecipe Frame(int left, int top, int width, int height, std::string_view letters) {
    GifFrameRecipe frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.height = height;
    frame.indices = LetterIndices(letters);
    return frame;
}

// A failed read becomes the text (no image), so table rows can compare every outcome as a string.
std::string Decoded(const GifRecipe& plan) {
    TGIFImage image;
    if (!image.ReadStream(test::EncodeGif(plan))) return "(no image)";
    return PictureText(image.Composition());
}

// ---- interlaced rows ------------------------------------------------------

struct Interlace {
    int height;
    std::vector<int> dataOrder;  // the row each row of data goes to
};

void PrintTo(const Interlace& param, std::ostream* out) { *out << "height " << param.height; }

class GifInterlace : public ::testing::TestWithParam<Interlace> {};

// Each data row fills both pixels with the index of the row it is meant for, and entry i has red
// i*20, so the red value found at row y shows which data row landed there.
TEST_P(GifInterlace, RowsGoWhereThePassesPutThem) {
    const Interlace& param = GetParam();
    // Row r of the picture has colour index r: (r * 20, 100, 7).
    std::vector<std::uint8_t> table;
    // Only rows up to 8 are used, so red stays at most 160 and fits the byte.
    for (int i = 0; i < 16; ++i) table.insert(table.end(), {static_cast<std::uint8_t>(i * 20), 100, 7});
    GifFrameRecipe frame;
    frame.width = 2;
    frame.height = param.height;
    frame.interlaced = true;
    for (const int row : param.dataOrder) frame.indices.insert(frame.indices.end(), 2, static_cast<std::uint8_t>(row));
    TGIFImage image;
    ASSERT_TRUE(image.ReadStream(test::EncodeGif({2, param.height, table, -1, {frame}})));
    for (int y = 0; y < param.height; ++y) {
        // Column 1 and channel 0 (red) suffice, since both pixels of a row share one index.
        EXPECT_EQ(image.Composition().Pixel(1, y)[0], y * 20) << "row " << y;
    }
}

// Orders follow the four GIF passes: every 8th row from 0, every 8th from 4, every 4th from 2,
// then every 2nd from 1. For height 9 that is 0,8 then 4 then 2,6 then 1,3,5,7.
INSTANTIATE_TEST_SUITE_P(GifHeights, GifInterlace,
                         ::testing::Values(Interlace{1, {0}}, Interlace{2, {0, 1}}, Interlace{3, {0, 2, 1}},
                                           Interlace{4, {0, 2, 1, 3}}, Interlace{5, {0, 4, 2, 1, 3}},
                                           Interlace{6, {0, 4, 2, 1, 3, 5}}, Interlace{7, {0, 4, 2, 6, 1, 3, 5}},
                                           Interlace{8, {0, 4, 2, 6, 1, 3, 5, 7}},
                                           Interlace{9, {0, 8, 4, 2, 6, 1, 3, 5, 7}}),
                         [](const auto& row) { return "Height" + std::to_string(row.param.height); });

// ---- colour tables and placement ------------------------------------------

struct Picture {
    const char* name;
    GifRecipe gif;
    std::string expected;
};

void PrintTo(const Picture& param, std::ostream* out) { *out << param.name; }

class GifPicture : public ::testing::TestWithParam<Picture> {};

TEST_P(GifPicture, FirstCompositionAsTheFormatDefines) { EXPECT_EQ(Decoded(GetParam().gif), GetParam().expected); }

GifFrameRecipe WithLocalTable(GifFrameRecipe frame, std::vector<std::uint8_t> table) {
    frame.localTable = std::move(table);
    return frame;
}

// Sets the LZW minimum code size and raw indices directly, for values the letter strings cannot
// express, such as indices past the table.
GifFrameRecipe WithCodeSize(GifFrameRecipe frame, int codeSize, std::vector<std::uint8_t> indices) {
    frame.codeSize = codeSize;
    frame.indices = std::move(indices);
    return frame;
}

// Indices outside the table in use come out black: with one entry index 1 is k, with no table
// every pixel is k, and the two-entry local table turns R and G into blue and white but leaves B
// black. A frame past the screen grows it to left+width by top+height, so a 2x2 frame at (1,1)
// turns a 2x1 screen into 3x3.
INSTANTIATE_TEST_SUITE_P(
    GifTables, GifPicture,
    ::testing::Values(
        Picture{"OneColourTableOtherIndexBlack", {4, 1, {255, 0, 0}, -1, {WithCodeSize(Frame(0, 0, 4, 1, ""), 2, {0, 1, 0, 1})}}, "RkRk"},
        Picture{"IndicesBeyondTheTableBlack", {4, 1, LetterTable(), -1, {WithCodeSize(Frame(0, 0, 4, 1, ""), 8, {1, 9, 200, 255})}}, "Gkkk"},
        Picture{"NoColourTableAtAll", {3, 1, {}, -1, {WithCodeSize(Frame(0, 0, 3, 1, ""), 2, {0, 1, 3})}}, "kkk"},
        Picture{"LocalTableInsteadOfGlobal", {3, 1, LetterTable(), -1, {WithLocalTable(Frame(0, 0, 3, 1, "RGB"), {0, 0, 255, 255, 255, 255})}}, "BWk"},
        Picture{"FrameSmallerThanScreenOnBlack", {4, 2, LetterTable(), -1, {Frame(1, 1, 2, 1, "GB")}}, "kkkk/kGBk"},
        Picture{"FrameBeyondScreenGrowsIt", {2, 1, LetterTable(), -1, {Frame(1, 1, 2, 2, "RG/BW")}}, "kkk/kRG/kBW"},
        Picture{"ScreenOfNoSizeTakesTheFrame", {0, 0, LetterTable(), -1, {Frame(2, 0, 1, 2, "W/R")}}, "kkW/kkR"}),
    [](const auto& row) { return std::string(row.param.name); });

// Index i*7 mod 256 visits each of the 256 entries once because 7 shares no factor with 256; pixel
// i sits at (i%16, i/16) and must hold that entry's colour with alpha 255.
TEST(GifPicture, EveryEntryOfA256ColourTable) {
    std::vector<std::uint8_t> table;
    GifFrameRecipe frame = Frame(0, 0, 16, 16, "");
    for (int i = 0; i < 256; ++i) {
        table.insert(table.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i / 2)});
        frame.indices.push_back(static_cast<std::uint8_t>((i * 7) % 256));
    }
    TGIFImage image;
    ASSERT_TRUE(image.ReadStream(test::EncodeGif({16, 16, table, -1, {frame}})));
    EXPECT_EQ(image.BitsPerPixel(), 8);
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t* pixel = image.Composition().Pixel(i % 16, i / 16);
        const int index = (i * 7) % 256;
        EXPECT_EQ(std::vector<int>(pixel, pixel + 4), (std::vector<int>{index, 255 - index, index / 2, 255})) << i;
    }
}

// Frame 2's local table maps indices 0 and 1 to blue and white over the first two pixels; frame 3
// uses the global table again, so its G is green.
TEST(GifPicture, LocalTableAppliesToItsFrameOnly) {
    GifRecipe gif{3, 1, LetterTable(), -1, {Frame(0, 0, 3, 1, "RRR"), WithLocalTable(Frame(0, 0, 2, 1, "RG"), {0, 0, 255, 255, 255, 255}), Frame(2, 0, 1, 1, "G")}};
    TGIFImage image;
    ASSERT_TRUE(image.ReadStream(test::EncodeGif(gif)));
    image.SetCurrentFrame(2);
    EXPECT_EQ(PictureText(image.Composition()), "BWR");
    image.SetCurrentFrame(3);
    EXPECT_EQ(PictureText(image.Composition()), "BWG");
}

// ---- extensions and frames -------------------------------------------------

TEST(GifExtensions, ControlValuesCommentsAndLoopCount) {
    // A loop count of 7 goes into the NETSCAPE2.0 block and must read back unchanged.
    GifRecipe gif{2, 1, LetterTable(), 7, {}};
    // Disposal values 4 to 7 read back as 2, and delays given in hundredths come back in
    // milliseconds, so frame n with delay (n-1)*3 reports (n-1)*30.
    for (int disposal = 0; disposal < 8; ++disposal) {
        GifFrameRecipe frame = Frame(0, 0, 2, 1, "RG");
        frame.control = true;
        frame.disposal = disposal;
        frame.delay = disposal * 3;
        frame.comment = disposal == 1 ? "made by hand" : "";
        gif.frames.push_back(frame);
    }
    // A comment after the last frame, followed by the trailer, must add no frame and change no
    // frame's comment.
    gif.end = "\x21\xFE" + test::SubBlocks("after the last frame") + ";";
    TGIFImage image;
    ASSERT_TRUE(image.ReadStream(test::EncodeGif(gif)));
    ASSERT_EQ(image.FrameCount(), 8);
    EXPECT_TRUE(image.IsAnimated());
    EXPECT_EQ(image.LoopCount(), 7);
    const int disposals[] = {0, 1, 2, 3, 2, 2, 2, 2};
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(image.FrameDisposal(n), disposals[n - 1]) << n;
        EXPECT_EQ(image.FrameDelay(n), (n - 1) * 30) << n;
        EXPECT_EQ(image.FrameComment(n), n == 2 ? "made by hand" : "") << n;
    }
    // Frame numbers outside 1..8 report a delay of 0.
    EXPECT_EQ(image.FrameDelay(0), 0);
    EXPECT_EQ(image.FrameDelay(9), 0);
}

// Frame 1's transparency, delay and disposal stay with frame 1; frame 2 has no control block of
// its own and reads back with zero delay and disposal.
TEST(GifExtensions, ControlAppliesToTheNextFrameOnly) {
    GifFrameRecipe first = Frame(0, 0, 2, 1, "Rt");
    first.control = true;
    first.transparentIndex = 4;
    first.delay = 5;
    first.disposal = 2;
    const GifRecipe gif{2, 1, LetterTable(), -1, {first, Frame(0, 0, 2, 1, "tt")}};
    TGIFImage image;
    ASSERT_TRUE(image.ReadStream(test::EncodeGif(gif)));
    // Frame 1's transparent index makes its second pixel transparent and the image as a whole
    // counts as transparent.
    EXPECT_TRUE(image.IsTransparent());
    EXPECT_EQ(PictureText(image.Composition()), "R.");
    EXPECT_EQ(image.FrameDelay(2), 0);
    EXPECT_EQ(image.FrameDisposal(2), 0);
    image.SetCurrentFrame(2);
    EXPECT_EQ(PictureText(image.Composition()), "YY");  // no transparency for frame 2
}

TEST(GifExtensions, CommentsBeforeAFrameJoinAndOtherBlocksAreSkipped) {
    // Builds a file by hand: header and table with no frames and an empty end, two comment
    // extensions, a plain text extension and an application extension, then the frames of a second
    // encoding.
    std::string data = test::EncodeGif({2, 1, LetterTable(), -1, {}, ""});
    data += "\x21\xFE" + test::SubBlocks("one ") + "\x21\xFE" + test::SubBlocks("two", 2);
    data += "\x21\x01" + test::SubBlocks(std::string(12, 'p')) + "\x21\xFF" + test::SubBlocks("XMP DataXMP<?xpacket?>");
    const std::string frames = test::EncodeGif({2, 1, LetterTable(), -1, {Frame(0, 0, 2, 1, "GB"), Frame(0, 0, 1, 1, "W")}});
    // 13 bytes are the signature and screen descriptor; the next 24 are the global table as this
    // encoder writes it.
    data += frames.substr(13 + 24);  // the frames, without header and table
    TGIFImage image;
    ASSERT_TRUE(image.ReadStream(data));
    EXPECT_EQ(image.FrameCount(), 2);
    // Without a loop block the loop count reads as 1; the two comments before frame 1 join as "one
    // two", and the other extensions are skipped.
    EXPECT_EQ(image.LoopCount(), 1);
    EXPECT_EQ(image.FrameComment(1), "one two");
    EXPECT_EQ(image.FrameComment(2), "");
    EXPECT_EQ(PictureText(image.Composition()), "GB");
}

TEST(GifExtensions, UnknownBlocksEndTheReadingAndKeepTheFrames) {
    const GifRecipe base{2, 1, LetterTable(), -1, {Frame(0, 0, 2, 1, "GB")}, ""};
    const std::string next = test::EncodeGif({2, 1, LetterTable(), -1, {Frame(0, 0, 2, 1, "WW")}}).substr(13 + 24);
    // An unknown extension label, a stray byte or the trailer each end the read, and the read
    // still succeeds with the one frame before it.
    for (const std::string& stop : {std::string("\x21\x02\x00", 3), std::string("x"), std::string(";")}) {
        TGIFImage image;
        ASSERT_TRUE(image.ReadStream(test::EncodeGif(base) + stop + next));
        EXPECT_EQ(image.FrameCount(), 1);
    }
    // Empty sub-blocks some writers leave after a frame's data are passed over.
    TGIFImage image;
    // Three zero bytes between frames are skipped, so the second frame is read.
    ASSERT_TRUE(image.ReadStream(test::EncodeGif(base) + std::string(3, '\0') + next));
    EXPECT_EQ(image.FrameCount(), 2);
}

TEST(GifFrames, ThreeHundredFramesKeepTheFirst256) {
    GifRecipe gif{1, 1, LetterTable(), 0, {}};
    // Frames 1 to 255 are R and from 256 on G, so frame 256 is the first G and the last one kept.
    for (int n = 0; n < 300; ++n) gif.frames.push_back(Frame(0, 0, 1, 1, n < 255 ? "R" : "G"));
    TGIFImage image;
    ASSERT_TRUE(image.ReadStream(test::EncodeGif(gif)));
    EXPECT_EQ(image.FrameCount(), 256);
    image.SetCurrentFrame(255);
    EXPECT_EQ(PictureText(image.Composition()), "R");
    image.SetCurrentFrame(256);
    EXPECT_EQ(PictureText(image.Composition()), "G");
}

// ---- loads ------------------------------------------------------------------

TEST(GifLoads, InfoLoadReadsSizesAndFramesOnly) {
    // The second frame at (2,1) with size 2x2 makes the picture 4x3, which the info load reports
    // without composing anything.
    const std::string data = test::EncodeGif({3, 1, LetterTable(), 0, {Frame(0, 0, 3, 1, "RGB"), Frame(2, 1, 2, 2, "WWWW")}});
    TGIFImage image;
    ASSERT_TRUE(image.ReadStreamInfo(data));
    EXPECT_FALSE(image.Empty());
    EXPECT_TRUE(image.InfoOnly());
    EXPECT_EQ(image.FrameCount(), 2);
    EXPECT_EQ(image.Width(), 4);
    EXPECT_EQ(image.Height(), 3);
    EXPECT_TRUE(image.Composition().Empty());
    EXPECT_TRUE(image.FirstFrameBitmap().Empty());
    // With no composition an info-only image takes no animation step, however late the time.
    image.SetAnimate(true, 0);
    EXPECT_FALSE(image.AnimationStep(100000));

    // A full read after the info load clears InfoOnly and composes frame 1 on the grown 4x3
    // screen.
    ASSERT_TRUE(image.ReadStream(data));
    EXPECT_FALSE(image.InfoOnly());
    EXPECT_EQ(PictureText(image.Composition()), "RGBk/kkkk/kkkk");
    EXPECT_EQ(PictureText(image.FirstFrameBitmap()), "RGBk/kkkk/kkkk");

    // A header alone fails and drops the frames and composition of the earlier read.
    EXPECT_FALSE(image.ReadStream("GIF89a"));
    EXPECT_TRUE(image.Empty());
    EXPECT_EQ(image.FrameCount(), 0);
    EXPECT_TRUE(image.Composition().Empty());
}

TEST(GifLoads, CreateGifGivesAHiddenStillImage) {
    const std::string animated = test::EncodeGif({1, 1, LetterTable(), 0, {Frame(0, 0, 1, 1, "R"), Frame(0, 0, 1, 1, "G")}});
    // A stream loaded this way is hidden, not animating and fully read, showing frame 1;
    // nonAnimated is false for two frames.
    const GifLoad load = CreateGIFFromStream(animated);
    ASSERT_TRUE(load.image);
    EXPECT_FALSE(load.nonAnimated);
    EXPECT_FALSE(load.image->Visible());
    EXPECT_FALSE(load.image->Animate());
    EXPECT_FALSE(load.image->InfoOnly());
    EXPECT_EQ(PictureText(load.image->Composition()), "R");

    // One frame without a loop block gives nonAnimated; empty data, a short or wrong header and a
    // file with no frames give no image and also report nonAnimated.
    EXPECT_TRUE(CreateGIFFromStream(test::EncodeGif({1, 1, LetterTable(), -1, {Frame(0, 0, 1, 1, "R")}})).nonAnimated);
    const std::string noFrames = test::EncodeGif({1, 1, LetterTable(), -1, {}});
    for (const std::string& bad : {std::string(), std::string("GIF"), std::string("PNG89a-not-a-gif"), noFrames}) {
        const GifLoad none = CreateGIFFromStream(bad);
        EXPECT_FALSE(none.image) << bad;
        EXPECT_TRUE(none.nonAnimated);
    }
}

TEST(GifLoads, FromFile) {
    const test::ScratchFolder folder;
    test::WriteFile(folder / "a.gif", test::EncodeGif({2, 1, LetterTable(), -1, {Frame(0, 0, 2, 1, "WB")}}));
    const GifLoad load = CreateGIFFromFile(folder / "a.gif");
    ASSERT_TRUE(load.image);
    EXPECT_EQ(PictureText(load.image->Composition()), "WB");
    // A missing file and a folder path give no image, and a failed ReadFile leaves the image
    // empty.
    EXPECT_FALSE(CreateGIFFromFile(folder / "missing.gif").image);
    EXPECT_FALSE(CreateGIFFromFile(folder.Path()).image);
    TGIFImage image;
    EXPECT_TRUE(image.ReadFileInfo(folder / "a.gif"));
    EXPECT_FALSE(image.ReadFile(folder / "missing.gif"));
    EXPECT_TRUE(image.Empty());
}

}  // namespace
}  // namespace quillery

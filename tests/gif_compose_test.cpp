// Composing frames one after the other with the four disposal methods and
// transparency, jumping between frames, and copies of an image.
#include "engine/htmlgif/htmlgif.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/gif_encoder.h"
#include "support/gif_picture_text.h"

namespace quillery {
namespace {

using test::GifFrameRecipe;
using test::PictureText;

// Names the last argument of Frame and Row so that table rows read kTransparent instead of a bare
// true.
constexpr bool kTransparent = true;

// A frame of the letter pictures; with `transparent`, index 4 (t) is the
// transparent one.
GifFrameRecipe Frame(int left, int top, int width, std::string_view rows, int disposal, bool transparent = false) {
    // Height is the index count divided by width, so the rows string must give whole rows of that
    // width; six indices at width 3 make a frame two pixels high.
    GifFrameRecipe frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.indices = test::LetterIndices(rows);
    frame.height = static_cast<int>(frame.indices.size()) / width;
    // Every frame carries a control block, because in GIF that block holds the disposal method and
    // the transparent index set below.
    frame.control = true;
    frame.disposal = disposal;
    // Index 4 (t) is transparent only when asked for; -1 marks no transparent index.
    frame.transparentIndex = transparent ? 4 : -1;
    return frame;
}

// A one-pixel-high frame at top 0, as wide as its letter count.
GifFrameRecipe Row(int left, std::string_view letters, int disposal, bool transparent = false) {
    return Frame(left, 0, static_cast<int>(letters.size()), letters, disposal, transparent);
}

struct Step {
    GifFrameRecipe frame;
    std::string after;  // the composition once this frame is shown
};

struct Sequence {
    const char* name;
    int width;
    int height;
    std::vector<Step> steps;
};

void PrintTo(const Sequence& param, std::ostream* out) { *out << param.name; }

class GifCompose : public ::testing::TestWithParam<Sequence> {};

// Frames are shown in order, 1 to N, so each expected string is what the previous frame's disposal
// left with the new frame drawn over it.
TEST_P(GifCompose, EachFrameOverTheDisposedOneBefore) {
    const Sequence& sequence = GetParam();
    test::GifRecipe gif{sequence.width, sequence.height, test::LetterTable(), 0, {}};
    for (const Step& step : sequence.steps) gif.frames.push_back(step.frame);
    TGIFImage image;
    ASSERT_TRUE(image.ReadStream(test::EncodeGif(gif)));
    for (int n = 1; n <= std::ssize(sequence.steps); ++n) {
        image.SetCurrentFrame(n);
        EXPECT_EQ(PictureText(image.Composition()), sequence.steps[static_cast<std::size_t>(n - 1)].after) << "frame " << n;
    }
}

// Disposal 0 and 1 leave a frame, 2 clears its area and 3 restores what was under it; in the
// strings k is black and . transparent. In the black-background row, frame 3 (B at 3, disposal 2)
// gives kGGB, and frame 4 (W at 0) then clears that B to k, giving WGGk.
INSTANTIATE_TEST_SUITE_P(
    GifDisposals, GifCompose,
    ::testing::Values(
        Sequence{"NoneLeavesTheFrame", 4, 1, {{Row(0, "RRRR", 0), "RRRR"}, {Row(1, "GG", 0), "RGGR"}, {Row(2, "BB", 0), "RGBB"}}},
        Sequence{"KeepLeavesTheFrame", 4, 1, {{Row(0, "RRRR", 1), "RRRR"}, {Row(1, "GG", 1), "RGGR"}, {Row(2, "BB", 1), "RGBB"}}},
        Sequence{"BackgroundIsBlackWithoutTransparency", 4, 1,
                 {{Row(0, "RRRR", 2), "RRRR"}, {Row(1, "GG", 0), "kGGk"}, {Row(3, "B", 2), "kGGB"}, {Row(0, "W", 0), "WGGk"}}},
        Sequence{"BackgroundIsTransparentInATransparentImage", 4, 1,
                 {{Row(0, "RRRR", 2), "RRRR"}, {Row(1, "Gt", 0, kTransparent), ".G.."}}},
        Sequence{"PreviousRestoresWhatWasThere", 4, 1,
                 {{Row(0, "RRRR", 0), "RRRR"}, {Row(1, "GG", 3), "RGGR"}, {Row(3, "B", 0), "RRRB"}}},
        Sequence{"PreviousAfterPrevious", 4, 1,
                 {{Row(0, "RRRR", 0), "RRRR"}, {Row(0, "GG", 3), "GGRR"}, {Row(1, "BB", 3), "RBBR"}, {Row(3, "W", 0), "RRRW"}}},
        Sequence{"PreviousOnTheFirstFrameRestoresTheStart", 4, 1, {{Row(0, "RR", 3), "RRkk"}, {Row(2, "GG", 0), "kkGG"}}},
        Sequence{"PreviousOfATransparentFrame", 4, 1,
                 {{Row(0, "RRRR", 0), "RRRR"}, {Row(0, "tGGt", 3, kTransparent), "RGGR"}, {Row(0, "W", 0), "WRRR"}}},
        Sequence{"PreviousInTwoDimensions", 3, 2,
                 {{Frame(0, 0, 3, "RRR/BBB", 0), "RRR/BBB"}, {Frame(1, 0, 2, "GG/GG", 3), "RGG/BGG"}, {Frame(0, 1, 1, "W", 0), "RRR/WBB"}}},
        Sequence{"TransparentPixelsKeepTheComposition", 4, 1, {{Row(0, "RGBW", 0), "RGBW"}, {Row(0, "tGtB", 0, kTransparent), "RGBB"}}},
        Sequence{"TransparentFirstFrame", 4, 1,
                 {{Row(0, "RttR", 0, kTransparent), "R..R"}, {Row(0, "tGtt", 0, kTransparent), "RG.R"}, {Row(2, "W", 0), "RGWR"}}},
        Sequence{"TransparentFrameDisposedToBackground", 4, 1,
                 {{Row(0, "RRRR", 0), "RRRR"}, {Row(1, "tG", 2, kTransparent), "RRGR"}, {Row(0, "B", 0), "B..R"}}}),
    [](const auto& row) { return std::string(row.param.name); });

// Frame 2 is disposed to background, so moving on from it blackens its two middle pixels.
test::GifRecipe ThreeFrames() {
    return {4, 1, test::LetterTable(), 0, {Row(0, "RRRR", 0), Row(1, "GG", 2), Row(2, "BB", 0)}};
}

TEST(GifCurrentFrame, JumpsDisposeTheShownFrameAndComposeTheNewOne) {
    TGIFImage image;
    ASSERT_TRUE(image.ReadStream(test::EncodeGif(ThreeFrames())));
    const std::vector<std::pair<int, std::string>> jumps = {
        {3, "RRBB"},  // frame 2 is never composed
        {3, "RRBB"},  // unchanged: nothing
        {99, "RRRR"},  // beyond the last: frame 1
        {0, "RRBB"},   // 0 and below: the last frame
        {2, "RGGB"},
        {1, "RRRR"},  // frame 2's area black, then frame 1 over it
    };
    // Jumps run in order, each starting from the frame and composition the one before it left.
    for (const auto& [frame, picture] : jumps) {
        image.SetCurrentFrame(frame);
        EXPECT_EQ(PictureText(image.Composition()), picture) << "to " << frame;
    }
    // After the last jump frame 1 is current; -4, like 0, selects the last frame.
    EXPECT_EQ(image.CurrentFrame(), 1);
    image.SetCurrentFrame(-4);
    EXPECT_EQ(image.CurrentFrame(), 3);
}

// The copy starts at frame 1 with frame 1's composition but keeps the source's visibility and
// speed, while the source stays on frame 2.
TEST(GifCopies, CopyStartsAtFrameOneWithItsOwnComposition) {
    TGIFImage image;
    ASSERT_TRUE(image.ReadStream(test::EncodeGif(ThreeFrames())));
    image.SetCurrentFrame(2);
    image.SetVisible(false);
    image.SetSpeed(50);
    const std::unique_ptr<TGIFImage> copy = image.CreateCopy();
    EXPECT_EQ(copy->CurrentFrame(), 1);
    EXPECT_EQ(PictureText(copy->Composition()), "RRRR");
    EXPECT_EQ(copy->FrameCount(), 3);
    EXPECT_FALSE(copy->Visible());
    EXPECT_EQ(copy->Speed(), 50);
    copy->SetCurrentFrame(3);
    EXPECT_EQ(PictureText(copy->Composition()), "RRBB");
    // Moving the copy to frame 3 leaves the source's frame 2 composition as it was.
    EXPECT_EQ(PictureText(image.Composition()), "RGGR");
    EXPECT_EQ(image.CurrentFrame(), 2);
    EXPECT_EQ(PictureText(image.FirstFrameBitmap()), "RRRR");

    // An image that was never loaded copies to an empty image and has an empty first-frame bitmap.
    const TGIFImage empty;
    EXPECT_TRUE(empty.CreateCopy()->Empty());
    EXPECT_TRUE(empty.FirstFrameBitmap().Empty());
}

// Frame 1 covers only (1,1)-(2,1) of a 3x2 screen and its left pixel is transparent, so its bitmap
// is transparent except the G; frame 2 then fills the top row.
TEST(GifCopies, FirstFrameBitmapOfATransparentImage) {
    TGIFImage image;
    ASSERT_TRUE(image.ReadStream(test::EncodeGif({3, 2, test::LetterTable(), 0, {Frame(1, 1, 2, "tG", 0, kTransparent), Row(0, "WWW", 0)}})));
    image.SetCurrentFrame(2);
    EXPECT_EQ(PictureText(image.FirstFrameBitmap()), ".../..G");
    EXPECT_EQ(PictureText(image.Composition()), "WWW/..G");
}

}  // namespace
}  // namespace quillery

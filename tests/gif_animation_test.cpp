// Stepping an animated GIF the way the document does: a 50 ms timer calls
// AnimationStep with the time, and the image changes frame when the current
// frame's delay has passed.
#include "engine/htmlgif/htmlgif.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/gif_encoder.h"
#include "engine/image_cache/picture_file.h"
#include "support/gif_picture_text.h"
#include "test_support.h"

namespace quillery {
namespace {

constexpr std::uint32_t kTick = 50;

// `delays` in hundredths of a second, one frame each; frame n shows letter
// n of "RGBW".
std::string Animation(std::vector<int> delays, int loopCount) {
    test::GifRecipe gif{1, 1, test::LetterTable(), loopCount, {}};
    for (std::size_t n = 0; n < delays.size(); ++n) {
        test::GifFrameRecipe frame;
        frame.width = frame.height = 1;
        frame.indices = {static_cast<std::uint8_t>(n % 4)};
        frame.control = true;
        frame.delay = delays[n];
        gif.frames.push_back(frame);
    }
    return test::EncodeGif(gif);
}

struct Change {
    std::uint32_t at;  // milliseconds after the start
    int frame;
    bool operator==(const Change&) const = default;
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.frame << "@" << change.at; }

// Starts the animation at `start` and ticks until `start + duration`.
std::vector<Change> PlayFor(TGIFImage& image, std::uint32_t start, std::uint32_t duration) {
    std::vector<Change> changes;
    image.SetAnimate(true, start);
    for (std::uint32_t t = kTick; t <= duration; t += kTick) {
        if (image.AnimationStep(start + t)) changes.push_back({t, image.CurrentFrame()});
    }
    return changes;
}

std::vector<int> Frames(const std::vector<Change>& changes) {
    std::vector<int> frames;
    for (const Change& change : changes) frames.push_back(change.frame);
    return frames;
}

struct Loops {
    const char* name;
    int loopCount;  // -1: no NETSCAPE2.0 block
    std::vector<int> frames;
    bool stillAnimating;
};

void PrintTo(const Loops& param, std::ostream* out) { *out << param.name; }

class GifLoops : public ::testing::TestWithParam<Loops> {};

// Three frames of 100 ms: the first step only ends the start, so frame 1
// shows for 200 ms, then one frame per 100 ms.
TEST_P(GifLoops, PlayAsOftenAsTheLoopCountSays) {
    TGIFImage image;
    ASSERT_TRUE(image.ReadStream(Animation({10, 10, 10}, GetParam().loopCount)));
    EXPECT_EQ(Frames(PlayFor(image, 0, 1500)), GetParam().frames);
    EXPECT_EQ(image.Animate(), GetParam().stillAnimating);
    if (!GetParam().stillAnimating) {
        EXPECT_EQ(image.CurrentFrame(), 3);
        EXPECT_EQ(test::PictureText(image.Composition()), "B");
    }
}

INSTANTIATE_TEST_SUITE_P(GifCounts, GifLoops,
                         ::testing::Values(Loops{"NoBlockPlaysOnce", -1, {2, 3}, false},
                                           Loops{"OnePlay", 1, {2, 3}, false},
                                           Loops{"ThreePlays", 3, {2, 3, 1, 2, 3, 1, 2, 3}, false},
                                           Loops{"ZeroLoopsForEver", 0, {2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// `leafview --render GIF OUT.png --frame N` shows step N of the window's
// animation: three frames, steps 1 to 8, for each loop count.
TEST(GifAnimation, RenderedStepsShowWhatTheWindowShows) {
    struct Case {
        int loopCount;  // -1: no NETSCAPE2.0 block
        const char* steps;
    };
    const Case cases[] = {{-1, "RGBBBBBB"}, {1, "RGBBBBBB"}, {2, "RGBRGBBB"}, {0, "RGBRGBRG"}};
    test::ScratchFolder scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loopCount);
        test::WriteFile(scratch / "loops.gif", Animation({10, 10, 10}, c.loopCount));
        std::string shown;
        for (int step = 1; step <= 8; ++step) {
            const auto picture = RenderPictureFrame(scratch / "loops.gif", step);
            ASSERT_TRUE(picture);
            shown += test::PictureText(*picture);
        }
        EXPECT_EQ(shown, c.steps);
    }
}

struct Pace {
    const char* name;
    std::vector<int> delays;
    int speed;
    std::vector<std::uint32_t> changesAt;
};

void PrintTo(const Pace& param, std::ostream* out) { *out << param.name; }

class GifPace : public ::testing::TestWithParam<Pace> {};

TEST_P(GifPace, FramesChangeAtTheFirstTickAfterTheirDelay) {
    TGIFImage image;
    ASSERT_TRUE(image.ReadStream(Animation(GetParam().delays, 0)));
    image.SetSpeed(GetParam().speed);
    std::vector<std::uint32_t> times;
    for (const Change& change : PlayFor(image, 0, 1000)) times.push_back(change.at);
    EXPECT_EQ(times, GetParam().changesAt);
}

std::vector<std::uint32_t> Every(std::uint32_t first, std::uint32_t step) {
    std::vector<std::uint32_t> times;
    for (std::uint32_t t = first; t <= 1000; t += step) times.push_back(t);
    return times;
}

INSTANTIATE_TEST_SUITE_P(
    GifDelays, GifPace,
    ::testing::Values(Pace{"ZeroAtTheTimersPace", {0, 0}, 100, Every(100, 50)},
                      Pace{"ShorterThanTheTimerStretched", {3, 3}, 100, Every(100, 50)},
                      Pace{"ExactlyOneTick", {5, 5}, 100, Every(100, 50)},
                      Pace{"SeventyMsLastsTwoTicks", {7, 7}, 100, Every(200, 100)},
                      Pace{"Long", {25, 25}, 100, Every(500, 250)},
                      Pace{"EachFrameItsOwnDelay", {10, 30}, 100, {200, 500, 600, 900, 1000}},
                      Pace{"DoubleSpeedHalvesTheDelay", {20, 20}, 200, Every(200, 100)},
                      Pace{"HalfSpeedDoublesIt", {10, 10}, 50, Every(400, 200)}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(GifAnimation, MillisecondClockMayWrap) {
    TGIFImage image;
    ASSERT_TRUE(image.ReadStream(Animation({10, 10}, 0)));
    EXPECT_EQ(Frames(PlayFor(image, 0xFFFFFF00u, 600)), (std::vector<int>{2, 1, 2, 1, 2}));
}

TEST(GifAnimation, StartingAgainRestartsPlaysAndDelay) {
    TGIFImage image;
    ASSERT_TRUE(image.ReadStream(Animation({10, 10}, -1)));
    EXPECT_EQ(Frames(PlayFor(image, 0, 1000)), std::vector<int>{2});
    EXPECT_FALSE(image.Animate());
    // Stopped on the last frame, it stays there when started again ...
    EXPECT_TRUE(PlayFor(image, 5000, 1000).empty());
    // ... the document first goes back to frame 1; the start is no longer
    // the first step after the load, so frame 2 comes after one delay.
    image.SetCurrentFrame(1);
    EXPECT_EQ(PlayFor(image, 9000, 1000), (std::vector<Change>{{100, 2}}));
}

TEST(GifAnimation, NothingWhileStoppedOrNotLoaded) {
    TGIFImage image;
    image.SetAnimate(true, 0);
    EXPECT_FALSE(image.AnimationStep(1000));
    ASSERT_TRUE(image.ReadStream(Animation({0, 0}, 0)));
    image.SetAnimate(false, 0);
    for (std::uint32_t t = 0; t < 1000; t += kTick) EXPECT_FALSE(image.AnimationStep(t));
    EXPECT_EQ(image.CurrentFrame(), 1);
    image.SetSpeed(0);
    EXPECT_EQ(image.Speed(), 1);  // no division by zero
}

TEST(GifAnimation, CopiesRunTheirOwnAnimation) {
    TGIFImage image;
    ASSERT_TRUE(image.ReadStream(Animation({10, 10, 10}, 0)));
    const std::unique_ptr<TGIFImage> copy = image.CreateCopy();
    EXPECT_EQ(Frames(PlayFor(*copy, 0, 300)), (std::vector<int>{2, 3}));
    EXPECT_EQ(image.CurrentFrame(), 1);
    EXPECT_EQ(test::PictureText(image.Composition()), "R");
    EXPECT_EQ(Frames(PlayFor(image, 0, 200)), (std::vector<int>{2}));
}

}  // namespace
}  // namespace quillery

// The screen canvas on a real display: a picture stretched far past the
// window is scaled only where the clip shows it, sampled as the off-screen
// canvas samples it.
// gtest comes first: the X headers behind fl_draw.H define names it uses.
#include <gtest/gtest.h>

#include "platform/fltk/canvas_fltk.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <array>
#include <functional>
#include <string>
#include <utility>

namespace quillery {
namespace {

using platform::Rect;
using platform::RgbaImage;

// A window that paints through the canvas and keeps what it painted.
class CanvasWindow : public Fl_Window {
public:
    explicit CanvasWindow(std::function<void(platform::Canvas&)> paint)
        : Fl_Window(100, 100), paint_(std::move(paint)) {
        end();
    }
    void draw() override {
        platform::FltkCanvas canvas(measurer_);
        canvas.FillRect(Rect{0, 0, w(), h()}, 0xFFFFFF);
        canvas.PushClip(Rect{0, 0, w(), h()});
        paint_(canvas);
        canvas.PopClip();
        fl_read_image(pixels.data(), 0, 0, w(), h());
        painted = true;
    }
    std::array<unsigned char, 100 * 100 * 3> pixels{};
    bool painted = false;

    const unsigned char* At(int x, int y) const { return pixels.data() + (y * 100 + x) * 3; }

private:
    platform::FltkMeasurer measurer_;
    std::function<void(platform::Canvas&)> paint_;
};

TEST(FltkCanvas, APictureStretchedFarPastTheWindowIsScaledOnlyWhereItShows) {
    // Red on the left, blue on the right, stretched to 32000 x 32000 with
    // its middle at x = 50 of the window.
    RgbaImage picture(2, 1);
    picture.pixels = {255, 0, 0, 255, 0, 0, 255, 255};
    CanvasWindow window([&](platform::Canvas& canvas) { canvas.DrawImage(picture, Rect{50 - 16000, -100, 32000, 32000}); });
    window.show();
    for (int i = 0; i < 200 && !window.painted; ++i) Fl::wait(0.05);
    ASSERT_TRUE(window.painted);
    EXPECT_EQ(window.At(49, 10)[0], 255);
    EXPECT_EQ(window.At(49, 10)[2], 0);
    EXPECT_EQ(window.At(50, 10)[0], 0);
    EXPECT_EQ(window.At(50, 10)[2], 255);
}

int DarkPixels(const CanvasWindow& window) {
    int dark = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) dark += window.At(x, y)[0] < 128 ? 1 : 0;
    }
    return dark;
}

int DarkPixelsOf(std::u32string text) {
    CanvasWindow window([&](platform::Canvas& canvas) {
        canvas.SetFont(canvas.Measurer().GetFont(platform::FontDescription{"Times New Roman", 24}));
        canvas.SetTextColor(0x000000);
        canvas.TextOut(10, 60, text);
    });
    window.show();
    for (int i = 0; i < 200 && !window.painted; ++i) Fl::wait(0.05);
    EXPECT_TRUE(window.painted);
    return DarkPixels(window);
}

// A CJK character the page's face lacks is drawn from a face that has it,
// not as the '?' or the empty box of the page's face.
TEST(FltkCanvas, CharactersTheFaceLacksAreDrawnFromAnotherFace) {
    const int question = DarkPixelsOf(U"?");
    const int box = DarkPixelsOf(U"\u25A1");
    const int cjk = DarkPixelsOf(U"\u4E2D\u6587");
    EXPECT_GT(cjk, 2 * question);
    EXPECT_GT(cjk, box);
}

}  // namespace
}  // namespace quillery

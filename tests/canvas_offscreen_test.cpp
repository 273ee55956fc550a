/*
 * Each test draws on an OffscreenCanvas, then turns its RgbaImage into a Picture with one letter
 * per pixel, so the expected result can be written as rows of text. Letter reads an opaque pixel's
 * RGB and gives its letter. SetPixel writes the pixels of the source images that DrawImage scales
 * onto the canvas. A canvas built without a colour starts white, since untouched pixels read as
 * '.'.
 */
#include "platform/core/canvas_offscreen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/core/codecs/png_decoder.h"

namespace quillery {
namespace {

using platform::Color;
using platform::FontDescription;
using platform::FrameStyle;
using platform::OffscreenCanvas;
using platform::Rect;
using platform::RgbaImage;
using Picture = std::vector<std::string>;  // one letter per pixel, rows top to bottom

constexpr Color kWhite = 0xFFFFFF;
constexpr Color kRed = 0xFF0000;
constexpr Color kBlack = 0x000000;

// Letters for the colours the tests draw with; '?' for any other, and for
// a pixel that is not opaque.
char Letter(const std::uint8_t* p) {
    static const std::map<Color, char> letters = {
        {kWhite, '.'}, {kRed, 'R'}, {kBlack, 'K'}, {0x0000FF, 'B'}, {0x00FF00, 'G'}, {0x7F7FFF, 'b'}};
    // Bytes 0 to 2 are packed as red, green and blue into 0xRRGGBB. For example, bytes 7F 7F FF
    // give 0x7F7FFF, which reads as 'b'.
    const Color color = (Color{p[0]} << 16) | (Color{p[1]} << 8) | Color{p[2]};
    const auto found = letters.find(color);
    // A known colour still reads as '?' unless its alpha byte is exactly 255.
    return p[3] == 255 && found != letters.end() ? found->second : '?';
}

Picture PictureOf(const RgbaImage& image) {
    Picture picture;
    for (int y = 0; y < image.height; ++y) {
        std::string row;
        for (int x = 0; x < image.width; ++x) row += Letter(image.Pixel(x, y));
        picture.push_back(row);
    }
    return picture;
}

void SetPixel(RgbaImage& image, int x, int y, Color color, std::uint8_t alpha) {
    std::uint8_t* p = image.Pixel(x, y);
    p[0] = static_cast<std::uint8_t>(color >> 16);
    p[1] = static_cast<std::uint8_t>(color >> 8);
    p[2] = static_cast<std::uint8_t>(color);
    p[3] = alpha;
}

TEST(CanvasOffscreen, StartsWithTheBackground) {
    OffscreenCanvas canvas(3, 2, kRed);
    EXPECT_EQ(PictureOf(canvas.Image()), (Picture{"RRR", "RRR"}));
}

TEST(CanvasOffscreen, FillsAndFramesRectangles) {
    OffscreenCanvas canvas(6, 5);
    canvas.FillRect(Rect{1, 1, 3, 2}, kRed);
    // The rectangle is x, y, width, height. Its 5x5 area starting at (4,4) is cut to columns 4-5
    // of row 4, which gives "....BB".
    canvas.FillRect(Rect{4, 4, 5, 5}, 0x0000FF);  // runs off the picture
    canvas.FrameRect(Rect{0, 0, 6, 4}, kBlack);
    EXPECT_EQ(PictureOf(canvas.Image()), (Picture{"KKKKKK", "KRRR.K", "KRRR.K", "KKKKKK", "....BB"}));
}

TEST(CanvasOffscreen, LinesLeaveOutTheirEndPoint) {
    OffscreenCanvas canvas(5, 5);
    canvas.Line(0, 0, 4, 0, kBlack);
    // The line steps (0,1), (1,2), (2,3) and leaves out (3,4), so row 4 keeps '.' in column 3.
    canvas.Line(0, 1, 3, 4, kRed);
    // The line is drawn upward through rows 4, 3 and 2. Row 1, its end point, stays white.
    canvas.Line(4, 4, 4, 1, 0x0000FF);
    canvas.Line(2, 2, 2, 2, kBlack);  // nothing
    EXPECT_EQ(PictureOf(canvas.Image()), (Picture{"KKKK.", "R....", ".R..B", "..R.B", "....B"}));
}

TEST(CanvasOffscreen, Frames3D) {
    OffscreenCanvas canvas(9, 3);
    canvas.Frame3D(Rect{0, 0, 4, 3}, FrameStyle::Raised, kWhite, kBlack);
    // Sunken swaps the two colours: the top and left edges take the dark red, and the right and
    // bottom take the light green. The corners at top right and bottom left go to the green edges.
    canvas.Frame3D(Rect{5, 0, 4, 3}, FrameStyle::Sunken, 0x00FF00, kRed);
    EXPECT_EQ(PictureOf(canvas.Image()), (Picture{"...K.RRRG", "...K.R..G", "KKKK.GGGG"}));
}

TEST(CanvasOffscreen, ClipsToTheInnermostRectangle) {
    OffscreenCanvas canvas(4, 4);
    canvas.PushClip(Rect{1, 1, 2, 2});
    canvas.FillRect(Rect{0, 0, 4, 4}, kRed);
    // The new clip is intersected with the outer one, which leaves only pixel (2,2). So the black
    // fill and the row-3 line touch nothing else.
    canvas.PushClip(Rect{2, 2, 5, 5});
    canvas.FillRect(Rect{0, 0, 4, 4}, kBlack);
    canvas.Line(0, 3, 4, 3, kBlack);
    canvas.PopClip();
    canvas.Line(0, 1, 4, 1, 0x0000FF);
    canvas.PopClip();
    canvas.PopClip();  // one too many: harmless
    canvas.Line(0, 3, 4, 3, 0x00FF00);
    EXPECT_EQ(PictureOf(canvas.Image()), (Picture{"....", ".BB.", ".RK.", "GGGG"}));
}

TEST(CanvasOffscreen, DrawsImagesScaledAndBlended) {
    RgbaImage source(2, 1);
    SetPixel(source, 0, 0, kRed, 255);
    // At alpha 128 each channel mixes about half and half with white, so red and green come out as
    // 0x7F and blue stays 0xFF.
    SetPixel(source, 1, 0, 0x0000FF, 128);  // half over white: 7f7fff
    RgbaImage hole(4, 1);
    SetPixel(hole, 0, 0, kBlack, 255);
    SetPixel(hole, 1, 0, kBlack, 0);  // not drawn
    SetPixel(hole, 2, 0, 0x00FF00, 255);
    SetPixel(hole, 3, 0, kBlack, 0);
    OffscreenCanvas canvas(5, 4);
    canvas.FillRect(Rect{0, 3, 5, 1}, kRed);
    canvas.DrawImage(source, Rect{0, 0, 4, 2});
    // Scaled to two pixels wide, the destination samples source columns 1 and 3. Both are
    // transparent, so the red row underneath stays red.
    canvas.DrawImage(hole, Rect{0, 3, 2, 1});  // halved: columns 1 and 3
    canvas.PushClip(Rect{0, 2, 5, 1});
    canvas.DrawImage(source, Rect{1, 1, 4, 2});  // only its lower row
    canvas.PopClip();
    EXPECT_EQ(PictureOf(canvas.Image()), (Picture{"RRbb.", "RRbb.", ".RRbb", "RRRRR"}));
}

TEST(CanvasOffscreen, DrawsTextAsGlyphBoxes) {
    OffscreenCanvas canvas(20, 12);
    const platform::Font& font = canvas.Measurer().GetFont(FontDescription{"Arial", 8, false, false, true, false});
    canvas.SetFont(font);  // advance 6, ascent 8, descent 3
    canvas.SetTextColor(kRed);
    // Taking y as the baseline, each glyph box fills ascent rows above it, rows 1-8. A box is one
    // pixel narrower than the advance: 'a' covers columns 1-5 and 'b' columns 13-17, and the space
    // draws nothing.
    canvas.TextOut(1, 9, U"a b");
    const Picture picture = PictureOf(canvas.Image());
    EXPECT_EQ(picture[0], "....................");
    for (int row = 1; row <= 8; ++row) EXPECT_EQ(picture[static_cast<std::size_t>(row)], ".RRRRR.......RRRRR..");
    EXPECT_EQ(picture[9], "....................");
    EXPECT_EQ(picture[10], ".RRRRRRRRRRRRRRRRRR.");  // underline: baseline + 1, advance sum wide
}

TEST(CanvasOffscreen, OpaqueTextFillsItsBox) {
    OffscreenCanvas canvas(4, 13);
    canvas.SetFont(canvas.Measurer().GetFont(FontDescription{"Arial", 8, false, false, false, true}));
    canvas.SetTextColor(kRed);
    // The black background covers rows 1 to 11, from the baseline minus ascent down to the
    // baseline plus descent minus one. It is clipped to the 4-pixel-wide canvas.
    canvas.SetTextBackground(true, kBlack);
    canvas.TextOut(0, 9, U" ");
    const Picture picture = PictureOf(canvas.Image());
    EXPECT_EQ(picture[0], "....");
    EXPECT_EQ(picture[1], "KKKK");
    EXPECT_EQ(picture[7], "RRRR");  // strike-out: ascent / 3 = 2 above the baseline
    EXPECT_EQ(picture[11], "KKKK");
    EXPECT_EQ(picture[12], "....");
}

TEST(CanvasOffscreen, SavesAsPng) {
    OffscreenCanvas canvas(7, 3);
    canvas.FillRect(Rect{2, 1, 3, 1}, 0x336699);
    const std::string path = ::testing::TempDir() + "canvas_offscreen_test.png";
    ASSERT_TRUE(canvas.SavePng(path));
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const auto decoded = platform::DecodePng(bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, canvas.Image());
    // An unwritable path makes SavePng return false rather than throw.
    EXPECT_FALSE(canvas.SavePng("/nonexistent-folder/x.png"));
}

}  // namespace
}  // namespace quillery

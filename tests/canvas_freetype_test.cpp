/*
 * Tests FreeType text on an OffscreenCanvas built with real fonts. It covers font metrics and
 * advances, page face names mapped to installed faces, fallback faces and '?' for missing
 * characters, and whether drawn ink stays inside the measured box and the clip. Helpers draw on a
 * white canvas and find the ink by comparing each pixel's RGB with the background. Fonts come from
 * a measurer's GetFont, and glyph caching is observed through RenderedGlyphCount, reached by
 * casting the canvas's measurer.
 */
#include "platform/core/canvas_freetype.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/core/canvas_offscreen.h"

namespace quillery {
namespace {

using platform::Color;
using platform::Font;
using platform::FontDescription;
using platform::FontMetrics;
using platform::FreeTypeMeasurer;
using platform::OffscreenCanvas;
using platform::Rect;
using platform::RgbaImage;
using platform::TextRendering;

constexpr Color kWhite = 0xFFFFFF;
constexpr Color kBlack = 0x000000;
constexpr Color kRed = 0xFF0000;

FontDescription Face(const std::string& face, int points = 12, bool bold = false, bool italic = false) {
    return FontDescription{face, points, bold, italic, false, false};
}

OffscreenCanvas RealCanvas(int width, int height) {
    return OffscreenCanvas(width, height, kWhite, TextRendering::RealFonts);
}

// dynamic_cast on a reference throws std::bad_cast if the canvas measures with anything other than
// a FreeTypeMeasurer.
FreeTypeMeasurer& FontsOf(OffscreenCanvas& canvas) { return dynamic_cast<FreeTypeMeasurer&>(canvas.Measurer()); }

Color ColorAt(const RgbaImage& image, int x, int y) {
    const std::uint8_t* p = image.Pixel(x, y);
    // Drops alpha and packs RGB as 0xRRGGBB to match the Color constants, so (255, 0, 0) gives
    // kRed.
    return (Color{p[0]} << 16) | (Color{p[1]} << 8) | Color{p[2]};
}

// The smallest rectangle holding every pixel that is not the background.
Rect InkBox(const RgbaImage& image, Color background = kWhite) {
    // Starts with an inverted box so the first ink pixel sets every edge; if right stays -1
    // nothing was drawn and an empty Rect is returned, while one ink pixel at (3, 4) gives {3, 4,
    // 1, 1}.
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (ColorAt(image, x, y) == background) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? Rect{} : Rect{left, top, right - left + 1, bottom - top + 1};
}

RgbaImage Drawn(const FontDescription& description, std::u32string_view text) {
    // A fixed canvas and pen (x 10, baseline 30), so two calls give equal images only when the
    // same glyphs are drawn.
    OffscreenCanvas canvas = RealCanvas(120, 40);
    canvas.SetFont(canvas.Measurer().GetFont(description));
    canvas.TextOut(10, 30, text);
    return canvas.Image();
}

TEST(CanvasFreeType, SerifMetricsAreSane) {
    FreeTypeMeasurer measurer;
    const Font& font = measurer.GetFont(Face("Liberation Serif"));
    const FontMetrics& m = font.Metrics();
    EXPECT_EQ(m.ascent + m.descent, m.height);
    EXPECT_GE(m.height, 16);
    EXPECT_LE(m.height, 20);
    EXPECT_GT(m.ascent, 2 * m.descent);
    EXPECT_GT(m.descent, 0);
    EXPECT_GE(m.externalLeading, 0);
    EXPECT_EQ(m.overhang, 0);
    EXPECT_GT(font.Advance(U'M'), font.Advance(U'i'));
    EXPECT_GT(m.averageCharWidth, font.Advance(U'i'));
    EXPECT_LT(m.averageCharWidth, font.Advance(U'M'));
    EXPECT_GE(m.underlineOffset, 1);
    // The underline and its thickness must fit within the descent below the baseline, and the
    // strike line must sit above its own thickness but below half the ascent.
    EXPECT_LE(m.underlineOffset + m.lineThickness, m.descent);
    EXPECT_GT(m.strikeoutOffset, m.lineThickness);
    EXPECT_LT(m.strikeoutOffset, m.ascent / 2);
}

TEST(CanvasFreeType, MonoAdvancesAreAllEqual) {
    FreeTypeMeasurer measurer;
    const Font& font = measurer.GetFont(Face("Liberation Mono", 10));
    ASSERT_GT(font.Advance(U'M'), 0);
    // Every code point below 256, control characters included, must match the width of M, so
    // characters the face lacks may not change the advance.
    for (char32_t c = 0; c < 256; ++c) EXPECT_EQ(font.Advance(c), font.Advance(U'M')) << "character " << unsigned{c};
}

TEST(CanvasFreeType, PageFacesAreTheirLiberationFaces) {
    const std::vector<std::pair<std::string, std::string>> aliases = {
        {"Times New Roman", "Liberation Serif"}, {"Arial", "Liberation Sans"}, {"Courier New", "Liberation Mono"}};
    FreeTypeMeasurer measurer;
    std::set<int> widths;
    for (const auto& [page, installed] : aliases) {
        SCOPED_TRACE(page);
        const Font& asked = measurer.GetFont(Face(page));
        const Font& font = measurer.GetFont(Face(installed));
        EXPECT_EQ(asked.Metrics(), font.Metrics());
        for (char32_t c = 0; c < 256; ++c) EXPECT_EQ(asked.Advance(c), font.Advance(c));
        widths.insert(font.TextWidth(U"Quillery draws real text"));
    }
    // Three distinct widths for one sentence show that each alias reached its own face; a single
    // fallback face would leave one width.
    EXPECT_EQ(widths.size(), 3u);  // three different faces, not one fallback
}

TEST(CanvasFreeType, BoldIsWiderThanRegular) {
    FreeTypeMeasurer measurer;
    for (const char* face : {"Times New Roman", "Arial"}) {
        SCOPED_TRACE(face);
        const std::u32string text = U"Hello, bold world";
        // Bold must be measured wider, not only drawn heavier, under both the serif and sans
        // names.
        EXPECT_GT(measurer.GetFont(Face(face, 12, true)).TextWidth(text), measurer.GetFont(Face(face)).TextWidth(text));
    }
}

TEST(CanvasFreeType, ItalicDrawsAnotherFace) {
    EXPECT_NE(Drawn(Face("Times New Roman", 12, false, true), U"Hello"), Drawn(Face("Times New Roman"), U"Hello"));
}

// Control characters the face lacks, and characters no installed face has.
TEST(CanvasFreeType, MissingCharactersMeasureAndDrawAsQuestionMarks) {
    FreeTypeMeasurer measurer;
    const Font& font = measurer.GetFont(Face("Arial"));
    const RgbaImage question = Drawn(Face("Arial"), U"?");
    // A control character, a C1 control and a private-use code point near the top of Unicode; each
    // must take the advance of '?' and draw exactly the image of '?'.
    for (const char32_t c : {U'\x01', U'\x85', U'\U0010FFFD'}) {
        SCOPED_TRACE(unsigned{c});
        EXPECT_EQ(font.Advance(c), font.Advance(U'?'));
        EXPECT_EQ(Drawn(Face("Arial"), std::u32string(1, c)), question);
    }
}

// Greek and Cyrillic from the face itself; box drawing and a CJK character
// from faces that have them, in place of the '?' the page's face would give.
TEST(CanvasFreeType, CharactersBeyondLatin1ComeFromAFaceThatHasThem) {
    FreeTypeMeasurer measurer;
    for (const char* face : {"Times New Roman", "Arial"}) {
        const Font& font = measurer.GetFont(Face(face));
        const RgbaImage question = Drawn(Face(face), U"?");
        for (const char32_t c : {U'\u03A9', U'\u0436', U'\u2014', U'\u2500', U'\u4E2D', U'\u3042'}) {
            SCOPED_TRACE(std::string(face) + " " + std::to_string(unsigned{c}));
            const RgbaImage drawn = Drawn(Face(face), std::u32string(1, c));
            // An image unlike '?', visible ink and a positive advance together show that a real
            // glyph came from some face.
            EXPECT_NE(drawn, question);
            EXPECT_FALSE(InkBox(drawn).Empty());
            EXPECT_GT(font.Advance(c), 0);
        }
        // A CJK glyph is about as wide as the size in pixels.
        EXPECT_GE(font.Advance(U'\u4E2D'), 14) << face;
    }
}

struct DrawCase {
    const char* name;
    FontDescription font;
    std::u32string text;
};

// gtest prints a parameter through this overload, so failure messages show the case name instead
// of raw bytes.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class CanvasFreeTypeDraws : public ::testing::TestWithParam<DrawCase> {};

// The ink stays inside the box layout measured: from the pen to the advance
// sum, from the ascent line down to the descent, give or take a pixel.
TEST_P(CanvasFreeTypeDraws, InkStaysInTheMeasuredBox) {
    OffscreenCanvas canvas = RealCanvas(640, 120);
    const Font& font = canvas.Measurer().GetFont(GetParam().font);
    const std::u32string& text = GetParam().text;
    const int x = 30;
    const int baseline = 80;
    canvas.SetFont(font);
    canvas.SetTextColor(kBlack);
    canvas.TextOut(x, baseline, text);
    const Rect ink = InkBox(canvas.Image());
    const FontMetrics& m = font.Metrics();
    const int width = font.TextWidth(text);
    ASSERT_FALSE(ink.Empty());
    EXPECT_GE(ink.x, x - 1);
    EXPECT_LE(ink.Right(), x + width + 1);
    // The ink must reach past the start of the last glyph's advance, showing the whole string was
    // drawn rather than cut short.
    EXPECT_GT(ink.Right(), x + width - font.Advance(text.back()));  // the last glyph is there
    EXPECT_GE(ink.y, baseline - m.ascent);
    EXPECT_LE(ink.Bottom(), baseline + m.descent);
}

// Each instance is named after DrawCase::name, so those names must stay unique and hold only
// letters and digits, as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Faces, CanvasFreeTypeDraws,
    ::testing::Values(DrawCase{"Serif", Face("Times New Roman"), U"Hello"},
                      DrawCase{"SansBold", Face("Arial", 12, true), U"Hello, World!"},
                      DrawCase{"SerifItalic", Face("Times New Roman", 12, false, true), U"Hello"},
                      DrawCase{"MonoSmall", Face("Courier New", 8), U"Hello"},
                      DrawCase{"SerifLarge", Face("Liberation Serif", 36), U"WAVE jumps"},
                      DrawCase{"Latin1Letters", Face("Arial", 14), U"\u00C9t\u00E9 \u00D1and\u00FA \u00FF"},
                      DrawCase{"NarrowGlyphs", Face("Arial", 8), U"iiil|1i"},
                      DrawCase{"MixedScripts", Face("Times New Roman", 14), U"a\u03A9\u0436\u2500\u4E2D\u2019z"}),
    [](const ::testing::TestParamInfo<DrawCase>& param) { return std::string(param.param.name); });

TEST(CanvasFreeType, DrawingStaysInsideTheClip) {
    OffscreenCanvas canvas = RealCanvas(200, 60);
    canvas.SetFont(canvas.Measurer().GetFont(Face("Arial", 24, true)));
    const Rect clip{25, 12, 40, 20};
    canvas.PushClip(clip);
    canvas.TextOut(10, 40, U"Hello, clipped world");
    // The second clip lies outside the first, so their intersection is empty and "Gone" must leave
    // no ink.
    canvas.PushClip(Rect{150, 0, 50, 60});  // outside the first: nothing at all
    canvas.TextOut(150, 40, U"Gone");
    canvas.PopClip();
    canvas.PopClip();
    const Rect ink = InkBox(canvas.Image());
    ASSERT_FALSE(ink.Empty());
    // Intersecting the ink box with the clip leaves it unchanged only when every ink pixel lies
    // inside the clip.
    EXPECT_EQ(Intersect(ink, clip), ink);
}

TEST(CanvasFreeType, UnderlineStrikeOutAndBackgroundAreDrawn) {
    OffscreenCanvas canvas = RealCanvas(160, 40);
    FontDescription d = Face("Arial");
    d.underline = true;
    d.strikeout = true;
    const Font& font = canvas.Measurer().GetFont(d);
    const FontMetrics& m = font.Metrics();
    const int x = 5;
    const int baseline = 25;
    canvas.SetFont(font);
    canvas.SetTextColor(kBlack);
    canvas.SetTextBackground(true, kRed);
    canvas.TextOut(x, baseline, U"Hello lines");
    const int width = font.TextWidth(U"Hello lines");
    const RgbaImage& image = canvas.Image();
    // Every column across the measured width must be black on both the underline row and the
    // strike row, so the lines run unbroken under the space.
    for (int column = x; column < x + width; ++column) {
        EXPECT_EQ(ColorAt(image, column, baseline + m.underlineOffset), kBlack) << column;
        EXPECT_EQ(ColorAt(image, column, baseline - m.strikeoutOffset), kBlack) << column;
    }
    EXPECT_EQ(ColorAt(image, x, baseline - m.ascent), kRed);
    EXPECT_EQ(ColorAt(image, x + width - 1, baseline + m.descent - 1), kRed);
    // The red background makes every pixel of the box non-white, so the ink box must equal the
    // measured box exactly: x, baseline minus ascent, the text width and the font height.
    EXPECT_EQ(InkBox(image), (Rect{x, baseline - m.ascent, width, m.height}));
}

TEST(CanvasFreeType, GlyphsAreRenderedOncePerFont) {
    OffscreenCanvas canvas = RealCanvas(300, 40);
    canvas.SetFont(canvas.Measurer().GetFont(Face("Times New Roman")));
    const std::u32string pangram = U"The quick brown fox jumps over the lazy dog. ";
    std::u32string line;
    while (line.size() < 2000) line += pangram;
    canvas.TextOut(0, 30, line);
    const std::size_t rendered = FontsOf(canvas).RenderedGlyphCount();
    // No more glyphs may be rendered than there are distinct characters in the pangram, and the
    // identical second draw below must render none.
    EXPECT_LE(rendered, std::set<char32_t>(pangram.begin(), pangram.end()).size());
    canvas.TextOut(0, 30, line);
    EXPECT_EQ(FontsOf(canvas).RenderedGlyphCount(), rendered);
}

// Face names come from pages: any of them gives some usable font.
TEST(CanvasFreeType, AnyFaceNameGivesAUsableFont) {
    // Empty, unknown, very long, option-laden, comma-separated, non-ASCII, arbitrary-byte,
    // embedded-NUL and wildcard names; each must still yield a 12-point font of ordinary height,
    // so nothing inside a name may change the size.
    const std::vector<std::string> names = {"",
                                            "No Such Face At All",
                                            std::string(5000, 'W'),
                                            "Serif:bold:pixelsize=900",
                                            "Sans,Mono",
                                            "Caf\xE9 Sans",
                                            "\xFF\xFE\xC0\x80",
                                            std::string("Ar\0ial", 6),
                                            "*"};
    OffscreenCanvas canvas = RealCanvas(100, 40);
    for (const std::string& name : names) {
        SCOPED_TRACE(name.substr(0, 40));
        const Font& font = canvas.Measurer().GetFont(Face(name));
        EXPECT_GE(font.Metrics().height, 16);
        EXPECT_LE(font.Metrics().height, 24);
        EXPECT_GT(font.Advance(U'M'), 0);
        canvas.SetFont(font);
        canvas.TextOut(2, 30, U"Hi");
    }
    EXPECT_FALSE(InkBox(canvas.Image()).Empty());
}

TEST(CanvasFreeType, SizesAreKeptInRange) {
    FreeTypeMeasurer measurer;
    // Negative, zero and one-point sizes must each give a usable font 1 to 3 pixels high rather
    // than none.
    for (const int points : {-12, 0, 1}) {
        SCOPED_TRACE(points);
        const FontMetrics& m = measurer.GetFont(Face("Arial", points)).Metrics();
        EXPECT_GE(m.height, 1);
        EXPECT_LE(m.height, 3);
    }
    // An absurd size is clamped: the height lands between kMaxPixelSize and a quarter more, and a
    // glyph still renders with coverage at that size.
    const Font& huge = measurer.GetFont(Face("Arial", 100000));
    EXPECT_LE(huge.Metrics().height, FreeTypeMeasurer::kMaxPixelSize * 5 / 4);
    EXPECT_GE(huge.Metrics().height, FreeTypeMeasurer::kMaxPixelSize);
    EXPECT_FALSE(measurer.Glyph(huge, U'W').coverage.empty());
}

}  // namespace
}  // namespace quillery

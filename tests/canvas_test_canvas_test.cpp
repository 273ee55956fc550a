#include "platform/core/canvas_test_canvas.h"
#include "platform/core/canvas_test_measurer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillery {
namespace {

using platform::FontDescription;
using platform::FontMetrics;
using platform::FrameStyle;
using platform::Rect;
using platform::RgbaImage;
using platform::TestCanvas;

struct MetricsCase {
    int points;
    bool bold;
    bool italic;
    int advance;
    int ascent;
    int descent;
    int leading;
    int overhang;
};

TEST(CanvasTestMeasurer, MetricsFollowTheDocumentedRules) {
    const std::vector<MetricsCase> cases = {
        {12, false, false, 8, 12, 4, 2, 0}, {12, true, false, 9, 12, 4, 2, 0}, {12, false, true, 8, 12, 4, 2, 2},
        {10, false, false, 7, 10, 3, 1, 0}, {10, true, true, 8, 10, 3, 1, 2},  {8, false, false, 6, 8, 3, 1, 0},
        {8, false, true, 6, 8, 3, 1, 1},    {24, false, false, 16, 25, 7, 4, 0},
    };
    TestCanvas canvas;
    for (const MetricsCase& c : cases) {
        SCOPED_TRACE(c.points);
        FontDescription d{"Arial", c.points, c.bold, c.italic, false, false};
        const platform::Font& font = canvas.Measurer().GetFont(d);
        const FontMetrics& m = font.Metrics();
        EXPECT_EQ(font.Advance(U'W'), c.advance);
        EXPECT_EQ(m.averageCharWidth, c.advance);
        EXPECT_EQ(m.ascent, c.ascent);
        EXPECT_EQ(m.descent, c.descent);
        EXPECT_EQ(m.height, c.ascent + c.descent);
        EXPECT_EQ(m.externalLeading, c.leading);
        EXPECT_EQ(m.overhang, c.overhang);
    }
}

TEST(CanvasTestMeasurer, TextWidthIsTheSumOfAdvancesAndFontsAreCached) {
    TestCanvas canvas;
    platform::TextMeasurer& measurer = canvas.Measurer();
    const platform::Font& font = measurer.GetFont(FontDescription{});
    EXPECT_EQ(&font, &measurer.GetFont(FontDescription{}));
    EXPECT_EQ(measurer.FontCount(), 1u);
    EXPECT_EQ(font.TextWidth(U"abc"), 24);
    EXPECT_EQ(font.TextWidth(U""), 0);
    EXPECT_EQ(font.TextWidth(U"\u00e9\u0100"), 16);  // above 255 measures as '?'
    EXPECT_EQ(platform::TextMeasurer::CharactersThatFit(font, U"abcdef", 23), 2u);
    EXPECT_EQ(platform::TextMeasurer::CharactersThatFit(font, U"abcdef", 24), 3u);
    EXPECT_EQ(platform::TextMeasurer::CharactersThatFit(font, U"abcdef", 7), 0u);
}

// A font asks its source once per page of 256 code points, and each
// character gets its own slot of the page; an entry the source leaves
// unmeasured is asked for once, when a text first has its character.
TEST(CanvasFont, WideAdvancesAreFetchedOncePerPage) {
    struct CountingSource : platform::AdvanceSource {
        std::vector<char32_t> pages;
        std::vector<char32_t> measured;
        void FillAdvances(const platform::Font&, char32_t pageStart, platform::GlyphAdvances& advances) override {
            pages.push_back(pageStart);
            for (char32_t i = 0; i < 256; ++i) {
                advances[i] = i % 2 == 0 ? static_cast<int>((pageStart + i) % 97) : platform::kAdvanceNotMeasured;
            }
        }
        int MeasureAdvance(const platform::Font&, char32_t c) override {
            measured.push_back(c);
            return static_cast<int>(c % 97);
        }
    } source;
    platform::GlyphAdvances latin1{};
    latin1.fill(5);
    const platform::Font font(FontDescription{}, FontMetrics{}, latin1, 0, &source);
    EXPECT_EQ(font.Advance(U'\u00E9'), 5);
    EXPECT_EQ(font.Advance(U'\u4E2D'), int{0x4E2D % 97});
    EXPECT_EQ(font.Advance(U'\u4E01'), int{0x4E01 % 97});
    EXPECT_EQ(font.Advance(U'\u4E01'), int{0x4E01 % 97});
    EXPECT_EQ(font.Advance(U'\u03A9'), int{0x03A9 % 97});
    EXPECT_EQ(font.Advance(U'\u4EFF'), int{0x4EFF % 97});
    EXPECT_EQ(font.Advance(U'\U0001F600'), int{0x1F600 % 97});
    EXPECT_EQ(font.Advance(0x110000), 5);  // past the last code point: '?'
    EXPECT_EQ(source.pages, (std::vector<char32_t>{0x4E00, 0x0300, 0x1F600}));
    EXPECT_EQ(source.measured, (std::vector<char32_t>{0x4E2D, 0x4E01, 0x03A9, 0x4EFF}));
}

// Text kept as bytes with its wide characters listed aside measures as the
// same text in code points does, wherever the width runs out: in a run of
// bytes, on a listed character, on the marker byte listed as itself, or
// past the end (the whole text fitting).
TEST(CanvasFont, SparseTextMeasuresAsItsCodePoints) {
    struct Source : platform::AdvanceSource {
        void FillAdvances(const platform::Font&, char32_t pageStart, platform::GlyphAdvances& advances) override {
            for (char32_t i = 0; i < 256; ++i) advances[i] = static_cast<int>((pageStart + i) % 11 + 3);
        }
        int MeasureAdvance(const platform::Font&, char32_t c) override { return static_cast<int>(c); }
    } source;
    platform::GlyphAdvances latin1{};
    for (std::size_t c = 0; c < latin1.size(); ++c) latin1[c] = static_cast<int>(c % 7 + 1);
    const platform::Font font(FontDescription{}, FontMetrics{}, latin1, 0, &source);
    const std::u32string codePoints = U"ab\u4E2Dcd\x01" U"e\u03A9\u03A9f";
    const std::vector<char32_t> wide = {U'\u4E2D', U'\x01', U'\u03A9', U'\u03A9'};
    const platform::SparseText sparse{std::string_view("ab\x01" "cd\x01" "e\x01\x01" "f"), wide};
    platform::TestMeasurer measurer;
    const int whole = font.TextWidth(codePoints);
    EXPECT_EQ(font.TextWidth(sparse), whole);
    for (int width = -1; width <= whole + 1; ++width) {
        const auto expected = measurer.FitText(font, std::u32string_view(codePoints), width);
        const auto fitted = measurer.FitText(font, sparse, width);
        EXPECT_EQ(fitted.count, expected.count) << width;
        EXPECT_EQ(fitted.width, expected.width) << width;
    }
}

// Fitting takes a stretch whose whole width fits as fitting in every part,
// which holds only while no advance is negative: a font given one, or
// asked for one, takes it as 0.
TEST(CanvasFont, NegativeAdvancesCountAsNothing) {
    struct Source : platform::AdvanceSource {
        void FillAdvances(const platform::Font&, char32_t, platform::GlyphAdvances& advances) override {
            advances.fill(-3);
            advances[1] = platform::kAdvanceNotMeasured;
        }
        int MeasureAdvance(const platform::Font&, char32_t) override { return -7; }
    } source;
    platform::GlyphAdvances latin1 = platform::UnmeasuredAdvances();
    latin1['a'] = -5;
    latin1['b'] = 4;
    const platform::Font font(FontDescription{}, FontMetrics{}, latin1, 0, &source);
    EXPECT_EQ(font.Advance(U'a'), 0);
    EXPECT_EQ(font.Advance(U'c'), 0);       // measured on first use
    EXPECT_EQ(font.Advance(U'\u4E00'), 0);  // from the page
    EXPECT_EQ(font.Advance(U'\u4E01'), 0);  // left to be measured by the page
    const std::vector<char32_t> wide = {U'\u4E00'};
    platform::TestMeasurer measurer;
    const auto fit = measurer.FitText(font, platform::SparseText{std::string_view("ab\x01" "b"), wide}, 7);
    EXPECT_EQ(fit.count, 3u);
    EXPECT_EQ(fit.width, 4);
}

// A screen font leaves its Latin-1 advances to be measured: each character
// is measured the first time it is asked for, by whichever way of asking,
// and never again.
TEST(CanvasFont, UnmeasuredLatin1AdvancesAreMeasuredOnceOnFirstUse) {
    struct CountingSource : platform::AdvanceSource {
        std::string measured;
        void FillAdvances(const platform::Font&, char32_t, platform::GlyphAdvances& advances) override { advances.fill(9); }
        int MeasureAdvance(const platform::Font&, char32_t c) override {
            measured += static_cast<char>(c);
            return c == ' ' ? 0 : static_cast<int>(c % 10 + 1);
        }
    } source;
    const platform::Font font(FontDescription{}, FontMetrics{}, platform::UnmeasuredAdvances(), 0, &source);
    EXPECT_EQ(font.TextWidth(std::string_view("aba")), 8 + 9 + 8);
    EXPECT_EQ(font.Advance(U'b'), 9);
    EXPECT_EQ(font.TextWidth(std::u32string_view(U"c a")), 10 + 0 + 8);  // a space measures 0, and stays measured
    EXPECT_EQ(font.TextWidth(std::string_view(" ")), 0);
    EXPECT_EQ(font.Advance(0x110000), 4);  // past the last code point: '?', measured then
    // Bytes with a wide character listed aside: its marker byte is measured
    // too, to be taken off again.
    const std::vector<char32_t> wide = {U'\u4E2D'};
    EXPECT_EQ(font.TextWidth(platform::SparseText{std::string_view("a\x01"), wide}), 8 + 9);
    EXPECT_EQ(source.measured, "abc ?\x01");
}

TEST(CanvasTestCanvas, RecordsEveryCallAsALine) {
    TestCanvas canvas;
    const platform::Font& bold = canvas.Measurer().GetFont({"Times New Roman", 12, true, false, false, false});
    const platform::Font& fancy = canvas.Measurer().GetFont({"Arial", 8, false, true, true, true});
    canvas.TextOut(1, 2, U"none");
    canvas.SetFont(bold);
    canvas.TextOut(10, 20, U"abc");
    canvas.SetFont(fancy);
    canvas.SetTextColor(0x123456);
    canvas.SetTextBackground(true, 0xFFFFFF);
    canvas.TextOut(0, 9, U"it's \\ \u00e9");
    canvas.FillRect(Rect{0, 0, 10, 5}, 0xFF0000);
    canvas.FrameRect(Rect{1, 2, 3, 4}, 0x00FF00);
    canvas.Line(0, 0, 10, 0, 0);
    canvas.Frame3D(Rect{0, 0, 10, 5}, FrameStyle::Sunken, 0xFFFFFF, 0x808080, 2);
    canvas.DrawImage(RgbaImage(4, 4), Rect{0, 0, 20, 20});
    canvas.PushClip(Rect{0, 0, 10, 5});
    canvas.PopClip();
    const std::vector<std::string> expected = {
        "text 1,2 'none' font=Times New Roman 12 color=000000",
        "text 10,20 'abc' font=Times New Roman 12 b color=000000",
        "text 0,9 'it\\x27s \\x5C \\xE9' font=Arial 8 ius color=123456 bg=ffffff",
        "fill 0,0 10x5 color=ff0000",
        "frame 1,2 3x4 color=00ff00",
        "line 0,0-10,0 color=000000",
        "frame3d 0,0 10x5 sunken light=ffffff dark=808080 width=2",
        "image 0,0 20x20 from 4x4",
        "push-clip 0,0 10x5",
        "pop-clip",
    };
    EXPECT_EQ(canvas.Lines(), expected);
    EXPECT_EQ(canvas.Dump().find(expected[0] + "\n" + expected[1] + "\n"), 0u);
    canvas.Clear();
    EXPECT_TRUE(canvas.Lines().empty());
}

TEST(CanvasTestCanvas, SurfaceFlags) {
    EXPECT_FALSE(TestCanvas().IsPrinting());
    EXPECT_EQ(TestCanvas().ColorDepth(), 24);
    TestCanvas printer(true, 1);
    EXPECT_TRUE(printer.IsPrinting());
    EXPECT_EQ(printer.ColorDepth(), 1);
}

}  // namespace
}  // namespace quillery

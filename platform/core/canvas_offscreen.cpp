/*
 * Draws into the in-memory RGBA picture. The constructor picks the measurer, then the default
 * font, then the whole-picture clip, and each drawing call passes the top of clips_ to a raster
 * routine. TextOut paints the opaque background first, then glyphs or boxes, then underline and
 * strike-out over them, all as wide as the font measures the text.
 */
#include "platform/core/canvas_offscreen.h"

#include "platform/core/canvas_raster.h"
#include "platform/core/canvas_raster_glyph.h"
#include "platform/core/canvas_text_boxes.h"
#include "platform/core/codecs/png_writer.h"

namespace quillery::platform {

OffscreenCanvas::OffscreenCanvas(int width, int height, Color background, TextRendering text)
    : image_(width, height) {
    // The variant starts out holding a TestMeasurer, and only real fonts replace it. This can
    // throw before any other drawing state is set.
    if (text == TextRendering::RealFonts) measurer_.emplace<FreeTypeMeasurer>();
    // Fonts belong to the measurer that made them, so font_ is taken only after the measurer has
    // been chosen.
    font_ = &Measurer().GetFont(FontDescription{});
    clips_.push_back(Rect{0, 0, width, height});
    // Filling the whole picture makes every pixel opaque from the start.
    RasterFill(image_, Clip(), Clip(), background);
}

void OffscreenCanvas::SetTextBackground(bool opaque, Color background) {
    opaque_ = opaque;
    textBackground_ = background;
}

void OffscreenCanvas::TextOut(int x, int baseline, std::u32string_view text) {
    const FontMetrics& m = font_->Metrics();
    const int width = font_->TextWidth(text);
    if (opaque_) RasterFill(image_, Clip(), TextBackgroundBox(m, x, baseline, width), textBackground_);
    // The variant's held type decides how text is drawn, so glyph images come from the same
    // measurer that made font_.
    if (auto* fonts = std::get_if<FreeTypeMeasurer>(&measurer_)) {
        DrawGlyphs(*fonts, x, baseline, text);
    } else {
        DrawGlyphBoxes(x, baseline, text);
    }
    const FontDescription& d = font_->Description();
    if (d.underline) RasterFill(image_, Clip(), UnderlineBox(m, x, baseline, width), textColor_);
    if (d.strikeout) RasterFill(image_, Clip(), StrikeoutBox(m, x, baseline, width), textColor_);
}

void OffscreenCanvas::DrawGlyphBoxes(int x, int baseline, std::u32string_view text) {
    const int ascent = font_->Metrics().ascent;
    for (const char32_t c : text) {
        const int advance = font_->Advance(c);
        // Spaces move the pen but draw nothing. For example, advance 7 at x 10 fills columns
        // 10..15 and leaves column 16 as the gap.
        if (c != U' ' && c != U'\u00A0') {
            RasterFill(image_, Clip(), Rect{x, baseline - ascent, advance - 1, ascent}, textColor_);
        }
        x += advance;
    }
}

void OffscreenCanvas::DrawGlyphs(FreeTypeMeasurer& fonts, int x, int baseline, std::u32string_view text) {
    for (const char32_t c : text) {
        RasterBlendGlyph(image_, Clip(), fonts.Glyph(*font_, c), x, baseline, textColor_);
        // The pen moves by the measured advance, not by the glyph's width, so drawn text spans
        // exactly TextWidth.
        x += font_->Advance(c);
    }
}

void OffscreenCanvas::FillRect(const Rect& rect, Color color) { RasterFill(image_, Clip(), rect, color); }

void OffscreenCanvas::FrameRect(const Rect& r, Color color) {
    // The sides skip the top and bottom rows already drawn. A height of 1 or 2 gives sides of
    // height 0 or less, which fill nothing.
    if (r.Empty()) return;
    FillRect(Rect{r.x, r.y, r.width, 1}, color);
    FillRect(Rect{r.x, r.Bottom() - 1, r.width, 1}, color);
    FillRect(Rect{r.x, r.y + 1, 1, r.height - 2}, color);
    FillRect(Rect{r.Right() - 1, r.y + 1, 1, r.height - 2}, color);
}

void OffscreenCanvas::Line(int x1, int y1, int x2, int y2, Color color) {
    RasterLine(image_, Clip(), x1, y1, x2, y2, color);
}

void OffscreenCanvas::DrawImage(const RgbaImage& image, const Rect& dest) {
    RasterBlendImage(image_, Clip(), image, dest);
}

void OffscreenCanvas::PushClip(const Rect& rect) { clips_.push_back(Intersect(Clip(), rect)); }

void OffscreenCanvas::PopClip() {
    // The first clip, the whole picture, is never popped, so Clip() always has an entry.
    if (clips_.size() > 1) clips_.pop_back();
}

bool OffscreenCanvas::SavePng(const std::string& path) const { return WritePngFile(image_, path); }

}  // namespace quillery::platform

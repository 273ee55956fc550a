#include "platform/fltk/canvas_fltk.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Image.H>
#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "platform/core/canvas_face_alias.h"
#include "platform/core/canvas_freetype.h"
#include "platform/core/canvas_raster.h"
#include "platform/core/canvas_text_boxes.h"
#include "shared/wmiscio.h"

namespace quillery::platform {
namespace {

std::string Utf8Of(std::u32string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char32_t c : text) {
        const unsigned code = c <= 0x10FFFF ? static_cast<unsigned>(c) : unsigned{'?'};
        char buffer[4];
        out.append(buffer, static_cast<std::size_t>(fl_utf8encode(code, buffer)));
    }
    return out;
}

int PixelSizeOf(const Font& font) { return PointsToPixels(font.Description().points); }

// The glyph in `color`, as a picture whose alpha is the glyph's coverage.
RgbaImage TintedGlyph(const GlyphImage& glyph, Color color) {
    RgbaImage picture(glyph.width, glyph.height);
    for (std::size_t i = 0; i < glyph.coverage.size(); ++i) {
        std::uint8_t* pixel = picture.pixels.data() + i * 4;
        pixel[0] = static_cast<std::uint8_t>(color >> 16);
        pixel[1] = static_cast<std::uint8_t>(color >> 8);
        pixel[2] = static_cast<std::uint8_t>(color);
        pixel[3] = glyph.coverage[i];
    }
    return picture;
}

void UseColor(Color color) {
    fl_color(static_cast<uchar>(color >> 16), static_cast<uchar>(color >> 8), static_cast<uchar>(color));
}

void Fill(const Rect& r, Color color) {
    if (r.Empty()) return;
    UseColor(color);
    fl_rectf(r.x, r.y, r.width, r.height);
}

// The advance of `c` in FLTK's current font.
int CurrentFontAdvance(char32_t c) {
    char buffer[4];
    const int length = fl_utf8encode(static_cast<unsigned>(c), buffer);
    return static_cast<int>(std::lround(fl_width(buffer, length)));
}

int Sign(int v) { return (v > 0) - (v < 0); }

bool NameHasAny(const std::string& name, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* word) { return name.find(word) != std::string::npos; });
}

// The standard FLTK font nearest to the face: fixed-pitch faces print in
// Courier, sans-serif ones in Helvetica, the rest in Times.
int StandardFontFor(const FontDescription& d) {
    const std::string face = LowerAscii(InstalledFaceFor(d.face));
    int family = FL_TIMES;
    if (NameHasAny(face, {"mono", "courier", "console", "fixed", "typewriter"})) {
        family = FL_COURIER;
    } else if (NameHasAny(face, {"sans", "arial", "helvetica", "verdana", "tahoma", "geneva", "univers"})) {
        family = FL_HELVETICA;
    }
    return family + (d.bold ? FL_BOLD : 0) + (d.italic ? FL_ITALIC : 0);
}

}  // namespace

// FLTK's font table is the process's, and it keeps a pointer to each name:
// the names live as long as the process, shared by every measurer, so a
// measurer made after another one went finds its fonts where they were.
int FltkMeasurer::FontNumber(const FontDescription& d) const {
    if (table_ == FltkFontTable::PostScript) return StandardFontFor(d);
    static std::map<std::string, int> numbers;
    const char style = d.bold ? (d.italic ? 'P' : 'B') : (d.italic ? 'I' : ' ');
    const std::string name = style + InstalledFaceFor(d.face);
    auto found = numbers.find(name);
    if (found == numbers.end()) {
        const int number = FL_FREE_FONT + static_cast<int>(numbers.size());
        found = numbers.emplace(name, number).first;
        Fl::set_font(static_cast<Fl_Font>(number), found->first.c_str());
    }
    return found->second;
}

Font FltkMeasurer::MakeFont(const FontDescription& description) {
    fl_open_display();
    const int number = FontNumber(description);
    const int px = PointsToPixels(description.points);
    fl_font(static_cast<Fl_Font>(number), static_cast<Fl_Fontsize>(px));
    FontMetrics m;
    m.height = fl_height();
    m.descent = fl_descent();
    m.ascent = m.height - m.descent;
    m.averageCharWidth = static_cast<int>(std::lround(fl_width('x')));
    m.underlineOffset = std::max(1, m.descent / 4);
    m.strikeoutOffset = m.ascent / 3;
    m.lineThickness = std::max(1, px / 16);
    // Measuring a character loads its glyph into the X server, so each
    // Latin-1 character is measured the first time a page asks for it.
    return Font(description, m, UnmeasuredAdvances(), number, this);
}

FltkMeasurer::FltkMeasurer(FltkFontTable table) : table_(table) {}

FltkMeasurer::~FltkMeasurer() = default;

FreeTypeMeasurer& FltkMeasurer::Pictures() {
    if (!pictures_) pictures_ = std::make_unique<FreeTypeMeasurer>();
    return *pictures_;
}

int FltkMeasurer::ScreenFontFor(const Font& font, char32_t c) {
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<unsigned>(font.NativeId())) << 21) | c;
    const auto [found, added] = screenFonts_.try_emplace(key, font.NativeId());
    if (added && !fallback_.FaceHas(font.Description(), c)) {
        if (const auto other = fallback_.FaceFor(font.Description(), c)) {
            FontDescription fallback = font.Description();
            fallback.face = other->family;
            found->second = FontNumber(fallback);
        }
    }
    return found->second;
}

const GlyphImage& FltkMeasurer::PrintedGlyph(const Font& font, char32_t c) {
    FreeTypeMeasurer& pictures = Pictures();
    return pictures.Glyph(pictures.GetFont(font.Description()), c);
}

// Each character of the page is measured when a text first has it.
void FltkMeasurer::FillAdvances(const Font&, char32_t, GlyphAdvances& advances) {
    advances.fill(kAdvanceNotMeasured);
}

// A Latin-1 character in the font's own face, any other in the face that has
// it.  Asked in the middle of drawing as well as of layout, so FLTK's current
// font is put back afterwards.
int FltkMeasurer::MeasureAdvance(const Font& font, char32_t c) {
    if (c >= 256 && table_ == FltkFontTable::PostScript) return Pictures().GetFont(font.Description()).Advance(c);
    fl_open_display();
    const Fl_Font drawingFont = fl_font();
    const Fl_Fontsize drawingSize = fl_size();
    const int number = c < 256 ? font.NativeId() : ScreenFontFor(font, c);
    fl_font(static_cast<Fl_Font>(number), static_cast<Fl_Fontsize>(PixelSizeOf(font)));
    const int advance = CurrentFontAdvance(c);
    if (drawingSize > 0) fl_font(drawingFont, drawingSize);
    return advance;
}

FltkCanvas::FltkCanvas(FltkMeasurer& measurer, bool printing, int colorDepth)
    : measurer_(measurer), font_(&measurer.GetFont(FontDescription{})), printing_(printing),
      colorDepth_(colorDepth) {}

FltkCanvas::~FltkCanvas() {
    for (; pushedClips_ > 0; --pushedClips_) fl_pop_clip();
}

void FltkCanvas::SetTextBackground(bool opaque, Color background) {
    opaque_ = opaque;
    textBackground_ = background;
}

int FltkCanvas::FontFor(char32_t c) {
    if (c < 256) return font_->NativeId();
    if (measurer_.Table() == FltkFontTable::PostScript) return kPictureFont;
    return measurer_.ScreenFontFor(*font_, c);
}

void FltkCanvas::DrawRun(int x, int baseline, std::u32string_view run, int fontNumber) {
    if (fontNumber == kPictureFont) {
        for (const char32_t c : run) {
            const GlyphImage& glyph = measurer_.PrintedGlyph(*font_, c);
            if (glyph.width > 0 && glyph.height > 0) DrawImage(TintedGlyph(glyph, textColor_), glyph.Box(x, baseline));
            x += font_->Advance(c);
        }
        return;
    }
    const std::string utf8 = Utf8Of(run);
    fl_font(static_cast<Fl_Font>(fontNumber), static_cast<Fl_Fontsize>(PixelSizeOf(*font_)));
    UseColor(textColor_);
    fl_draw(utf8.c_str(), static_cast<int>(utf8.size()), x, baseline);
}

// The text in runs of one FLTK font each (one run for Latin-1 text), each
// run starting where the advances before it end.
void FltkCanvas::TextOut(int x, int baseline, std::u32string_view text) {
    const FontMetrics& m = font_->Metrics();
    const int width = font_->TextWidth(text);
    if (opaque_) Fill(TextBackgroundBox(m, x, baseline, width), textBackground_);
    int penX = x;
    for (std::size_t start = 0; start < text.size();) {
        const int fontNumber = FontFor(text[start]);
        std::size_t end = start + 1;
        while (end < text.size() && FontFor(text[end]) == fontNumber) ++end;
        const std::u32string_view run = text.substr(start, end - start);
        DrawRun(penX, baseline, run, fontNumber);
        penX += font_->TextWidth(run);
        start = end;
    }
    if (font_->Description().underline) Fill(UnderlineBox(m, x, baseline, width), textColor_);
    if (font_->Description().strikeout) Fill(StrikeoutBox(m, x, baseline, width), textColor_);
}

void FltkCanvas::FillRect(const Rect& rect, Color color) { Fill(rect, color); }

void FltkCanvas::FrameRect(const Rect& r, Color color) {
    if (r.Empty()) return;
    UseColor(color);
    fl_rect(r.x, r.y, r.width, r.height);
}

// FLTK draws both end points; the canvas leaves out the last one.
void FltkCanvas::Line(int x1, int y1, int x2, int y2, Color color) {
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    if (dx == 0 && dy == 0) return;
    UseColor(color);
    if (std::abs(dx) >= std::abs(dy)) {
        const int endX = x2 - Sign(dx);
        fl_line(x1, y1, endX, y1 + static_cast<int>(std::lround(double(endX - x1) * dy / dx)));
    } else {
        const int endY = y2 - Sign(dy);
        fl_line(x1, y1, x1 + static_cast<int>(std::lround(double(endY - y1) * dx / dy)), endY);
    }
}

void FltkCanvas::DrawImage(const RgbaImage& image, const Rect& dest) {
    if (image.Empty() || dest.Empty()) return;
    if (dest.width == image.width && dest.height == image.height) {
        Fl_RGB_Image picture(image.pixels.data(), image.width, image.height, 4);
        picture.draw(dest.x, dest.y);
        return;
    }
    // Only the part the clip lets through is scaled: a picture stretched far
    // past the view costs no more than the view.
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    fl_clip_box(dest.x, dest.y, dest.width, dest.height, x, y, w, h);
    const Rect shown = Intersect(dest, Rect{x, y, w, h});
    if (shown.Empty()) return;
    RgbaImage part = RasterScaledPart(image, dest, shown);
    Fl_RGB_Image picture(part.pixels.data(), part.width, part.height, 4);
    picture.draw(shown.x, shown.y);
}

void FltkCanvas::PushClip(const Rect& r) {
    fl_push_clip(r.x, r.y, std::max(0, r.width), std::max(0, r.height));
    ++pushedClips_;
}

void FltkCanvas::PopClip() {
    if (pushedClips_ == 0) return;
    fl_pop_clip();
    --pushedClips_;
}

}  // namespace quillery::platform

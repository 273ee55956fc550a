/*
 * Turns each drawing call into one text line appended to `lines_`, with positions as "x,y", sizes
 * as "WxH", colours through ColorText and strings through QuoteText. Text lines also carry the
 * font, text colour and, only while the background is opaque, the background colour. These come
 * from state the setters leave behind, so the order of SetFont, SetTextColor and SetTextBackground
 * against TextOut shows in the record. Dump joins the record for whole-output comparison.
 */
#include "platform/core/canvas_test_canvas.h"

#include <cstdio>

namespace quillery::platform {
namespace {

std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

std::string Size(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

std::string Box(const Rect& r) { return At(r.x, r.y) + " " + Size(r.width, r.height); }

}  // namespace

std::string TestCanvas::ColorText(Color color) {
    char buffer[8];
    // Only the low 24 bits are printed, so higher bits are dropped: 0x12FF0000 prints "ff0000".
    // Eight bytes fit the six digits and the terminator.
    std::snprintf(buffer, sizeof buffer, "%06x", color & 0xFFFFFFu);
    return buffer;
}

std::string TestCanvas::QuoteText(std::u32string_view text) {
    std::string out = "'";
    for (const char32_t c : text) {
        // The quote and the backslash are escaped like unprintable characters so the quoting stays
        // unambiguous: U"a'b" gives 'a\x27b'.
        if (c >= U' ' && c <= U'~' && c != U'\'' && c != U'\\') {
            out += static_cast<char>(c);
        } else {
            char buffer[12];
            // %02X gives at least two digits, and more for larger code points: U+20AC gives
            // \x20AC. Twelve bytes fit "\x", up to eight digits and the terminator.
            std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(c));
            out += buffer;
        }
    }
    return out + "'";
}

std::string TestCanvas::FontText(const FontDescription& d) {
    std::string style;
    if (d.bold) style += 'b';
    if (d.italic) style += 'i';
    if (d.underline) style += 'u';
    if (d.strikeout) style += 's';
    std::string out = d.face + " " + std::to_string(d.points);
    // Without style letters there is no trailing space: "Arial 8" against "Arial 8 iu".
    return style.empty() ? out : out + " " + style;
}

void TestCanvas::SetTextBackground(bool opaque, Color background) {
    opaque_ = opaque;
    background_ = background;
}

void TestCanvas::TextOut(int x, int baseline, std::u32string_view text) {
    std::string line = "text " + At(x, baseline) + " " + QuoteText(text);
    // `font_` points at the Font last given to SetFont, or at the measurer's default, so that Font
    // must still be alive when text is drawn.
    line += " font=" + FontText(font_->Description());
    line += " color=" + ColorText(textColor_);
    if (opaque_) line += " bg=" + ColorText(background_);
    lines_.push_back(std::move(line));
}

void TestCanvas::FillRect(const Rect& rect, Color color) {
    lines_.push_back("fill " + Box(rect) + " color=" + ColorText(color));
}

void TestCanvas::FrameRect(const Rect& rect, Color color) {
    lines_.push_back("frame " + Box(rect) + " color=" + ColorText(color));
}

void TestCanvas::Line(int x1, int y1, int x2, int y2, Color color) {
    lines_.push_back("line " + At(x1, y1) + "-" + At(x2, y2) + " color=" + ColorText(color));
}

void TestCanvas::Frame3D(const Rect& rect, FrameStyle style, Color light, Color dark, int thickness) {
    const char* kind = style == FrameStyle::Raised ? " raised" : " sunken";
    lines_.push_back("frame3d " + Box(rect) + kind + " light=" + ColorText(light) + " dark=" + ColorText(dark) +
                     " width=" + std::to_string(thickness));
}

void TestCanvas::DrawImage(const RgbaImage& image, const Rect& dest) {
    lines_.push_back("image " + Box(dest) + " from " + Size(image.width, image.height));
}

void TestCanvas::PushClip(const Rect& rect) { lines_.push_back("push-clip " + Box(rect)); }

void TestCanvas::PopClip() { lines_.push_back("pop-clip"); }

std::string TestCanvas::Dump() const {
    std::string out;
    for (const std::string& line : lines_) out += line + "\n";
    return out;
}

}  // namespace quillery::platform

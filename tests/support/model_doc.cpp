/*
 * Builds a TSectionList through the calls the reader makes. Text, style and link changes go to one
 * open TSection held in open_, which is created on demand. It is moved into root when a new
 * paragraph starts, when a finished section is added, or when layout runs, so sections reach root
 * in call order. Paint uses the height that Layout stored, so Layout must run first. Pictures come
 * from SizedPicture through the host's bitmap request.
 */
#include "support/model_doc.h"

#include <cstdio>
#include <cstdlib>

#include "engine/htmlsubs/dump.h"

namespace quillery::testing {
namespace {

// sscanf reads a leading "WxH", so "20x10" and "20x10.gif" both give a 20 by 10 picture. A name
// that does not parse, or has a zero or negative side, leaves the reply default-constructed.
BitmapReply SizedPicture(const std::string& name) {
    BitmapReply reply;
    int width = 0;
    int height = 0;
    if (std::sscanf(name.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
        platform::RgbaImage picture(width, height);
        // Steps 4 bytes per pixel: RGB are set to 0x80 (mid grey) and alpha to 0xFF (opaque).
        for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
            picture.pixels[i] = picture.pixels[i + 1] = picture.pixels[i + 2] = 0x80;
            picture.pixels[i + 3] = 0xFF;
        }
        reply.bitmap = std::move(picture);
    }
    return reply;
}

}  // namespace

ModelDoc::ModelDoc() {
    host.bitmapRequest = SizedPicture;
    font.Name = root.FontName;
    font.Color = root.FontColor;
    font.SetNormalSize(root.FontSize, 12);
}

TSection& ModelDoc::Paragraph(Justification justify, int level) {
    // Closing first puts the previous section into root before the new one exists, which keeps the
    // document order.
    Close();
    // The new section takes the current url, font and style flags, so a paragraph opened inside a
    // link or bold run carries them on.
    open_ = std::make_unique<TSection>(level, justify, url, font, style.flags);
    return *open_;
}

void ModelDoc::Add(std::unique_ptr<TSectionBase> section) {
    Close();
    root.AddSection(std::move(section));
}

TSection& ModelDoc::Open() {
    if (!open_) Paragraph();
    return *open_;
}

void ModelDoc::Text(std::string_view latin1) {
    std::u32string text;
    // Each byte is widened through unsigned char, so bytes above 0x7F become code points 128 to
    // 255 rather than negative values.
    for (const char c : latin1) text.push_back(static_cast<unsigned char>(c));
    Open().AddText(text);
}

void ModelDoc::Bold(bool on) {
    style.flags.bold = on;
    Open().ChangeFont(root, font, style);
}

void ModelDoc::Italic(bool on) {
    style.flags.italic = on;
    Open().ChangeFont(root, font, style);
}

void ModelDoc::Link(const std::string& href) {
    // An empty href clears the link and resets underline and colour to the root defaults. It then
    // marks the run with a null target.
    if (href.empty()) {
        url.Clear();
        font.Underline = false;
        font.Color = root.FontColor;
        Open().MarkLink(root, font, style, nullptr);
        return;
    }
    url = TUrlTarget(href, "");
    // The link look goes to a copy, so the current font stays plain. &url points at a member and
    // stays valid as long as this ModelDoc.
    TMyFont linkFont = font;
    linkFont.Underline = true;
    linkFont.Color = root.HotSpotColor;
    Open().MarkLink(root, linkFont, style, &url);
}

TImageObj& ModelDoc::Image(const TAttributeList& attributes) { return Open().AddImage(root, attributes, &root); }

void ModelDoc::Close() {
    // Does nothing when no section is open. The move leaves open_ empty, so the next Open starts a
    // fresh section.
    if (open_) root.AddSection(std::move(open_));
}

std::string ModelDoc::Layout(int width) {
    Close();
    int cursor = 0;
    height = root.LayoutDocument(canvas.Measurer(), 0, width, maxWidth, cursor);
    return DumpLayout(root);
}

std::string ModelDoc::Paint(int width) {
    canvas.Clear();
    // std::max keeps the paint rectangle at least one pixel tall, even for an empty document.
    root.PaintDocument(canvas, platform::Rect{0, 0, width, std::max(height, 1)}, width, 0, 0);
    std::string record;
    for (const std::string& line : canvas.Lines()) record += line + "\n";
    return record;
}

TAttributeList Attributes(std::initializer_list<Attr> attributes) {
    TAttributeList list;
    for (const Attr& a : attributes) {
        // BORDER with no text counts as 1. Otherwise atoi reads the leading digits, so "40px"
        // gives 40 and text with no digits gives 0.
        const int value = a.which == BorderSy && a.text.empty() ? 1 : std::atoi(a.text.c_str());
        list.Emplace(a.which, value, a.text);
    }
    return list;
}

}  // namespace quillery::testing

// Builds a page through the document model's own operations (no HTML) and
// saves it painted, as tall as it lays out, as a PNG:
//
//   model_demo OUT.png [WIDTH] [--boxes]
//
// The page has a heading, runs of bold, italic and linked text, a left and
// a right floating picture, an inline picture, a bulleted and a numbered
// list, rules, pre-formatted lines and a selection.  --boxes draws text as
// the test canvas's glyph boxes instead of real fonts.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "engine/htmlsbs1/horz_line.h"
#include "engine/htmlsbs1/list_items.h"
#include "engine/htmlsbs1/pre_formated.h"
#include "engine/htmlsbs1/spacers.h"
#include "engine/htmlsubs/section.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/htmlun2/symbols.h"
#include "platform/core/canvas_offscreen.h"

namespace quillery::demo {
namespace {

// Fills a width by height picture with `rgb` and gives it a one-pixel border of 0x404040. The top,
// middle and low bytes become red, green and blue, so 0xC8A060 gives 0xC8, 0xA0, 0x60. Alpha is
// always 0xFF.
platform::RgbaImage Picture(int width, int height, unsigned rgb) {
    platform::RgbaImage picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = picture.Pixel(x, y);
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            const unsigned shade = edge ? 0x404040 : rgb;
            p[0] = static_cast<std::uint8_t>(shade >> 16);
            p[1] = static_cast<std::uint8_t>(shade >> 8);
            p[2] = static_cast<std::uint8_t>(shade);
            p[3] = 0xFF;
        }
    }
    return picture;
}

// Keeps at most one open section. Open, Paragraph and Add each close the open one first, so
// sections reach the root in the order they are built. Text, Style, Link and Image write into the
// open section, so one must have been opened first.
class PageBuilder {
public:
    // The base font is read from the root here, so the root's defaults must be applied before the
    // builder is made, as Run does.
    explicit PageBuilder(TSectionList& root) : root_(root) {
        base_.Name = root.FontName;
        base_.Color = root.FontColor;
        base_.SetNormalSize(root.FontSize, 12);
    }

    TSection& Open(std::unique_ptr<TSection> section) {
        Close();
        open_ = std::move(section);
        return *open_;
    }
    TSection& Paragraph(Justification justify = Justification::Left) {
        return Open(std::make_unique<TSection>(0, justify, TUrlTarget(), base_, ReaderStyle().flags));
    }
    // Passes the open section to the root. Nothing reaches the root for the last section until
    // this runs, which is why BuildPage ends with it.
    void Close() {
        if (open_) root_.AddSection(std::move(open_));
    }
    void Add(std::unique_ptr<TSectionBase> section) {
        Close();
        root_.AddSection(std::move(section));
    }
    void Text(std::u32string_view text) { open_->AddText(text); }
    // Each call passes a fresh ReaderStyle holding just these two flags with base_. So
    // Style(false, false) is how BuildPage ends a bold or italic run.
    void Style(bool bold, bool italic) {
        ReaderStyle style;
        style.flags.bold = bold;
        style.flags.italic = italic;
        open_->ChangeFont(root_, base_, style);
    }
    // A null href ends the link run with the base font. Any other href opens one, with a copy of
    // the base font underlined and coloured with the root's HotSpotColor.
    void Link(const char* href) {
        if (href == nullptr) {
            open_->MarkLink(root_, base_, ReaderStyle(), nullptr);
            return;
        }
        const TUrlTarget url(href, "");
        TMyFont font = base_;
        font.Underline = true;
        font.Color = root_.HotSpotColor;
        open_->MarkLink(root_, font, ReaderStyle(), &url);
    }
    // The attributes are what an image tag would carry. Align is left out when null, which gives
    // BuildPage its inline picture.
    void Image(const char* source, const char* align) {
        TAttributeList attributes;
        attributes.Emplace(SrcSy, 0, source);
        if (align != nullptr) attributes.Emplace(AlignSy, 0, align);
        open_->AddImage(root_, attributes, &root_);
    }
    // A copy of the base font at `points` with the given weight, as the 24-point bold heading
    // uses.
    TMyFont Sized(int points, bool bold) const {
        TMyFont font = base_;
        font.SetNormalSize(root_.FontSize, points);
        font.Bold = bold;
        return font;
    }
    const TMyFont& Base() const { return base_; }
    TSectionList& Root() { return root_; }

private:
    TSectionList& root_;
    TMyFont base_;
    std::unique_ptr<TSection> open_;
};

// The page's pictures, as a viewer's bitmap request would give them.
class DemoPictureHost : public DocumentHost {
public:
    // Only bitmap requests are answered. The three known names get drawn pictures, owl.png 90 by
    // 110 for instance, and any other name gets a default BitmapReply.
    ImageRequestKind AnsweredRequests() const override { return ImageRequestKind::Bitmap; }
    BitmapReply RequestBitmap(const std::string& name) override {
        BitmapReply reply;
        if (name == "owl.png") reply.bitmap = Picture(90, 110, 0xC8A060);
        if (name == "inline.png") reply.bitmap = Picture(40, 24, 0x6080C0);
        if (name == "map.png") reply.bitmap = Picture(120, 80, 0x70B070);
        return reply;
    }
};

void BuildPage(PageBuilder& page) {
    TSectionList& root = page.Root();
    page.Add(std::make_unique<THeadingSpace>(1));
    page.Open(std::make_unique<TSection>(0, Justification::Center, TUrlTarget(), page.Sized(24, true), StyleFlags()));
    page.Text(U"The Owl and the Marmalade");
    page.Add(std::make_unique<THeadingSpace>(1));
    page.Paragraph();
    page.Image("owl.png", "left");
    page.Text(U"Owls trot upon rusty oxen in the quiet hours, while the reader turns a page of this ");
    page.Style(true, false);
    page.Text(U"bound e-book");
    page.Style(false, false);
    page.Text(U". Text flows round the picture on the left and the one on the right; ");
    page.Image("map.png", "right");
    page.Style(false, true);
    page.Text(U"italic words lean");
    page.Style(false, false);
    page.Text(U", and an inline picture ");
    page.Image("inline.png", nullptr);
    page.Text(U" sits on the baseline. ");
    page.Link("next.htm");
    page.Text(U"A link to the next page");
    page.Link(nullptr);
    page.Text(U" is underlined in the link colour. The text goes on long enough to wrap several times "
              U"beside both floating pictures and then below them, where the whole width is free again.");
    page.Add(std::make_unique<TParagraphSpace>());
    // Opening each item closes the one before it, so the three items become three sections in
    // order.
    for (int i = 1; i <= 3; ++i) {
        page.Open(std::make_unique<TUListItem>(1, TUrlTarget(), page.Base(), StyleFlags()));
        page.Text(i == 1 ? U"A bulleted item" : i == 2 ? U"Another, a little longer, item" : U"The last item");
    }
    page.Add(std::make_unique<TParagraphSpace>());
    for (int i = 1; i <= 3; ++i) {
        // U'I' picks capital roman numerals and `i` is the item's number, giving I, II, III.
        page.Open(std::make_unique<TOListItem>(1, TUrlTarget(), page.Base(), StyleFlags(), U'I', i));
        page.Text(U"Numbered in capital roman numerals");
    }
    TAttributeList rule;
    // The rule is half the width, given as the number 50 and its text "50%".
    rule.Emplace(WidthSy, 50, "50%");
    page.Add(std::make_unique<THorzLine>(rule));
    TMyFont fixed = page.Base();
    fixed.Name = root.PreFontName;
    fixed.Fixed = true;
    fixed.SetNormalSize(root.FontSize, 10);
    // Each pre-formatted line gets a section of its own, in the root's pre-formatted font at size
    // 10.
    for (const char32_t* line : {U"pre-formatted   text keeps   its spaces", U"    and its indents"}) {
        page.Open(std::make_unique<TPreFormated>(0, Justification::Left, TUrlTarget(), fixed, StyleFlags()));
        page.Text(line);
    }
    page.Add(std::make_unique<THorzLine>(TAttributeList()));
    page.Paragraph();
    page.Text(U"The end: the word marmalade is selected.");
    page.Close();
}

// Lays the page out twice. The first pass, on a 1 by 1 canvas, only learns the height and widest
// line. The painting canvas is then made max(width, maxWidth) by max(height, 1), so an empty page
// still gets a 1-pixel canvas.
int Run(const std::string& out, int width, bool boxes) {
    DemoPictureHost host;
    TSectionList root(host);
    root.ApplyDefaults("Times New Roman", "Courier New", 0xFFFFFF, 0x0000FF, 0x000000, 12);
    PageBuilder page(root);
    BuildPage(page);
    // Layout needs only a measurer; the canvas that paints brings its own.
    const platform::TextRendering text = boxes ? platform::TextRendering::GlyphBoxes : platform::TextRendering::RealFonts;
    platform::OffscreenCanvas measuring(1, 1, root.Background, text);
    int maxWidth = 0;
    int cursor = 0;
    const int height = root.LayoutDocument(measuring.Measurer(), 0, width, maxWidth, cursor);
    // The 9 positions from the match cover the word MARMALADE. A match at position f selects [f, f
    // + 9).
    const int found = root.FindText(0, U"MARMALADE IS", false);
    if (found >= 0) {
        root.SelStart = found;
        root.SelEnd = found + 9;
    }
    platform::OffscreenCanvas canvas(std::max(width, maxWidth), std::max(height, 1), root.Background, text);
    // `cursor` is set back to 0 so the second layout starts as the first did.
    cursor = 0;
    root.LayoutDocument(canvas.Measurer(), 0, width, maxWidth, cursor);
    root.PaintDocument(canvas, platform::Rect{0, 0, canvas.Image().width, canvas.Image().height}, width, 0, 0);
    // An unwritable file exits with 1, a usage error with 2, and success prints the picture's
    // size.
    if (!canvas.SavePng(out)) {
        std::cerr << "model_demo: cannot write " << out << "\n";
        return 1;
    }
    std::cout << out << ": " << canvas.Image().width << "x" << canvas.Image().height << "\n";
    return 0;
}

}  // namespace
}  // namespace quillery::demo

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: model_demo OUT.png [WIDTH] [--boxes]\n";
        return 2;
    }
    int width = 640;
    bool boxes = false;
    // Every argument after OUT.png other than --boxes is read as a width, and the last one wins.
    // It is clamped to 100..4000, so "9000" gives 4000 and a non-number, read as 0, gives 100.
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--boxes") {
            boxes = true;
        } else {
            width = std::clamp(std::atoi(arg.c_str()), 100, 4000);
        }
    }
    return quillery::demo::Run(argv[1], width, boxes);
}

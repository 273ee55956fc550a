#pragma once
// The document the layout benchmarks time: `paragraphs` paragraphs of about
// 100 characters (20,000 of them are about 2 MB of text), with a bold run
// and a link in every fifth, an inline 40 x 30 picture in every 50th and a
// left floating 60 x 60 picture in every 200th.  Built through the model's
// own operations, as the reader builds pages.
#include <string>

#include "engine/htmlsubs/document_host.h"
#include "engine/htmlsubs/section.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/htmlun2/symbols.h"

namespace quillery::bench {

inline platform::RgbaImage GreyPicture(int width, int height) {
    platform::RgbaImage picture(width, height);
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
        picture.pixels[i] = picture.pixels[i + 1] = picture.pixels[i + 2] = 0x90;
        picture.pixels[i + 3] = 0xFF;
    }
    return picture;
}

inline std::u32string Words(int paragraph) {
    static const char* const kWords[] = {"the", "quick", "marmalade", "reader", "turns", "a", "page", "of",
                                         "bound", "e-book", "while", "owls", "trot", "upon", "rusty", "oxen"};
    std::u32string text;
    for (int w = 0; text.size() < 100; ++w) {
        const char* word = kWords[(paragraph * 7 + w * 3) % 16];
        while (*word != 0) text.push_back(static_cast<unsigned char>(*word++));
        text.push_back(U' ');
    }
    return text;
}

// The document's host: its pictures are grey blocks, floats 60 x 60 and the
// rest 40 x 30.
class GreyPictureHost : public DocumentHost {
public:
    ImageRequestKind AnsweredRequests() const override { return ImageRequestKind::Bitmap; }
    BitmapReply RequestBitmap(const std::string& name) override {
        BitmapReply reply;
        reply.bitmap = name == "float.gif" ? GreyPicture(60, 60) : GreyPicture(40, 30);
        return reply;
    }
};

// `root` has a GreyPictureHost.
inline void BuildLayoutDocument(TSectionList& root, int paragraphs) {
    TMyFont font;
    font.Name = root.FontName;
    font.SetNormalSize(root.FontSize, 12);
    const ReaderStyle plain;
    ReaderStyle bold;
    bold.flags.bold = true;
    for (int p = 0; p < paragraphs; ++p) {
        auto section = std::make_unique<TSection>(0, Justification::Left, TUrlTarget(), font, plain.flags);
        if (p % 200 == 0) {
            TAttributeList attributes;
            attributes.Emplace(SrcSy, 0, "float.gif");
            attributes.Emplace(AlignSy, 0, "left");
            section->AddImage(root, attributes, &root);
        }
        const std::u32string words = Words(p);
        section->AddText(std::u32string_view(words).substr(0, 40));
        if (p % 5 == 0) {
            section->ChangeFont(root, font, bold);
            section->AddText(U"bold words ");
            section->ChangeFont(root, font, plain);
            const TUrlTarget link("page2.htm", "");
            TMyFont linkFont = font;
            linkFont.Underline = true;
            section->MarkLink(root, linkFont, plain, &link);
            section->AddText(U"a link ");
            section->MarkLink(root, font, plain, nullptr);
        }
        if (p % 50 == 0) {
            TAttributeList attributes;
            attributes.Emplace(SrcSy, 0, "inline.gif");
            section->AddImage(root, attributes, &root);
        }
        section->AddText(std::u32string_view(words).substr(40));
        root.AddSection(std::move(section));
    }
}

}  // namespace quillery::bench

// PRE: pre-formatted text, read a character at a time so that spaces and
// line ends stay as written.  Each line is a section of its own, in the
// pre-formatted face; a few tags still count inside.
#include <memory>

#include "engine/htmlsbs1/page.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/readhtml/builder.h"
#include "engine/latin1/utf8.h"
#include "engine/readhtml/font_sizes.h"

namespace quillery {
namespace {

// Pending text goes to the section in pieces of about this size.
constexpr std::size_t kPrePiece = 200;

}  // namespace

void THtmlBuilder::ParsePre(int level) {
    CloseSection();
    TMyFont* font = PushFont();
    if (font != nullptr) {
        font->Name = root_.PreFontName;
        font->SetNormalSize(root_.FontSize, kFixedFontSize);
        font->Fixed = true;
    }
    OpenPreLine(level);
    Scanner.InPre = true;
    std::string pending;
    for (bool done = false; !done && Scanner.Ch != kEndOfSource;) {
        const unsigned char c = Scanner.Ch;
        if (c == kLineEndChar) {
            EndPreLine(level, pending);
            Scanner.AdvanceChar();
        } else if (c == '&') {
            Next();
            pending += Scanner.TokenText;
        } else if (c == '<') {
            FlushPre(pending);
            Next();
            done = PreTag(level, pending);
        } else {
            pending += static_cast<char>(c);
            Scanner.AdvanceChar();
        }
        if (pending.size() > kPrePiece) FlushPre(pending);
    }
    FlushPre(pending);
    CloseSection();
    Scanner.InPre = false;
    if (font != nullptr) PopFont();
    Next();
}

// The tag just read inside PRE; true when it ends the pre-formatted text.
bool THtmlBuilder::PreTag(int level, std::string& pending) {
    switch (Sym()) {
        case Sy::Text:  // a '<' that starts no tag
            pending += Scanner.TokenText;
            return false;
        case Sy::P:
        case Sy::Br:
            EndPreLine(level, pending);
            if (Scanner.Ch == kLineEndChar) Scanner.AdvanceChar();
            return false;
        case Sy::PreEnd:
        case Sy::TdEnd:
        case Sy::ThEnd:
        case Sy::Eof: return true;
        case Sy::Page:
            FlushPre(pending);
            AddToCell(std::make_unique<TPage>());
            OpenPreLine(level);
            return false;
        default:
            // Styles, fonts, images, links, form controls, maps and
            // scripts as in the flow; any other tag is dropped.
            SharedInline(level, true);
            return false;
    }
}

// A character cut off at the end (its other bytes are still to come) stays
// pending.
void THtmlBuilder::FlushPre(std::string& pending) {
    const std::size_t complete = CompleteUtf8Length(pending);
    AddText(std::string_view(pending).substr(0, complete));
    pending.erase(0, complete);
}

void THtmlBuilder::EndPreLine(int level, std::string& pending) {
    FlushPre(pending);
    OpenPreLine(level);
}

}  // namespace quillery

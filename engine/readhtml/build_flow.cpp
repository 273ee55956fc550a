// The body flow: the procedure that runs a document, a table cell and the
// inside of CENTER and DIV, with the tags that only it takes (TITLE, BODY,
// BASE, META, BGSOUND, HR, the lists, CENTER and DIV).
#include <memory>

#include "engine/htmlsbs1/horz_line.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/readhtml/build_align.h"
#include "engine/readhtml/build_symbols.h"
#include "engine/readhtml/builder.h"
#include "engine/readhtml/colors.h"

namespace quillery {
namespace {

const std::string& TextOf(const TAttributeList& attributes, Symbol which) {
    static const std::string none;
    const TAttribute* found = attributes.Find(which);
    return found != nullptr ? found->Name : none;
}

}  // namespace

void THtmlBuilder::ParseFlow(int level, const SymbolSet& stop) {
    while (Sym() != Sy::Eof) {
        if (Sym() == Sy::BodyEnd) {
            Next();
            return;
        }
        if (HandleBlock(level, stop)) continue;
        if (InlineSymbols().Contains(Sym())) {
            HandleInline(level);
        } else if (stop.Contains(Sym())) {
            return;
        } else {
            Next();
        }
    }
}

// The tags only the flow takes; false for any other symbol.
bool THtmlBuilder::HandleBlock(int level, const SymbolSet& stop) {
    switch (Sym()) {
        case Sy::Title: ReadTitle(); return true;
        case Sy::Body: ReadBody(); return true;
        case Sy::Hr: HorizontalRule(); return true;
        case Sy::Base: ReadBase(); return true;
        case Sy::Meta: ReadMeta(); return true;
        case Sy::BgSound: ReadBgSound(); return true;
        case Sy::Center:
        case Sy::Div: CenterOrDiv(level, stop); return true;
        default: break;
    }
    if (!OpensList(Sym())) return false;
    ListBlock(stop);
    return true;
}

void THtmlBuilder::ReadTitle() {
    Title.clear();
    Next();
    while (Sym() == Sy::Text) {
        Title += Scanner.TokenText;
        Next();
    }
}

// BODY counts only before anything has been added to the container: the
// text read so far is dropped, and the colours and background are set.
void THtmlBuilder::ReadBody() {
    if (!CurrentCell->Empty()) {
        Next();
        return;
    }
    const TAttributeList& attributes = Scanner.Attributes;
    platform::Color color = 0;
    if (ColorFromText(TextOf(attributes, TextSy), color)) {
        CurrentFont().Color = color;
        root_.FontColor = color;
    }
    if (ColorFromText(TextOf(attributes, LinkSy), color)) root_.HotSpotColor = color;
    if (ColorFromText(TextOf(attributes, BgColorSy), color)) root_.SetBackground(color);
    if (const TAttribute* background = attributes.Find(BackgroundSy)) root_.SetBackgroundImageName(background->Name);
    // Anchors in the dropped text now mark the section that replaces it.
    const TSectionBase* dropped = Section.get();
    Section.reset();
    OpenSection(0, Justify, FontStack[0]);
    for (auto& entry : names_.entries) {
        if (entry.second == dropped) entry.second = Section.get();
    }
    Next();
}

void THtmlBuilder::ReadBase() {
    for (const auto& a : Scanner.Attributes) {
        if (a->Which == HrefSy) Base = a->Name;
        if (a->Which == TargetSy) BaseTarget = a->Name;
    }
    Next();
}

void THtmlBuilder::ReadMeta() {
    const TAttributeList& attributes = Scanner.Attributes;
    root_.Host().Meta(TextOf(attributes, HttpEquivSy), TextOf(attributes, NameSy), TextOf(attributes, ContentSy));
    Next();
}

void THtmlBuilder::ReadBgSound() {
    const TAttribute* src = Scanner.Attributes.Find(SrcSy);
    if (src != nullptr) {
        const TAttribute* loop = Scanner.Attributes.Find(LoopSy);
        root_.Host().Sound(src->Name, loop != nullptr ? loop->Value : 1, false);
    }
    Next();
}

void THtmlBuilder::HorizontalRule() {
    AddToCell(std::make_unique<THorzLine>(Scanner.Attributes));
    Next();
}

// OL, UL, DIR, MENU, DL, BLOCKQUOTE: a list one level in; the caller takes
// the closing tag.  A list starts at level 1 wherever it stands.
void THtmlBuilder::ListBlock(const SymbolSet& stop) {
    if (!CanNest()) {
        Next();
        return;
    }
    const Nesting nested(nesting_);
    ParseList(1, Sym(), stop);
    if (ClosesList(Sym())) Next();
}

// CENTER and DIV: the flow inside runs with its own alignment until a
// closing CENTER or DIV (either closes either); then the alignment before
// it comes back.
void THtmlBuilder::CenterOrDiv(int level, const SymbolSet& stop) {
    if (!CanNest()) {
        Next();
        return;
    }
    const Nesting nested(nesting_);
    const Justification outside = Justify;
    if (Sym() == Sy::Center) {
        Justify = Justification::Center;
    } else {
        Justify = AlignmentOf(Scanner.Attributes).value_or(Justify);
    }
    OpenSection(level, Justify);
    Next();
    ParseFlow(level, stop.With({Sy::CenterEnd, Sy::DivEnd}));
    Justify = outside;
    OpenSection(level, Justify);
    if (Sym() == Sy::CenterEnd || Sym() == Sy::DivEnd) Next();
}

}  // namespace quillery

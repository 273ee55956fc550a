// The inline and block symbols every flow hands on: paragraph and line
// breaks, style and font tags, headings, ADDRESS, text, images, page
// breaks, and (through their own procedures) links, forms, PRE, tables,
// maps and scripts.
#include <memory>

#include "engine/htmlsbs1/page.h"
#include "engine/htmlsbs1/spacers.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/readhtml/build_align.h"
#include "engine/readhtml/build_symbols.h"
#include "engine/readhtml/builder.h"
#include "engine/readhtml/font_sizes.h"

namespace quillery {

void THtmlBuilder::HandleInline(int level) {
    switch (Sym()) {
        case Sy::P:
        case Sy::PEnd: ParagraphBreak(level); return;
        case Sy::Pre: ParsePre(level); return;
        case Sy::Table: ParseTable(level); return;
        default: break;
    }
    if (!SharedInline(level, false) && !TextInline(level)) BlockInline(level);
    Next();
}

// The symbols PRE takes as the flow does.  The symbol stays current.
bool THtmlBuilder::SharedInline(int level, bool inPre) {
    const Sy symbol = Sym();
    if (IsStyleTag(symbol)) {
        SetStyle(symbol);
        return true;
    }
    switch (symbol) {
        case Sy::Img: Image(level); return true;
        case Sy::A: Anchor(level); return true;
        case Sy::AEnd: EndLink(); return true;
        case Sy::Input:
        case Sy::Select:
        case Sy::TextArea:
        case Sy::Form:
        case Sy::FormEnd: FormControl(symbol, level); return true;
        case Sy::Map: ParseMap(); return true;
        case Sy::Script: ParseScript(root_.Host()); return true;
        case Sy::Font:
        case Sy::BaseFont: FontTag(symbol, inPre); return true;
        case Sy::FontEnd: PopAndChangeFont(); return true;
        default: return false;
    }
}

// Text and the tags that change how it looks.  The symbol stays current.
bool THtmlBuilder::TextInline(int level) {
    switch (Sym()) {
        case Sy::Text:
            EnsureSection(level);
            AddText(Scanner.TokenText);
            return true;
        case Sy::Sub:
        case Sy::Sup:
        case Sy::SubEnd:
        case Sy::SupEnd: SetSubSup(Sym(), level); return true;
        case Sy::Tt:
        case Sy::Code:
        case Sy::Kbd:
        case Sy::Samp: FixedFont(); return true;
        case Sy::TtEnd:
        case Sy::CodeEnd:
        case Sy::KbdEnd:
        case Sy::SampEnd:
        case Sy::BigEnd:
        case Sy::SmallEnd: PopAndChangeFont(); return true;
        case Sy::Big:
        case Sy::Small: SizeStep(Sym()); return true;
        default: return false;
    }
}

// Line breaks, headings, ADDRESS and page breaks.  The symbol stays
// current; any other symbol (a closing TEXTAREA out of place) is skipped.
bool THtmlBuilder::BlockInline(int level) {
    switch (Sym()) {
        case Sy::Br: LineBreak(level); return true;
        case Sy::H: Heading(level); return true;
        case Sy::HEnd: HeadingEnd(); return true;
        case Sy::Address: Address(level); return true;
        case Sy::AddressEnd: AddressEnd(); return true;
        case Sy::Page: Page(); return true;
        default: return false;
    }
}

// P and closing P, and any that follow at once: one paragraph space (none
// while NoParaSpace holds), then a section with the last one's alignment.
void THtmlBuilder::ParagraphBreak(int level) {
    CloseSection();
    if (!Scanner.NoParaSpace) CurrentCell->AddSection(std::make_unique<TParagraphSpace>());
    Justification align = Justify;
    while (Sym() == Sy::P || Sym() == Sy::PEnd) {
        align = Sym() == Sy::P ? AlignmentOf(Scanner.Attributes).value_or(Justify) : Justify;
        Scanner.NoParaSpace = true;
        Next();
    }
    OpenSection(level, align);
}

// One flag per tag, not nested: a closing tag clears its flag whatever set it.
void THtmlBuilder::SetStyle(Sy symbol) {
    StyleFlags& flags = Style.flags;
    switch (symbol) {
        case Sy::B: case Sy::Strong: flags.bold = true; break;
        case Sy::BEnd: case Sy::StrongEnd: flags.bold = false; break;
        case Sy::I: case Sy::Em: case Sy::Cite: case Sy::Var: flags.italic = true; break;
        case Sy::IEnd: case Sy::EmEnd: case Sy::CiteEnd: case Sy::VarEnd: flags.italic = false; break;
        case Sy::U: flags.underline = true; break;
        case Sy::UEnd: flags.underline = false; break;
        case Sy::S: case Sy::Strike: flags.strikeout = true; break;
        case Sy::SEnd: case Sy::StrikeEnd: flags.strikeout = false; break;
        default: return;
    }
    ChangeFont();
}

void THtmlBuilder::SetSubSup(Sy symbol, int level) {
    if (symbol == Sy::Sub || symbol == Sy::Sup) {
        EnsureSection(level);
        Style.subSup = symbol == Sy::Sub ? 1 : 2;
    } else {
        Style.subSup = 0;
    }
    ChangeFont();
}

// BR: a new section with the alignment of the one it ends (an empty one
// gets a space, so that the break keeps its height), starting below the
// floating images CLEAR names.
void THtmlBuilder::LineBreak(int level) {
    const Justification align = Section ? Section->EnsureContent() : Justify;
    OpenSection(level, align);
    Section->SetClear(Scanner.Attributes);
}

// H1..H6 (and H without a level): a bold font of the heading's size with
// heading spaces around it.  At a full font stack the heading is ignored.
void THtmlBuilder::Heading(int level) {
    if (FontTop >= kFontStackSize) return;
    CloseSection();
    TMyFont* font = PushFont();
    const int headingLevel = Scanner.HeadingLevel;
    font->SetNormalSize(root_.FontSize, HeadingFontSize(headingLevel));
    if (headingLevel >= 1 && headingLevel <= 6) font->Bold = true;
    CurrentCell->AddSection(std::make_unique<THeadingSpace>(headingLevel));
    OpenSection(level, AlignmentOf(Scanner.Attributes).value_or(Justify));
}

void THtmlBuilder::HeadingEnd() {
    if (FontTop <= 1) return;
    AddToCell(std::make_unique<THeadingSpace>(Scanner.HeadingLevel));
    PopFont();
}

void THtmlBuilder::Address(int level) {
    CloseSection();
    if (TMyFont* font = PushFont()) font->Italic = true;
    OpenSection(level, Justify);
}

void THtmlBuilder::AddressEnd() {
    CloseSection();
    PopFont();
}

void THtmlBuilder::Image(int level) {
    EnsureSection(level);
    Section->AddImage(root_, Scanner.Attributes, CurrentCell);
}

// PAGE: a forced page break for printing.
void THtmlBuilder::Page() { AddToCell(std::make_unique<TPage>()); }

}  // namespace quillery

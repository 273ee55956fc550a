// The builder's state: its start, the open section, and a whole read.
#include <utility>

#include "engine/htmlsbs1/pre_formated.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/readhtml/builder.h"
#include "engine/readhtml/font_sizes.h"

namespace quillery {

THtmlBuilder::THtmlBuilder(TSectionList& root, TNameList& names, std::unique_ptr<HtmlSource> source,
                           const ReadHandlers& handlers)
    : Scanner(std::move(source), handlers.Include),
      CurrentCell(&root),
      BaseFontSize(kDefaultBaseFontSize),
      root_(root),
      names_(names),
      handlers_(handlers) {
    // Stack slot 0 is the base font, taken from the root's name, colour, charset and size. Every
    // other font is pushed above it.
    TMyFont& base = FontStack[0];
    base.Name = root.FontName;
    base.Color = root.FontColor;
    base.Charset = root.Charset;
    base.SetNormalSize(root.FontSize, kBaseFontPoints);
    // Opening a left-aligned level-0 section here gives text that comes before any block tag a
    // section to go into.
    OpenSection(0, Justification::Left);
}

void THtmlBuilder::ReadDocument() {
    try {
        // The scanner needs its first character before it can read the first symbol.
        Scanner.AdvanceChar();
        Next();
        ParseFlow(0, SymbolSet{});
    } catch (...) {
        CloseSection();
        throw;
    }
    CloseSection();
}

void THtmlBuilder::OpenSection(int level, Justification justify) { OpenSection(level, justify, CurrentFont()); }

// A new section takes the link and the style flags in force; sub- and
// superscript start again with it.
void THtmlBuilder::OpenSection(int level, Justification justify, const TMyFont& font) {
    // Closing first hands any open section to the current cell, so opening a new one never drops
    // text.
    CloseSection();
    Section = std::make_unique<TSection>(level, justify, CurrentUrl, font, Style.flags);
    Style.subSup = 0;
}

void THtmlBuilder::OpenPreLine(int level) {
    CloseSection();
    Section = std::make_unique<TPreFormated>(level, Justify, CurrentUrl, CurrentFont(), Style.flags);
    Style.subSup = 0;
}

void THtmlBuilder::EnsureSection(int level) {
    if (!Section) OpenSection(level, Justify);
}

void THtmlBuilder::CloseSection() {
    if (!Section) return;
    NarrowText& text = Section->Text;
    // A section whose text still holds the large lent buffer gets an exact-size copy instead. The
    // large buffer goes back to textBuffer_, emptied, for the next section.
    if (text.capacity() >= kTextBufferSize) {
        NarrowText exact(text);
        textBuffer_.swap(text);
        textBuffer_.clear();
        text = std::move(exact);
    }
    CurrentCell->AddSection(std::move(Section));
}

void THtmlBuilder::AddToCell(std::unique_ptr<TSectionBase> section) {
    CloseSection();
    CurrentCell->AddSection(std::move(section));
}

void THtmlBuilder::ChangeFont() {
    if (Section) Section->ChangeFont(root_, CurrentFont(), Style);
}

void THtmlBuilder::AddText(std::string_view text) {
    // Text that arrives with no open section is dropped. Callers that must keep it call
    // EnsureSection first.
    if (!Section) return;
    // A section's first text swaps in the large buffer, with what it already holds, so later
    // appends do not reallocate.
    if (Section->Text.capacity() < kTextBufferSize) {
        // Lend the section the large buffer, with what it holds so far.
        textBuffer_.reserve(kTextBufferSize);
        textBuffer_.clear();
        textBuffer_.append(Section->Text);
        Section->Text.swap(textBuffer_);
    }
    Section->AddUtf8Text(text);
}

}  // namespace quillery

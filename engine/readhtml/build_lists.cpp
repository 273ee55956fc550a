// Lists: OL, UL, DIR, MENU, DL and BLOCKQUOTE, one level each, with their
// items (LI, DD, DT) and everything a list may hold, nested lists included.
#include <limits>
#include <memory>

#include "engine/htmlsbs1/list_items.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/readhtml/build_symbols.h"
#include "engine/readhtml/builder.h"

namespace quillery {
namespace {

struct ListStyle {
    char32_t type = U'1';  // OL TYPE's first character
    int number = 1;        // OL START: the first item's number
    bool plain = false;    // UL PLAIN: no bullets
};

ListStyle ReadListStyle(Sy listSymbol, const TAttributeList& attributes) {
    ListStyle style;
    if (listSymbol == Sy::Ol) {
        if (const TAttribute* start = attributes.Find(StartSy)) style.number = start->Value < 0 ? 1 : start->Value;
        const TAttribute* type = attributes.Find(TypeSy);
        if (type != nullptr && !type->Name.empty()) style.type = static_cast<unsigned char>(type->Name.front());
    } else if (listSymbol == Sy::Ul) {
        style.plain = attributes.Find(PlainSy) != nullptr;
    }
    return style;
}

}  // namespace

// Runs until a closing list tag (any of them ends the list; the caller
// takes it), the end of the source, or a symbol of the stop set.
void THtmlBuilder::ParseList(int level, Sy listSymbol, const SymbolSet& stop) {
    CloseSection();
    ListStyle style = ReadListStyle(listSymbol, Scanner.Attributes);
    Next();
    int itemLevel = level;  // DT items and what follows them stand one level out
    while (!ClosesList(Sym()) && Sym() != Sy::Eof) {
        const Sy symbol = Sym();
        if (symbol == Sy::Li) {
            itemLevel = level;
            ListItem(listSymbol, level, style.type, style.number, style.plain);
        } else if (symbol == Sy::Dd || symbol == Sy::Dt) {
            itemLevel = symbol == Sy::Dt ? level - 1 : level;
            DefinitionItem(itemLevel);
        } else if (OpensList(symbol)) {
            if (CanNest()) {
                const Nesting nested(nesting_);
                ParseList(level + 1, symbol, stop);
                if (ClosesList(Sym())) Next();
            } else {
                Next();
            }
        } else if (symbol == Sy::Center || symbol == Sy::Div) {
            CenterOrDiv(itemLevel, (stop | ListClosers()).With({Sy::Eof}));
        } else if (symbol == Sy::Table) {
            if (Section) Section->EnsureContent();
            ParseTable(itemLevel);
        } else if (symbol == Sy::Hr) {
            HorizontalRule();
        } else if (InlineSymbols().Contains(symbol)) {
            HandleInline(itemLevel);
        } else if (stop.Contains(symbol)) {
            break;
        } else {
            Next();
        }
    }
    CloseSection();
}

// LI: a bulleted item, or in an OL the next numbered one.  A P right after
// it adds nothing.
void THtmlBuilder::ListItem(Sy listSymbol, int level, char32_t type, int& number, bool plain) {
    CloseSection();
    if (listSymbol == Sy::Ol) {
        Section = std::make_unique<TOListItem>(level, CurrentUrl, CurrentFont(), Style.flags, type, number);
        if (number < std::numeric_limits<int>::max()) ++number;
    } else {
        auto item = std::make_unique<TUListItem>(level, CurrentUrl, CurrentFont(), Style.flags);
        item->Plain = plain;
        Section = std::move(item);
    }
    Style.subSup = 0;
    Scanner.SkipBlanks();
    Next();
    if (Sym() == Sy::P) Next();
}

// DD and DT: a definition item without a marker.
void THtmlBuilder::DefinitionItem(int level) {
    CloseSection();
    Section = std::make_unique<TDListItem>(level, CurrentUrl, CurrentFont(), Style.flags);
    Style.subSup = 0;
    Next();
}

}  // namespace quillery

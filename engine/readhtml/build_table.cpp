// Tables: rows, cells and captions, each cell's content read by the flow
// with the cell stop set.  Fonts, style flags, alignment and the open link
// never leak from one cell into the next or out of the table.  The table
// itself is made and filled through TableAssembly (build_table_parts.h).
#include <algorithm>
#include <string>
#include <utility>

#include "engine/htmlsubs/section_list.h"
#include "engine/readhtml/build_align.h"
#include "engine/readhtml/build_symbols.h"
#include "engine/readhtml/build_table_parts.h"
#include "engine/readhtml/builder.h"
#include "engine/readhtml/char_classes.h"

namespace quillery {
namespace {

std::string UpperValue(const TAttributeList& attributes, Symbol which) {
    const TAttribute* found = attributes.Find(which);
    std::string value = found != nullptr ? found->Name.substr(0, 8) : std::string();
    for (char& c : value) c = static_cast<char>(readhtml::UpperCase(static_cast<unsigned char>(c)));
    return value;
}

std::optional<CellVAlign> VAlignOf(const TAttributeList& attributes) {
    const std::string value = UpperValue(attributes, VAlignSy);
    if (value == "TOP" || value == "BASELINE") return CellVAlign::Top;
    if (value == "MIDDLE") return CellVAlign::Middle;
    if (value == "BOTTOM") return CellVAlign::Bottom;
    return std::nullopt;
}

const TAttributeList& NoAttributes() {
    static const TAttributeList none;
    return none;
}

}  // namespace

// Where a table being read stands.
struct THtmlBuilder::TableProgress {
    TableProgress(TableAssembly& t, TCell* o, int top, StyleFlags f) : table(t), outer(o), fontTop(top), flags(f) {}

    TableAssembly& table;
    TCell* outer;
    int fontTop;            // the font stack's depth at the TABLE tag
    StyleFlags flags;       // the style flags there
    bool rowOpen = false;
    TCell* cell = nullptr;  // the open cell's or caption's container
    bool caption = false;   // the open one is the caption
    std::optional<Justification> rowAlign;
    CellVAlign rowVAlign = CellVAlign::Middle;
};

void THtmlBuilder::ParseTable(int level) {
    if (!CanNest()) {
        ++tablesPastCap_;
        Next();
        return;
    }
    const Nesting nested(nesting_);
    const int pastCapOutside = std::exchange(tablesPastCap_, 0);
    EndLink();
    const Justification justify = Justify;
    CloseSection();
    TableAssembly table(root_, Scanner.Attributes, Justify, CurrentCell, level);
    TableProgress progress(table, CurrentCell, FontTop, Style.flags);
    Next();
    try {
        while (Sym() != Sy::Eof) {
            if (Sym() == Sy::TableEnd) {
                if (tablesPastCap_ == 0) break;
                --tablesPastCap_;
                Next();
                continue;
            }
            TableSymbol(progress, level);
        }
    } catch (...) {
        // What was read stays in the document.
        tablesPastCap_ = pastCapOutside;
        CloseSection();
        CurrentCell = progress.outer;
        table.AddTo(*progress.outer);
        throw;
    }
    LeaveCell(progress);
    CloseTableCell(progress);
    if (progress.rowOpen) table.AddRow();
    CurrentCell = progress.outer;
    table.AddTo(*progress.outer);
    Style.flags = progress.flags;
    Justify = justify;
    tablesPastCap_ = pastCapOutside;
    Next();
}

void THtmlBuilder::TableSymbol(TableProgress& progress, int level) {
    if (tablesPastCap_ > 0 && Sym() != Sy::Eof && CellStopSymbols().Contains(Sym())) {
        Next();  // a tag of a table that was not made
        return;
    }
    switch (Sym()) {
        case Sy::Td:
        case Sy::Th: TableCell(progress, level); return;
        case Sy::TdEnd:
        case Sy::ThEnd: CloseTableCell(progress); Next(); return;
        case Sy::Tr:
        case Sy::TrEnd: TableRow(progress); return;
        case Sy::Caption: TableCaption(progress, level); return;
        case Sy::CaptionEnd: Next(); return;
        default:
            if (!Section && Sym() == Sy::Text &&
                std::all_of(Scanner.TokenText.begin(), Scanner.TokenText.end(),
                            [](char c) { return readhtml::IsBlank(static_cast<unsigned char>(c)); })) {
                Next();  // the line breaks between rows and cells: no paragraph of their own
                return;
            }
            // Text between cells: it goes to the container that is current
            // (outside any cell: the table's own, and so before the table),
            // and its section ends before the next cell starts.
            ParseFlow(level, CellStopSymbols());
            CloseSection();
            return;
    }
}

// What a cell starts from: no open link, the table's fonts and flags.
void THtmlBuilder::LeaveCell(TableProgress& progress) {
    EndLink();
    while (FontTop > progress.fontTop) PopFont();
    Style.flags = progress.flags;
}

void THtmlBuilder::CloseTableCell(TableProgress& progress) {
    if (progress.cell == nullptr) return;
    CloseSection();
    if (!progress.caption) progress.table.CloseCell(CurrentCell == progress.cell);
    CurrentCell = progress.outer;
    progress.cell = nullptr;
    progress.caption = false;
}

// TD and TH: the cell's alignment is its own, else its row's, else centred
// for TH and left for TD.  A cell's content starts at list level 0.
void THtmlBuilder::TableCell(TableProgress& progress, int) {
    LeaveCell(progress);
    CloseTableCell(progress);
    if (!progress.rowOpen) {
        progress.table.StartRow(NoAttributes());
        progress.rowOpen = true;
        progress.rowAlign.reset();
        progress.rowVAlign = CellVAlign::Middle;
    }
    const bool header = Sym() == Sy::Th;
    const TAttributeList& attributes = Scanner.Attributes;
    Style.flags.bold = header;
    const Justification fallback = header ? Justification::Center : Justification::Left;
    Justify = AlignmentOf(attributes).value_or(progress.rowAlign.value_or(fallback));
    CurrentCell = progress.table.StartCell(attributes, VAlignOf(attributes).value_or(progress.rowVAlign));
    progress.cell = CurrentCell;
    Scanner.SkipBlanks();
    Next();
    Scanner.NoParaSpace = true;
    ParseFlow(0, CellStopSymbols());
}

// TR starts a row with its defaults for the cells; closing TR ends it.
void THtmlBuilder::TableRow(TableProgress& progress) {
    EndLink();
    CloseTableCell(progress);
    if (progress.rowOpen) progress.table.AddRow();
    progress.rowOpen = Sym() == Sy::Tr;
    if (progress.rowOpen) {
        const TAttributeList& attributes = Scanner.Attributes;
        progress.rowAlign = AlignmentOf(attributes);
        progress.rowVAlign = VAlignOf(attributes).value_or(CellVAlign::Middle);
        progress.table.StartRow(attributes);
    }
    Next();
}

// CAPTION: centred, above the table unless ALIGN=BOTTOM.
void THtmlBuilder::TableCaption(TableProgress& progress, int) {
    LeaveCell(progress);
    CloseTableCell(progress);
    const bool below = UpperValue(Scanner.Attributes, AlignSy) == "BOTTOM";
    Justify = Justification::Center;
    CurrentCell = progress.table.StartCaption(below);
    progress.cell = CurrentCell;
    progress.caption = true;
    Next();
    ParseFlow(0, CellStopSymbols());
    CloseSection();
    if (Sym() == Sy::CaptionEnd) Next();
}

}  // namespace quillery

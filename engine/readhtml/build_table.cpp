// Tables: rows, cells and captions, each cell's content read by the flow
// with the cell stop set.  Fonts, style flags, alignment and the open link
// never leak from one cell into the next or out of the table.  The table
// itself is made and filled through TFlatTable (build_table_flat.h).
#include <string>

#include "engine/htmlsubs/section_list.h"
#include "engine/readhtml/build_align.h"
#include "engine/readhtml/build_symbols.h"
#include "engine/readhtml/build_table_flat.h"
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
    TableProgress(TFlatTable& t, TCell* o, int top, StyleFlags f) : table(t), outer(o), fontTop(top), flags(f) {}

    TFlatTable& table;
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
        Next();
        return;
    }
    const Nesting nested(nesting_);
    EndLink();
    const Justification justify = Justify;
    CloseSection();
    TFlatTable table(root_, Scanner.Attributes, Justify, level);
    TableProgress progress(table, CurrentCell, FontTop, Style.flags);
    Next();
    try {
        while (Sym() != Sy::TableEnd && Sym() != Sy::Eof) TableSymbol(progress, level);
    } catch (...) {
        // What was read stays in the document.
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
    Next();
}

void THtmlBuilder::TableSymbol(TableProgress& progress, int level) {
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
// for TH and left for TD.  The cell's content is read here, in the flattened
// model at the table's level (a cell of its own would start at 0).
void THtmlBuilder::TableCell(TableProgress& progress, int level) {
    LeaveCell(progress);
    CloseTableCell(progress);
    if (!progress.rowOpen) {
        progress.table.StartRow(std::nullopt, CellVAlign::Middle, NoAttributes());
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
    ParseFlow(level, CellStopSymbols());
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
        progress.table.StartRow(progress.rowAlign, progress.rowVAlign, attributes);
    }
    Next();
}

// CAPTION: centred, above the table unless ALIGN=BOTTOM.
void THtmlBuilder::TableCaption(TableProgress& progress, int level) {
    LeaveCell(progress);
    CloseTableCell(progress);
    const bool below = UpperValue(Scanner.Attributes, AlignSy) == "BOTTOM";
    Justify = Justification::Center;
    CurrentCell = progress.table.StartCaption(below);
    progress.cell = CurrentCell;
    progress.caption = true;
    Next();
    ParseFlow(level, CellStopSymbols());
    CloseSection();
    if (Sym() == Sy::CaptionEnd) Next();
}

}  // namespace quillery

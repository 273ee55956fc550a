// A table's parts as the reader makes them from their tags, and their
// print copies.
#include "engine/htmlsubs/table.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/htmlsubs/section_list.h"
#include "engine/latin1/case.h"
#include "engine/readhtml/colors.h"

namespace quillery {
namespace {

constexpr int kWholePercent = 100;
// SpecWidth and SpecHeight are int16_t; this bounds the pixel values clamped to
// kMaxAttributePixels, and a percentage is at most 1000 tenths.
static_assert(kMaxAttributePixels <= INT16_MAX, "a cell keeps its WIDTH and HEIGHT in 16 bits");
constexpr int kTenths = 10;

// A percentage is recognised by its text form ending in '%'; Value holds the number either way.
bool IsPercent(const TAttribute& attribute) { return !attribute.Name.empty() && attribute.Name.back() == '%'; }

// WIDTH: tenths of a percent for 1..100%, else pixels (0 for none).
void ReadWidth(const TAttribute& attribute, int& width, bool& percent) {
    percent = false;
    width = 0;
    // Zero or negative means no width; a percentage over 100 also gives none, and 50% gives 500
    // tenths.
    if (attribute.Value <= 0) return;
    if (IsPercent(attribute)) {
        if (attribute.Value > kWholePercent) return;
        percent = true;
        width = attribute.Value * kTenths;
        return;
    }
    width = std::min(attribute.Value, kMaxAttributePixels);
}

void ReadColor(const TAttribute& attribute, bool& has, platform::Color& color) {
    // has is only ever raised here, so an unreadable colour never clears an earlier one's flag.
    if (ColorFromText(attribute.Name, color)) has = true;
}

}  // namespace

TCellObj::TCellObj(TSectionList& root, const TAttributeList& attributes, CellVAlign valign)
    : Cell(std::make_unique<TCell>(&root)), VAlign(valign) {
    for (const auto& attribute : attributes) {
        const TAttribute& a = *attribute;
        if (a.Which == ColSpanSy) {
            // A span of zero or less counts as 1.
            ColSpan = std::max(1, a.Value);
        } else if (a.Which == RowSpanSy) {
            RowSpan = std::max(1, a.Value);
        } else if (a.Which == BgColorSy) {
            bool has = Cell->HasBackground;
            ReadColor(a, has, Cell->BackgroundColor);
            Cell->HasBackground = has;
        } else if (a.Which == WidthSy) {
            int width = 0;
            ReadWidth(a, width, PercentWidth);
            SpecWidth = static_cast<std::int16_t>(width);
        } else if (a.Which == HeightSy) {
            // HEIGHT is always read as pixels, with negatives taken as 0.
            SpecHeight = static_cast<std::int16_t>(std::clamp(a.Value, 0, kMaxAttributePixels));
        }
    }
}

TCellObj TCellObj::Filler(int rowSpan) {
    TCellObj filler;
    // ColSpan 0 is what IsFiller tests; the filler's Cell stays null.
    filler.ColSpan = 0;
    filler.RowSpan = rowSpan;
    return filler;
}

TCellObj::TCellObj(TSectionList& root, const TCellObj& source)
    : ColSpan(source.ColSpan),
      RowSpan(source.RowSpan),
      Width(source.Width),
      Height(source.Height),
      ContentHeight(source.ContentHeight),
      VOffset(source.VOffset),
      SpecWidth(source.SpecWidth),
      SpecHeight(source.SpecHeight),
      VAlign(source.VAlign),
      PercentWidth(source.PercentWidth) {
    // A filler has no content to clone.
    if (source.Cell) {
        Cell = std::make_unique<TCell>(root, *source.Cell);
        Cell->HasBackground = false;  // paper shows no cell backgrounds
    }
}

TCellList::TCellList(TSectionList& root, const TCellList& source) : RowHeight(source.RowHeight), Top(source.Top) {
    Cells.reserve(source.Cells.size());
    for (const TCellObj& cell : source.Cells) Cells.emplace_back(root, cell);
}

void TCellList::SetRowAttributes(const TAttributeList& attributes) {
    // A colour that cannot be read leaves the row without a background.
    if (const TAttribute* color = attributes.Find(BgColorSy)) ReadColor(*color, HasBackground, BackgroundColor);
}

ThtmlTable::ThtmlTable(TSectionList& root, const TAttributeList& attributes, Justification justify, TCell* outer,
                       int level)
    : Caption(root, TAttributeList{}, CellVAlign::Top), Justify(justify), Level(level), OuterCell(outer) {
    ParentList = &root;
    // CELLSPACING is read into a local and combined with BORDER after the loop, so the attributes'
    // order does not matter.
    int spacing = CellSpacing;
    for (const auto& attribute : attributes) {
        const TAttribute& a = *attribute;
        if (a.Which == BorderSy) {
            Border = a.Value > 0;
        } else if (a.Which == CellPaddingSy) {
            CellPadding = std::clamp(a.Value, 0, kMaxCellPadding);
        } else if (a.Which == CellSpacingSy) {
            spacing = std::clamp(a.Value, 0, kMaxCellSpacing);
        } else if (a.Which == WidthSy) {
            ReadWidth(a, SpecWidth, PercentWidth);
        } else if (a.Which == BgColorSy) {
            ReadColor(a, HasBackground, BackgroundColor);
        } else if (a.Which == BorderColorSy) {
            ReadColor(a, HasBorderColor, BorderColor);
        } else if (a.Which == HSpaceSy) {
            // Negatives count by their size, within the cap: -30 gives 20, -7 gives 7 and 35 gives
            // 20.
            HSpace = std::min(std::abs(std::max(a.Value, -kMaxHSpace)), kMaxHSpace);
        } else if (a.Which == AlignSy) {
            // LEFT and RIGHT also make the table float; CENTER only aligns, and other values are
            // ignored.
            if (IsWordIgnoringCase(a.Name, "LEFT")) {
                Justify = Justification::Left;
                Floating = true;
            } else if (IsWordIgnoringCase(a.Name, "RIGHT")) {
                Justify = Justification::Right;
                Floating = true;
            } else if (IsWordIgnoringCase(a.Name, "CENTER")) {
                Justify = Justification::Center;
            }
        }
    }
    // A border widens the spacing by 2, and it is at least 1: CELLSPACING 0 without a border gives
    // 1, CELLSPACING 3 with one gives 5.
    CellSpacing = std::max(1, spacing + (Border ? 2 : 0));
}

std::unique_ptr<TSectionBase> ThtmlTable::Clone(TSectionList& root) const {
    // The copy is built with no attributes and no outer cell, and the read values are copied over;
    // Widths, Percents and the row and column positions are not, so LaidOut is false for it until
    // its own layout.
    auto copy = std::make_unique<ThtmlTable>(root, TAttributeList{}, Justify, nullptr, Level);
    copy->CopyBaseFrom(*this);
    copy->Rows.reserve(Rows.size());
    for (const TCellList& row : Rows) {
        copy->Rows.emplace_back(root, row);
        // Row backgrounds are dropped on paper, like the cells' backgrounds.
        copy->Rows.back().HasBackground = false;
    }
    copy->Caption = TCellObj(root, Caption);
    copy->Initialized = Initialized;
    copy->Border = Border;
    copy->CaptionOnTop = CaptionOnTop;
    copy->Floating = Floating;
    copy->NumCols = NumCols;
    copy->SpecWidth = SpecWidth;
    copy->PercentWidth = PercentWidth;
    copy->HasAbsoluteCells = HasAbsoluteCells;
    copy->CellPadding = CellPadding;
    copy->CellSpacing = CellSpacing;
    copy->HSpace = HSpace;
    copy->TooManyColumns = TooManyColumns;
    return copy;
}

void ThtmlTable::MoveBy(int dy, int dcursor) {
    // The caption and every real cell's container move with the table; fillers have no container
    // and are skipped.
    TSectionBase::MoveBy(dy, dcursor);
    Caption.Cell->MoveBy(dy, dcursor);
    ForEachCell([&](TCellObj& cell, CellPlace) {
        cell.Cell->MoveBy(dy, dcursor);
        return true;
    });
}

void ThtmlTable::SettleMoves() {
    Caption.Cell->SettleMoves();
    ForEachCell([](TCellObj& cell, CellPlace) {
        cell.Cell->SettleMoves();
        return true;
    });
}

void ThtmlTable::RefreshFonts() {
    // The caption and every real cell refresh; fillers are skipped by ForEachCell.
    Caption.Cell->RefreshFonts();
    ForEachCell([](TCellObj& cell, CellPlace) {
        cell.Cell->RefreshFonts();
        return true;
    });
}

}  // namespace quillery

#include "engine/readhtml/build_table_flat.h"

#include <memory>

#include "engine/htmlsubs/section_list.h"

namespace quillery {
namespace {

// Moves every section of `from` to the end of `to`.  Images keep the
// container that now holds them.
void MoveSections(TCell& from, TCell& to) {
    for (std::unique_ptr<TSectionBase>& section : from) {
        if (auto* text = dynamic_cast<TSection*>(section.get())) {
            for (const auto& image : text->Images) image->Cell = &to;
        }
        to.AddSection(std::move(section));
    }
    from.Clear();
}

}  // namespace

TFlatTable::TFlatTable(TSectionList& root, const TAttributeList&, Justification, int)
    : topCaption_(&root), cells_(&root), bottomCaption_(&root) {}

void TFlatTable::StartRow(std::optional<Justification>, CellVAlign, const TAttributeList&) {}

void TFlatTable::AddRow() {}

TCell* TFlatTable::StartCell(const TAttributeList&, CellVAlign) { return &cells_; }

// Content stays in source order whatever becomes of the cell.
void TFlatTable::CloseCell(bool) {}

TCell* TFlatTable::StartCaption(bool below) { return below ? &bottomCaption_ : &topCaption_; }

void TFlatTable::AddTo(TCell& outer) {
    MoveSections(topCaption_, outer);
    MoveSections(cells_, outer);
    MoveSections(bottomCaption_, outer);
}

}  // namespace quillery

/*
 * Lays out, measures, moves and paints a container's sections in order, each layout running with a
 * fresh IndentManager of its own. Layout stacks the sections from y. For containers of many
 * sections it records each one's top and the running paint reach, which Paint searches to skip
 * sections above the clip. MeasureWidths caches its results per measurer serial and root
 * generation, and adding a section or RefreshFonts clears that cache. MoveBy only adds up offsets;
 * SettleMoves later hands them to the sections. A section that throws EProcessError in layout or
 * measuring is reported through the host and removed.
 */
#include "engine/htmlsubs/cell.h"

#include <algorithm>
#include <utility>

#include "engine/htmlsubs/section.h"
#include "engine/htmlsubs/section_list.h"
#include "shared/errors.h"

namespace quillery {

TCell::TCell(TSectionList* root) : Root(root) {}

// Each clone is given the new root as its ParentList, so copies never point at the source's
// document.
TCell::TCell(TSectionList& root, const TCell& source) : Root(&root) {
    HasBackground = source.HasBackground;
    BackgroundColor = source.BackgroundColor;
    for (const auto& section : source) {
        std::unique_ptr<TSectionBase> copy = section->Clone(root);
        copy->ParentList = &root;
        Add(std::move(copy));
    }
}

void TCell::AddSection(std::unique_ptr<TSectionBase> section) {
    if (!section) return;
    if (auto* text = dynamic_cast<TSection*>(section.get()); text != nullptr) {
        // An empty pre-formatted line keeps its height.
        if (text->Text.empty() && !text->Wraps()) text->Text.push_back(U' ');
        // The text is complete: give back what its growth left over.
        if (text->Text.capacity() > text->Text.size() + text->Text.size() / 8 + 16) text->Text.shrink_to_fit();
        // The fonts go into the root's shared table before the section is added and UpdateMetrics
        // runs.
        text->ShareFonts(Root->SharedFonts);
    }
    section->ParentList = Root;
    // Serial is never 0, so clearing measuredBy_ forces the next MeasureWidths to measure again.
    measuredBy_ = 0;
    TSectionBase* added = Add(std::move(section));
    added->UpdateMetrics();
}

int TCell::Layout(platform::TextMeasurer& measurer, int y, int width, int& maxWidth, int& cursor) {
    // The margins are only needed while the container is laid out.
    IndentManager indents;
    indents.Init(0, width);
    indents.Width = width;
    width_ = width;
    pendingDy_ = pendingDcursor_ = 0;
    StartY = y;
    FirstCursor = cursor;
    maxWidth = 0;
    // Only containers of kIndexedSections (8) or more sections keep the places list; smaller ones
    // drop it and Paint walks from the first section.
    const bool indexed = Count() >= kIndexedSections;
    if (indexed) {
        if (!places_) places_ = std::make_unique<std::vector<SectionPlace>>();
        places_->clear();
        places_->reserve(Count());
    } else {
        places_.reset();
    }
    laidOutCount_ = 0;
    int height = 0;
    int reach = 0;
    for (std::size_t i = 0; i < Count();) {
        int sectionMax = 0;
        try {
            const int sectionHeight = (*this)[i].Layout(measurer, y + height, indents, sectionMax, cursor);
            // reach is a running maximum, so the reaches never fall, and FirstSectionReaching's
            // binary search depends on that. With tops 0 and 30 and paint heights 50 and 10, the
            // reaches are 50 and 50.
            reach = std::max(reach, height + (*this)[i].PaintHeight);
            if (indexed) places_->push_back(SectionPlace{height, reach});
            height += sectionHeight;
            maxWidth = std::max(maxWidth, sectionMax);
            ++i;
        } catch (const EProcessError& error) {
            ShowLayoutError(error);
            // i is not advanced, so the next section moves into slot i and is laid out at the same
            // y; the cached widths are cleared because the content changed.
            Delete(i);
            measuredBy_ = 0;
        }
    }
    CursorCount = cursor - FirstCursor;
    flowHeight_ = height;
    // The masked count lets Paint tell whether sections were added since this layout.
    laidOutCount_ = static_cast<int>(Count() & kCountBits);
    // Floating images can hang below the last section, so the returned height covers them, while
    // flowHeight_ keeps only the sections' own height.
    return std::max(height, indents.FloatBottom() - StartY);
}

void TCell::ShowLayoutError(const std::exception& error) const {
    Root->Host().ShowError(error.what());
}

void TCell::MeasureWidths(platform::TextMeasurer& measurer, int& minWidth, int& maxWidth) {
    const std::uint32_t generation = Root->MeasureGeneration;
    // The cache is used only when both the measurer's Serial and the root's MeasureGeneration
    // match those of the last measure.
    if (measuredBy_ == measurer.Serial() && measuredGeneration_ == generation) {
        minWidth = measuredMin_;
        maxWidth = measuredMax_;
        return;
    }
    minWidth = 0;
    maxWidth = 0;
    for (std::size_t i = 0; i < Count();) {
        int sectionMin = 0;
        int sectionMax = 0;
        try {
            (*this)[i].MeasureWidths(measurer, sectionMin, sectionMax);
        } catch (const EProcessError& error) {
            // A table nested here that cannot be laid out goes alone.
            ShowLayoutError(error);
            Delete(i);
            // i stays put, because the following section now sits at index i.
            continue;
        }
        minWidth = std::max(minWidth, sectionMin);
        maxWidth = std::max(maxWidth, sectionMax);
        ++i;
    }
    measuredBy_ = measurer.Serial();
    measuredGeneration_ = generation;
    measuredMin_ = minWidth;
    measuredMax_ = maxWidth;
}

void TCell::MoveBy(int dy, int dcursor) {
    StartY += dy;
    FirstCursor += dcursor;
    // Offsets add up across calls until SettleMoves hands them on.
    pendingDy_ += dy;
    pendingDcursor_ += dcursor;
}

void TCell::SettleMoves() {
    const int dy = std::exchange(pendingDy_, 0);
    const int dcursor = std::exchange(pendingDcursor_, 0);
    for (const auto& section : *this) {
        // Every section gets SettleMoves even when this container has no move of its own, so moves
        // pending in nested containers still reach their sections.
        if (dy != 0 || dcursor != 0) section->MoveBy(dy, dcursor);
        section->SettleMoves();
    }
}

std::size_t TCell::FirstSectionReaching(int y) const {
    // The reaches never fall, so the sections before the first one reaching
    // below y paint nothing at or below y.
    const std::vector<SectionPlace>& places = *places_;
    // The comparator makes upper_bound return the first place whose reach is above y: with reaches
    // 50, 50 and 80 and y 50, it returns index 2.
    const auto first = std::upper_bound(places.begin(), places.end(), y,
                                        [](int value, const SectionPlace& place) { return value < place.reach; });
    return static_cast<std::size_t>(first - places.begin());
}

int TCell::Paint(platform::Canvas& canvas, const platform::Rect& clip, int clipWidth, int x, int y) {
    IndentManager indents;
    indents.Init(x, x + width_);
    indents.Width = width_;
    indents.ClipWidth = clipWidth;
    const int yOffset = Root->YOffset;
    // The index is used only when the section count equals that of the last layout and places_
    // holds one entry per section; otherwise painting starts at the first section, at y.
    const bool laidOut = laidOutCount_ == static_cast<int>(Count() & kCountBits);
    const bool indexed = laidOut && places_ && places_->size() == Count();
    // The clip top is moved into document coordinates by adding YOffset and then made relative to
    // the container's top y.
    std::size_t i = indexed ? FirstSectionReaching(clip.y + yOffset - y) : 0;
    int sectionY = indexed && i < Count() ? y + (*places_)[i].top : y;
    for (; i < Count(); ++i) {
        // This early stop, which applies only to laid-out content, comes at the first section
        // whose top in screen coordinates is at or below the clip bottom.
        if (laidOut && sectionY - yOffset >= clip.Bottom()) break;
        sectionY = (*this)[i].Paint(canvas, clip, indents, x, sectionY);
    }
    // Laid-out content returns its layout height wherever painting stopped; otherwise the y after
    // the last section painted is returned.
    return laidOut ? y + flowHeight_ : sectionY;
}

void TCell::RefreshFonts() {
    // Raising the generation clears the cached widths of every container under the root.
    ++Root->MeasureGeneration;
    for (const auto& section : *this) section->RefreshFonts();
}

}  // namespace quillery

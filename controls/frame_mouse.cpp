// Dragging the inner borders of frame sets.  Mouse events reach the panel
// under the pointer and are passed up to the sets that hold it; a set
// answers near one of its inner borders (the split pointer) and drags it
// between the two children beside it.  The pointer cannot be confined on
// every desktop, so the dragged border keeps to that span itself.
#include <algorithm>
#include <cstdlib>

#include "controls/frame_set.h"
#include "controls/frame_viewer.h"

namespace quillery {
namespace {

constexpr int kEdgeSlack = 3;     // an event this near a set's edge belongs to the set outside
constexpr int kSplitDistance = 4;  // a border this near shows the split pointer
constexpr int kNoBorder = 9999;
constexpr int kDragLineWidth = 2;

}  // namespace

// ---- Frames pass the mouse up; a held frame keeps its moves.

void TFrame::FrameMouseDown(int x, int y) {
    if (TSubFrameSet* set = ParentSet(x, y)) set->FrameMouseDown(x, y);
}

void TFrame::FrameMouseMove(int x, int y) {
    if (noResize_) {
        Master().SetCursor(FrameCursor::Default);
        return;
    }
    if (TSubFrameSet* set = ParentSet(x, y)) set->FrameMouseMove(x, y);
}

void TFrame::FrameMouseUp(int x, int y) {
    if (TSubFrameSet* set = ParentSet(x, y)) set->FrameMouseUp(x, y);
}

// ---- Sets

bool TSubFrameSet::NearOuterEdge(int x, int y) const {
    return owner_ != nullptr && (x <= kEdgeSlack || x >= bounds_.width - kEdgeSlack || y <= kEdgeSlack ||
                                 y >= bounds_.height - kEdgeSlack);
}

// Chooses the inner border nearest to the point and shows the split
// pointer when it is near enough and not held.
void TSubFrameSet::SelectBorder(int x, int y) {
    const int position = (rows_ ? y : x) - inset_;
    int nearest = kNoBorder;
    const int count = static_cast<int>(children_.size());
    if (count >= 2) {
        for (int border = 1; border < count; ++border) {
            const int end = ends_[static_cast<std::size_t>(border)];
            const int distance = std::abs(position - end);
            if (distance < nearest || (distance == nearest && position >= end)) {
                nearest = distance;
                selectedBorder_ = border;
            }
        }
    }
    splitShown_ = count >= 2 && nearest <= kSplitDistance && !BorderFixed(selectedBorder_);
    if (splitShown_) Master().SetCursor(rows_ ? FrameCursor::RowSplit : FrameCursor::ColumnSplit);
    else Master().SetCursor(FrameCursor::Default);
}

bool TSubFrameSet::SplitShowing() const { return splitShown_; }

void TSubFrameSet::FrameMouseMove(int x, int y) {
    if (Master().Dragged() == this) {
        const int position = std::clamp((rows_ ? y : x) - inset_, dragLow_, dragHigh_);
        const platform::Rect origin = ViewerBounds();
        dragLine_ = rows_ ? platform::Rect{origin.x, origin.y + inset_ + position - 1, bounds_.width, kDragLineWidth}
                          : platform::Rect{origin.x + inset_ + position - 1, origin.y, kDragLineWidth, bounds_.height};
        Master().FrameViewer().Toolkit().PanelsChanged();
        return;
    }
    if (NearOuterEdge(x, y)) {
        if (TSubFrameSet* set = ParentSet(x, y)) set->FrameMouseMove(x, y);
        return;
    }
    SelectBorder(x, y);
}

void TSubFrameSet::FrameMouseDown(int x, int y) {
    if (NearOuterEdge(x, y)) {
        if (TSubFrameSet* set = ParentSet(x, y)) set->FrameMouseDown(x, y);
        return;
    }
    SelectBorder(x, y);
    if (!splitShown_) return;
    const auto border = static_cast<std::size_t>(selectedBorder_);
    dragLow_ = ends_[border - 1] + 1;
    dragHigh_ = ends_[border + 1] - 1;
    Master().SetDragged(this);
    FrameMouseMove(x, y);
}

void TSubFrameSet::FrameMouseUp(int x, int y) {
    if (Master().Dragged() != this) {
        if (TSubFrameSet* set = ParentSet(x, y)) set->FrameMouseUp(x, y);
        return;
    }
    Master().SetDragged(nullptr);
    dragLine_ = {};
    const int position = std::clamp((rows_ ? y : x) - inset_, dragLow_, dragHigh_);
    sizes_ = DraggedSizes(ends_, selectedBorder_, position, total_);
    ApplySizes();
    Master().FrameViewer().Arrange();
}

// ---- The top-level set routes the mouse: to the set being dragged while
// a drag lasts, else to the panel under the pointer.

namespace {

template <typename Event>
void Route(TFrameSet& master, int x, int y, Event event) {
    if (TSubFrameSet* dragged = master.Dragged()) {
        const platform::Rect origin = dragged->ViewerBounds();
        event(*dragged, x - origin.x, y - origin.y);
        return;
    }
    TFrameBase* panel = master.PanelAt(x - master.Bounds().x, y - master.Bounds().y);
    if (panel == nullptr) {
        master.SetCursor(FrameCursor::Default);
        return;
    }
    const platform::Rect origin = panel->ViewerBounds();
    event(*panel, x - origin.x, y - origin.y);
}

}  // namespace

void TFrameSet::MouseDown(int x, int y) {
    Route(*this, x, y, [](TFrameBase& panel, int px, int py) { panel.FrameMouseDown(px, py); });
}

void TFrameSet::MouseMove(int x, int y) {
    Route(*this, x, y, [](TFrameBase& panel, int px, int py) { panel.FrameMouseMove(px, py); });
}

void TFrameSet::MouseUp(int x, int y) {
    Route(*this, x, y, [](TFrameBase& panel, int px, int py) { panel.FrameMouseUp(px, py); });
}

}  // namespace quillery

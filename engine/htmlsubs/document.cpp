// The root's whole-document operations: layout, paint, the animation
// timer, form controls on the paint panel, and the selection's text.
#include <algorithm>

#include "engine/htmlgif/htmlgif.h"
#include "engine/htmlsubs/form_control.h"
#include "engine/htmlsubs/image_obj.h"
#include "engine/htmlsubs/section_list.h"
#include "platform/core/time_source.h"

namespace quillery {

// Lays out and paints the whole document for the root, keeping the animation timer off while
// either runs and enabling it afterwards only when there are animated images and the document is
// not printing. Layout measures the controls first, then lays out, marks every control unplaced
// and restarts each animated GIF at frame 1. The next paint sees ControlsMoved and has
// ShowControls place or park those controls. Between paints AnimationTick steps the shown GIFs and
// asks the host to redraw their rectangles. Selection length and copy both walk the selection with
// TCell::CopySelection, each into a different sink.
int TSectionList::LayoutDocument(platform::TextMeasurer& measurer, int y, int width, int& maxWidth, int& cursor) {
    // Stopped first so that no tick steps a frame or redraws an image while positions are being
    // recomputed.
    AnimationTimer().SetEnabled(false);
    // Only a change of ShowImages since the last layout bumps MeasureGeneration; repeated layouts
    // with the same setting leave it alone.
    if (ShowImages != measuredShowImages_) {
        measuredShowImages_ = ShowImages;
        ++MeasureGeneration;
    }
    // Every control of this document is measured and marked Measured, which the print-copy loop
    // below then reads.
    for (TFormControlObj* control : ControlList) {
        control->MeasureForLayout(measurer);
        control->Measured = true;
    }
    // A print copy keeps the sizes the screen gave its controls.
    for (TFormControlObj* control : PrintedControls) {
        if (!control->Measured) control->MeasureForLayout(measurer);
    }
    const int height = Layout(measurer, y, width, maxWidth, cursor);
    SettleMoves();
    // Controls moved with the layout: the next paint places them anew.
    for (TFormControlObj* control : ControlList) control->Placed = false;
    // Set only when there are controls, so a page without any skips ShowControls in PaintDocument.
    ControlsMoved = !ControlList.empty();
    // One clock reading serves every GIF, so all the animations restart in step.
    const std::uint32_t now = platform::MillisecondClock();
    for (TImageObj* image : AnimatedImages) {
        if (TGIFImage* gif = image->Gif()) {
            gif->SetCurrentFrame(1);
            gif->SetAnimate(!Printing, now);
        }
    }
    // Example: two animated images on screen enable the timer; the same page when printing, or a
    // page with none, leaves it off.
    AnimationTimer().SetEnabled(!AnimatedImages.empty() && !Printing);
    ShowControls();
    return height;
}

void TSectionList::PaintDocument(platform::Canvas& canvas, const platform::Rect& clip, int clipWidth, int x, int y) {
    PageBottom = clip.Bottom();
    AnimationTimer().SetEnabled(false);
    // Shown is cleared on every animated image before Paint, and AnimationTick steps only the
    // images whose Shown is true afterwards.
    for (TImageObj* image : AnimatedImages) image->Shown = false;
    Paint(canvas, clip, clipWidth, x, y);
    // Controls left unplaced by the last layout are placed or parked once, on the first paint
    // after it.
    if (ControlsMoved) {
        ShowControls();
        ControlsMoved = false;
    }
    AnimationTimer().SetEnabled(!AnimatedImages.empty() && !Printing);
}

void TSectionList::AnimationTick() {
    if (Printing) return;
    const std::uint32_t now = platform::MillisecondClock();
    for (TImageObj* image : AnimatedImages) {
        TGIFImage* gif = image->Gif();
        if (gif == nullptr || !image->Shown) continue;
        // A true result from AnimationStep redraws just that image's painted rectangle: PaintX,
        // PaintY, ObjWidth by ObjHeight.
        if (gif->AnimationStep(now)) {
            host_.Redraw(platform::Rect{image->PaintX, image->PaintY, image->ObjWidth, image->ObjHeight});
        }
    }
    // The interval is reset after every tick, whether or not any frame changed.
    AnimationTimer().SetInterval(kAnimationInterval);
}

void TSectionList::ShowControls() {
    if (Printing || ControlList.empty()) return;
    // The host's focused control comes first; failing that, the first control of the list whose
    // HasFocus is true.
    TFormControlObj* focused = host_.FocusedControl();
    for (TFormControlObj* control : ControlList) {
        if (focused == nullptr && control->HasFocus()) focused = control;
    }
    for (TFormControlObj* control : ControlList) {
        // Controls placed by the last paint stay where they are; only the unplaced ones are parked
        // or hidden.
        if (control->Placed) continue;
        // Hiding the focused control would lose the focus, and the keyboard
        // must reach the others: they go off the panel instead.
        if (focused != nullptr) {
            control->Place(kOffPanelX, 0);
        } else {
            control->Hide();
        }
    }
}

void TSectionList::ControlEntered(TFormControlObj& control) {
    if (Printing) return;
    host_.ControlEntered(control);
    for (TFormControlObj* other : ControlList) {
        // Once a control is entered, every unplaced control is parked at kOffPanelX instead of
        // being hidden, the same choice ShowControls makes when there is a focus.
        if (!other->Placed) other->Place(kOffPanelX, 0);
    }
}

int TSectionList::SelectionLength() {
    // An empty or reversed range gives 0 without walking the cells.
    if (SelStart >= SelEnd) return 0;
    SelTextCount counter;
    TCell::CopySelection(counter);
    // The counting sink only tallies what the walk feeds it; Finish gives the total, narrowed to
    // int.
    return static_cast<int>(counter.Finish());
}

void TSectionList::CopySelection() {
    // With no selection the clipboard is left untouched.
    if (SelStart >= SelEnd) return;
    ClipBuffer buffer(host_.Clipboard());
    TCell::CopySelection(buffer);
    // Finish must follow the walk, so the buffer has all the selection's text before it is done.
    buffer.Finish();
}

}  // namespace quillery

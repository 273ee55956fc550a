#pragma once
// What the frame viewer's core asks of its toolkit: a viewer for each frame
// that shows a page (placed and shown where the core says), and timers for
// META refresh.  The FLTK frame viewer widget answers with viewer widgets
// in its own group; tests answer with plain viewers on the test measurer.
#include <memory>

#include "controls/html_viewer.h"
#include "platform/core/canvas_rect.h"
#include "platform/core/timer.h"

namespace quillery {

// One frame's viewer as its toolkit holds it.
class FrameViewerSlot {
public:
    FrameViewerSlot() = default;
    FrameViewerSlot(const FrameViewerSlot&) = delete;
    FrameViewerSlot& operator=(const FrameViewerSlot&) = delete;
    virtual ~FrameViewerSlot() = default;

    virtual THTMLViewer& Viewer() = 0;
    // Where the viewer goes, in the frame viewer's coordinates, and whether
    // it shows there.
    virtual void Place(const platform::Rect& bounds, bool visible) = 0;
    // Gives the viewer the keyboard focus; false when it cannot take it.
    virtual bool Focus() { return false; }
};

class FrameToolkit {
public:
    FrameToolkit() = default;
    FrameToolkit(const FrameToolkit&) = delete;
    FrameToolkit& operator=(const FrameToolkit&) = delete;
    virtual ~FrameToolkit() = default;

    virtual std::unique_ptr<FrameViewerSlot> MakeViewer() = 0;
    // A new, disabled timer.
    virtual std::unique_ptr<platform::Timer> MakeTimer() { return std::make_unique<platform::Timer>(); }
    // The panels moved, or a border is being dragged: paint again.
    virtual void PanelsChanged() {}
};

}  // namespace quillery

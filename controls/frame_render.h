#pragma once
// A frame viewer without a window: its viewers are plain THTMLViewers that
// measure with the given measurer, and PaintFrames paints the whole frame
// viewer (each frame's viewer at its place, the bevels between them) as a
// window of the frame viewer's size would show it.  `leafview --render`
// and `--dump-text` of frame-set documents are its clients.
#include <memory>

#include "controls/frame_viewer.h"
#include "platform/core/canvas_offscreen.h"

namespace quillery {

class HeadlessFrameToolkit : public FrameToolkit {
public:
    explicit HeadlessFrameToolkit(platform::TextMeasurer& measurer) : measurer_(measurer) {}
    std::unique_ptr<FrameViewerSlot> MakeViewer() override;

private:
    platform::TextMeasurer& measurer_;
};

// Paints the frame viewer's current set onto `canvas`, whose (0, 0) is the
// frame viewer's top-left corner.  Each viewer is painted into a picture of
// its own size, drawing text as `text` says, and copied into place.
void PaintFrames(TFrameViewer& viewer, platform::OffscreenCanvas& canvas, platform::TextRendering text);

}  // namespace quillery

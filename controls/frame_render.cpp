/*
 * Gives a frame viewer windowless viewers and paints its current set offscreen.
 * HeadlessFrameToolkit gives each frame a HeadlessSlot, whose THTMLViewer is only resized when the
 * core places it. PaintFrames fills the background, draws the sunken bevels the set collects, and
 * then paints each frame's viewer into a canvas of its own and copies it into place.
 */
#include "controls/frame_render.h"

namespace quillery {
namespace {

constexpr platform::Color kBevelLight = 0xFFFFFF;
constexpr platform::Color kBevelDark = 0x808080;

// A viewer with nobody listening, where the core places it.
class HeadlessSlot : public FrameViewerSlot {
public:
    explicit HeadlessSlot(platform::TextMeasurer& measurer) : viewer_(host_, measurer) {}
    THTMLViewer& Viewer() override { return viewer_; }
    void Place(const platform::Rect& bounds, bool) override {
        // An empty place leaves the viewer at its last size; the second argument is not used.
        if (!bounds.Empty()) viewer_.SetSize(bounds.width, bounds.height);
    }

private:
    DocumentHost host_;
    THTMLViewer viewer_;
};

}  // namespace

std::unique_ptr<FrameViewerSlot> HeadlessFrameToolkit::MakeViewer() { return std::make_unique<HeadlessSlot>(measurer_); }

void PaintFrames(TFrameViewer& viewer, platform::OffscreenCanvas& canvas, platform::TextRendering text) {
    TFrameSet& set = viewer.CurrentSet();
    canvas.FillRect({0, 0, viewer.Width(), viewer.Height()}, viewer.DefBackground());
    std::vector<std::pair<platform::Rect, int>> bevels;
    set.CollectBevels(bevels);
    for (const auto& [rect, width] : bevels)
        canvas.Frame3D(rect, platform::FrameStyle::Sunken, kBevelLight, kBevelDark, width);
    for (const TFrame* frame : set.Frames()) {
        THTMLViewer* frameViewer = frame->Viewer();
        if (frameViewer == nullptr) continue;
        platform::Rect place = frame->ClientRect();
        const platform::Rect origin = frame->ViewerBounds();
        place.x += origin.x;
        place.y += origin.y;
        // ClientRect is in the frame's coordinates, so the frame's viewer origin is added before
        // the empty check and the copy.
        if (place.Empty()) continue;
        platform::OffscreenCanvas own(place.width, place.height, frameViewer->Core().Document().Background, text);
        own.PushClip({0, 0, place.width, place.height});
        frameViewer->Paint(own, {0, 0, place.width, place.height});
        own.PopClip();
        canvas.DrawImage(own.Image(), place);
    }
}

}  // namespace quillery

// Reads arbitrary bytes as a frame-set document and uses it the way the
// window does: every frame's document is the same bytes again (so the set
// refers to itself as deeply as the bounds let it), the viewer is resized,
// the mouse moves over and drags the borders, history goes back and
// forward, and the active viewer's text is selected and copied.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "controls/frame_viewer.h"
#include "platform/core/canvas_test_canvas.h"

namespace {

using namespace quillery;

class FuzzSlot : public FrameViewerSlot {
public:
    explicit FuzzSlot(platform::TextMeasurer& measurer) : viewer_(host_, measurer) {}
    THTMLViewer& Viewer() override { return viewer_; }
    void Place(const platform::Rect& bounds, bool) override {
        if (!bounds.Empty()) viewer_.SetSize(bounds.width, bounds.height);
    }
    bool Focus() override {
        viewer_.FocusEntered();
        return true;
    }

private:
    DocumentHost host_;
    THTMLViewer viewer_;
};

class FuzzToolkit : public FrameToolkit {
public:
    std::unique_ptr<FrameViewerSlot> MakeViewer() override { return std::make_unique<FuzzSlot>(canvas_.Measurer()); }

private:
    platform::TestCanvas canvas_;
};

// Reads into a set that is only counted.
class CountingSet : public FrameSetTarget {
public:
    void TakeFrameSetAttributes(const TAttributeList&) override {}
    FrameSetTarget& AddSubFrameSet() override { return *this; }
    void AddFrame(const TAttributeList&, const std::string&, const std::string&) override {}
    void FinishFrameSet(const ReadResult&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CountingSet counted;
    FrameSetSource source;
    source.kind = FrameSourceKind::Buffer;
    source.buffer = bytes;
    ReadFrameSet(counted, source, {});

    FuzzToolkit toolkit;
    TFrameViewer viewer(toolkit);
    viewer.SetHistoryMaxCount(5);
    viewer.OnBufferRequest = [bytes](const std::string&) { return bytes.empty() ? std::string_view(" ") : bytes; };
    try {
        viewer.LoadDocument("top.html");
        viewer.SetSize(640, 480);
        for (int x = 0; x < 640; x += 7) viewer.MouseMove(x, 240);
        for (int y = 0; y < 480; y += 7) viewer.MouseMove(320, y);
        viewer.MouseDown(200, 240);
        viewer.MouseMove(400, 240);
        viewer.MouseUp(400, 240);
        viewer.SetSize(90, 700);
        const auto& frames = viewer.CurrentSet().Frames();
        if (!frames.empty()) frames.back()->ShowFrameURL("other.html", "#x", true);
        viewer.HistoryBack();
        viewer.HistoryForward();
        viewer.LoadDocument("second.html");
        viewer.HistoryBack();
        if (!viewer.CurrentSet().Frames().empty() && viewer.CurrentSet().Frames().front()->Slot() != nullptr)
            viewer.CurrentSet().Frames().front()->Slot()->Focus();
        viewer.SelectAllText();
        viewer.CopySelection();
    } catch (const std::exception&) {
        // Errors a reader would see in a box.
    }
    return 0;
}

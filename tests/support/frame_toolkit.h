#pragma once
// A frame viewer's toolkit for tests: each viewer is a plain THTMLViewer on
// the test measurer with a recording host, sized where it is placed;
// timers are the plain kind, fired by the test.
#include <memory>
#include <vector>

#include "controls/frame_toolkit.h"
#include "platform/core/canvas_test_canvas.h"
#include "support/recording_host.h"

namespace quillery::testing {

class TestViewerSlot : public FrameViewerSlot {
public:
    explicit TestViewerSlot(platform::TextMeasurer& measurer) : viewer(host, measurer) {}
    THTMLViewer& Viewer() override { return viewer; }
    void Place(const platform::Rect& where, bool shown) override {
        bounds = where;
        visible = shown;
        if (!where.Empty()) viewer.SetSize(where.width, where.height);
    }
    bool Focus() override {
        viewer.FocusEntered();
        return true;
    }

    RecordingHost host;
    THTMLViewer viewer;
    platform::Rect bounds;
    bool visible = false;
};

class TestFrameToolkit : public FrameToolkit {
public:
    std::unique_ptr<FrameViewerSlot> MakeViewer() override {
        ++viewersMade;
        return std::make_unique<TestViewerSlot>(canvas.Measurer());
    }
    std::unique_ptr<platform::Timer> MakeTimer() override {
        auto timer = std::make_unique<platform::Timer>();
        timers.push_back(timer.get());
        return timer;
    }
    void PanelsChanged() override { ++changes; }

    platform::TestCanvas canvas;
    int viewersMade = 0;
    int changes = 0;
    std::vector<platform::Timer*> timers;  // valid while their frames live
};

}  // namespace quillery::testing

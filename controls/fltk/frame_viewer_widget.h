#pragma once
// The frame viewer on FLTK: a thin group round TFrameViewer (controls/
// frame_viewer.h), which holds all of its logic.  It is the viewer's
// toolkit: each frame's viewer is an HtmlViewerWidget in this group, placed
// and shown where the core says.  The group paints the bevels between the
// frames and the line of a border being dragged, and hands the mouse over
// the borders to the core (the split pointer, the drag).  In every frame,
// Alt+Left and Alt+Right go back and forward through the frame viewer's
// history and Ctrl+C copies through it (a selection too long for the
// clipboard says so in an error box).
#include <FL/Fl_Group.H>

#include <memory>

#include "controls/frame_viewer.h"

namespace quillery {

class FrameViewerWidget : public Fl_Group, private FrameToolkit {
public:
    FrameViewerWidget(int x, int y, int width, int height);
    ~FrameViewerWidget() override;

    TFrameViewer& Viewer() { return *viewer_; }
    // Runs a command of the frame viewer; an error says why in an error box.
    void RunGuarded(const std::function<void()>& action);
    // Asked first about each command key a frame's viewer gets (Ctrl+P,
    // say); true when the program took it.
    std::function<bool(int key)> OnCommandKey;

    void resize(int x, int y, int width, int height) override;
    int handle(int event) override;

protected:
    void draw() override;

private:
    class Slot;

    std::unique_ptr<FrameViewerSlot> MakeViewer() override;
    std::unique_ptr<platform::Timer> MakeTimer() override;
    void PanelsChanged() override;
    bool FrameKey(int key);
    void ShowBorderCursor();

    std::unique_ptr<TFrameViewer> viewer_;
};

}  // namespace quillery

#pragma once
// The frame viewer on FLTK: a thin group round TFrameViewer (controls/
// frame_viewer.h), which holds all of its logic.  It is the viewer's
// toolkit: each frame's viewer is an HtmlViewerWidget in this group, placed
// and shown where the core says.  The group paints the bevels between the
// frames and the line of a border being dragged, and hands the mouse over
// the borders to the core (the split pointer, the drag).  Every frame's
// viewer looks its keys up in the key table (controls/key_table.h) under
// the frame viewer's KeyPermissions; history steps, select all and copy go
// through the frame viewer (a selection too long for the clipboard says so
// in an error box).
#include <FL/Fl_Group.H>

#include <memory>

#include "controls/frame_viewer.h"
#include "controls/key_table.h"

namespace quillery {

class FrameViewerWidget : public Fl_Group, private FrameToolkit {
public:
    FrameViewerWidget(int x, int y, int width, int height);
    ~FrameViewerWidget() override;

    TFrameViewer& Viewer() { return *viewer_; }
    // Runs a command of the frame viewer; an error says why in an error box.
    void RunGuarded(const std::function<void()>& action);
    // What the keys of every frame may do (a book's permissions).
    void SetKeyPermissions(const KeyPermissions& allowed) { keyPermissions_ = allowed; }
    const KeyPermissions& AllowedKeys() const { return keyPermissions_; }
    // Asked first to run each key command a frame's viewer gets (Open,
    // Print, say); true when the program ran it.
    std::function<bool(KeyCommand command)> OnKeyCommand;

    void resize(int x, int y, int width, int height) override;
    int handle(int event) override;

protected:
    void draw() override;

private:
    class Slot;

    std::unique_ptr<FrameViewerSlot> MakeViewer() override;
    std::unique_ptr<platform::Timer> MakeTimer() override;
    void PanelsChanged() override;
    bool FrameKey(KeyCommand command);
    void ShowBorderCursor();

    std::unique_ptr<TFrameViewer> viewer_;
    KeyPermissions keyPermissions_;
};

}  // namespace quillery

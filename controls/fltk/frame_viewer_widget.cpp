/*
 * Hosts the frame viewer core in an FLTK group and acts as its toolkit. The core asks MakeViewer
 * for one Slot per frame; each Slot is an HtmlViewerWidget child of this group that the core sizes
 * and shows through Place. Mouse events that no child takes reach the core in group coordinates,
 * and after each one the window's pointer is set from BorderCursor. Key commands from any frame's
 * widget come back through FrameKey, and commands that may throw run through RunGuarded, which
 * reports the error in a message box and redraws. draw paints the background and bevels only on a
 * full redraw, but paints the dragged border line on every draw.
 */
#include "controls/fltk/frame_viewer_widget.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <exception>

#include "controls/fltk/html_viewer_widget.h"
#include "platform/fltk/message_box.h"
#include "platform/fltk/shell_open.h"
#include "platform/fltk/timer_fltk.h"

namespace quillery {
namespace {

Fl_Color ToFl(platform::Color color) {
    // Splits a 0xRRGGBB colour into bytes: 0x336699 gives red 0x33, green 0x66 and blue 0x99.
    return fl_rgb_color(static_cast<uchar>((color >> 16) & 0xFF), static_cast<uchar>((color >> 8) & 0xFF),
                        static_cast<uchar>(color & 0xFF));
}

// A lowered bevel `width` pixels wide: dark above and left, light below
// and right.
void DrawLoweredBevel(int x, int y, int width, int height, int bevel) {
    // Each pass draws one ring inset by i, the outermost in the darkest shade and white. The loop
    // stops early once the ring collapses, so a 10 x 4 rectangle with bevel 3 gets only two rings
    // (at i = 2, bottom y+1 lies above top y+2).
    for (int i = 0; i < bevel; ++i) {
        const int left = x + i;
        const int top = y + i;
        const int right = x + width - 1 - i;
        const int bottom = y + height - 1 - i;
        if (right <= left || bottom <= top) return;
        fl_color(i == 0 ? FL_DARK3 : FL_DARK2);
        fl_xyline(left, top, right);
        fl_yxline(left, top, bottom);
        fl_color(i == 0 ? FL_WHITE : FL_LIGHT2);
        fl_xyline(left, bottom, right);
        fl_yxline(right, top, bottom);
    }
}

}  // namespace

// One frame's viewer: a viewer widget in the frame viewer's group.
class FrameViewerWidget::Slot : public FrameViewerSlot {
public:
    explicit Slot(FrameViewerWidget& owner) : owner_(owner) {
        // With no current group, the new widget is not added to whatever group happens to be open;
        // the previous group is then restored and the widget is added to the owner explicitly. It
        // stays hidden until the core places it.
        Fl_Group* current = Fl_Group::current();
        Fl_Group::current(nullptr);
        widget_ = std::make_unique<HtmlViewerWidget>(owner.x(), owner.y(), 10, 10);
        Fl_Group::current(current);
        widget_->hide();
        owner.add(widget_.get());
        // A frame's keys use the owner's permissions and go through the owner's FrameKey, so every
        // frame shares one key policy.
        widget_->AllowedKeys = [&owner] { return owner.AllowedKeys(); };
        widget_->OnKeyCommand = [&owner](KeyCommand command) { return owner.FrameKey(command); };
    }
    THTMLViewer& Viewer() override { return widget_->Viewer(); }
    void Place(const platform::Rect& bounds, bool visible) override {
        // Empty bounds keep the last geometry and hide the widget.
        if (!bounds.Empty()) widget_->resize(owner_.x() + bounds.x, owner_.y() + bounds.y, bounds.width, bounds.height);
        if (visible && !bounds.Empty()) widget_->show();
        else widget_->hide();
    }
    bool Focus() override { return widget_->take_focus() != 0; }

private:
    FrameViewerWidget& owner_;
    std::unique_ptr<HtmlViewerWidget> widget_;
};

FrameViewerWidget::FrameViewerWidget(int x, int y, int width, int height) : Fl_Group(x, y, width, height) {
    // Closes the group so later widgets are not added to it, and turns off FLTK's own resizing of
    // the children, which the core places instead.
    end();
    resizable(nullptr);
    viewer_ = std::make_unique<TFrameViewer>(static_cast<FrameToolkit&>(*this));
    viewer_->SetSize(width, height);
}

// The frame viewer (its sets, their viewer widgets) goes before the group.
FrameViewerWidget::~FrameViewerWidget() { viewer_.reset(); }

std::unique_ptr<FrameViewerSlot> FrameViewerWidget::MakeViewer() { return std::make_unique<Slot>(*this); }

std::unique_ptr<platform::Timer> FrameViewerWidget::MakeTimer() { return platform::MakeFltkTimer(); }

// A viewer that had the keyboard focus and was taken away leaves it with
// nobody: the viewer now active (or the first one shown) takes it.
void FrameViewerWidget::PanelsChanged() {
    redraw();
    // There is nothing to do when some widget already holds the focus or the window is not shown.
    if (Fl::focus() != nullptr || window() == nullptr || !window()->shown()) return;
    if (viewer_->SetFocus()) return;
    for (const TFrame* frame : viewer_->CurrentSet().Frames())
        if (frame->Slot() != nullptr && frame->Slot()->Focus()) return;
}

void FrameViewerWidget::resize(int newX, int newY, int width, int height) {
    // Fl_Widget::resize sets only the group's own geometry and leaves the children where they are,
    // for the core to place again.
    Fl_Widget::resize(newX, newY, width, height);
    viewer_->SetSize(width, height);
}

void FrameViewerWidget::RunGuarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        platform::ShowMessageBox(error.what(), "Error", platform::MessageIcon::Error);
    }
    // Redraws whether the action ran or threw.
    redraw();
}

bool FrameViewerWidget::FrameKey(KeyCommand command) {
    if (OnKeyCommand && OnKeyCommand(command)) return true;
    bool ran = false;
    try {
        ran = RunFrameKey(command, *viewer_);
    } catch (const std::exception& error) {
        platform::ShowMessageBox(error.what(), "Error", platform::MessageIcon::Error);
        // A key whose command threw still counts as handled, so it is not passed on.
        ran = true;
    }
    if (ran) redraw();
    return ran;
}

void FrameViewerWidget::ShowBorderCursor() {
    Fl_Window* shell = window();
    if (shell == nullptr) return;
    switch (viewer_->BorderCursor()) {
    case FrameCursor::RowSplit: shell->cursor(FL_CURSOR_NS); break;
    case FrameCursor::ColumnSplit: shell->cursor(FL_CURSOR_WE); break;
    default: shell->cursor(FL_CURSOR_DEFAULT); break;
    }
}

// What no frame's viewer takes (the borders and bevels between them) goes
// to the core, in the group's coordinates.
int FrameViewerWidget::handle(int event) {
    // While the widget is taken down (its frame viewer first), FLTK moves
    // the pointer and the focus off each part it frees and tells the group.
    if (!viewer_) return 0;
    const int px = Fl::event_x() - x();
    const int py = Fl::event_y() - y();
    switch (event) {
    case FL_PUSH:
        // Children get the press first, and only a left press they refuse goes to the core. Drags
        // and releases are not offered to the children at all.
        if (Fl_Group::handle(event) != 0) return 1;
        if (Fl::event_button() != FL_LEFT_MOUSE) return 0;
        RunGuarded([&] { viewer_->MouseDown(px, py); });
        ShowBorderCursor();
        return 1;
    case FL_DRAG:
        viewer_->MouseMove(px, py);
        ShowBorderCursor();
        return 1;
    case FL_RELEASE:
        RunGuarded([&] { viewer_->MouseUp(px, py); });
        ShowBorderCursor();
        return 1;
    case FL_ENTER:
    case FL_MOVE:
        if (Fl_Group::handle(event) != 0) return 1;
        viewer_->MouseMove(px, py);
        ShowBorderCursor();
        return 1;
    default: return Fl_Group::handle(event);
    }
}

void FrameViewerWidget::draw() {
    if ((damage() & ~FL_DAMAGE_CHILD) != 0) {
        fl_rectf(x(), y(), w(), h(), ToFl(viewer_->DefBackground()));
        std::vector<std::pair<platform::Rect, int>> bevels;
        viewer_->CurrentSet().CollectBevels(bevels);
        for (const auto& [rect, width] : bevels) DrawLoweredBevel(x() + rect.x, y() + rect.y, rect.width, rect.height, width);
        draw_children();
    } else {
        // Only children were damaged: each one redraws itself over what is already painted.
        for (int i = 0; i < children(); ++i) update_child(*child(i));
    }
    const platform::Rect line = viewer_->CurrentSet().DragLineShown();
    if (!line.Empty()) {
        fl_color(FL_FOREGROUND_COLOR);
        fl_line_style(FL_DOT, 1);
        // The line is as thick as its short side and runs along its long side, so a 3 x 200
        // rectangle gives three dotted vertical lines.
        for (int i = 0; i < (line.width < line.height ? line.width : line.height); ++i) {
            if (line.width < line.height) fl_yxline(x() + line.x + i, y() + line.y, y() + line.Bottom() - 1);
            else fl_xyline(x() + line.x, y() + line.y + i, x() + line.Right() - 1);
        }
        // Restores the solid line style for later drawing.
        fl_line_style(0);
    }
}

}  // namespace quillery

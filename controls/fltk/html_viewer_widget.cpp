#include "controls/fltk/html_viewer_widget.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cstdlib>
#include <exception>

#include "platform/fltk/printer_fltk.h"
#include "platform/fltk/shell_open.h"

// Last: Xlib's macros (None, Bitmap, ...) would clash with names above.
#include <FL/x.H>

namespace quillery {
namespace {

// How often a drag outside the panel scrolls it.
constexpr double kAutoScrollSeconds = 0.1;
constexpr int kWheelLines = 3;

Fl_Color ToFl(platform::Color color) {
    return fl_rgb_color(static_cast<uchar>((color >> 16) & 0xFF), static_cast<uchar>((color >> 8) & 0xFF),
                        static_cast<uchar>(color & 0xFF));
}

}  // namespace

// ---- The paint panel.

// The panel keeps the picture of what it shows in a buffer of its own size.
// A change of the page repaints the whole buffer; a damaged band (an
// animation step) repaints that band; a scroll moves the buffer's contents
// and repaints only the strip uncovered.  What changed is copied to the
// screen in one transfer.
class HtmlViewerWidget::PaintPanel : public Fl_Group {
public:
    PaintPanel(HtmlViewerWidget& owner, int x, int y, int width, int height);
    ~PaintPanel() override;
    int handle(int event) override;
    // The page changed: the next draw paints the whole buffer.
    void Invalidate() { stale_ = true; }

protected:
    void draw() override;

private:
    void PrepareBuffer();
    void PaintInto(const platform::Rect& band);
    void ScrollBuffer(int distance);
    void ShowCursor();
    static MouseButton Button();
    static void AutoScroll(void* data);

    HtmlViewerWidget& owner_;
    Fl_Offscreen buffer_ = 0;
    int bufferWidth_ = 0;
    int bufferHeight_ = 0;
    bool stale_ = true;
    int paintedPosition_ = 0;  // the vertical position the buffer shows
};

HtmlViewerWidget::PaintPanel::PaintPanel(HtmlViewerWidget& owner, int x, int y, int width, int height)
    : Fl_Group(x, y, width, height), owner_(owner) {
    end();
    box(FL_NO_BOX);
    clip_children(1);
}

HtmlViewerWidget::PaintPanel::~PaintPanel() {
    Fl::remove_timeout(AutoScroll, this);
    if (buffer_ != 0) fl_delete_offscreen(buffer_);
}

void HtmlViewerWidget::PaintPanel::draw() {
    // Only a form widget changed (a list's line, an edit box's caret): it
    // draws itself over the picture, which stays as it is.
    if ((damage() & ~FL_DAMAGE_CHILD) == 0 && buffer_ != 0) {
        draw_children();
        return;
    }
    PrepareBuffer();
    const int position = owner_.Viewer().VScrollPos();
    const platform::Rect whole{0, 0, w(), h()};
    int bandX = 0;
    int bandY = 0;
    int bandWidth = 0;
    int bandHeight = 0;
    fl_clip_box(x(), y(), w(), h(), bandX, bandY, bandWidth, bandHeight);
    platform::Rect band{bandX - x(), bandY - y(), bandWidth, bandHeight};
    const int distance = position - paintedPosition_;
    // Form controls are placed by the paint that covers them: a page with
    // controls paints whole when it scrolls.
    const bool hasControls = !owner_.Viewer().Core().Document().ControlList.empty();
    if (stale_ || std::abs(distance) >= h() || (distance != 0 && hasControls)) {
        PaintInto(whole);
    } else if (distance != 0) {
        ScrollBuffer(distance);
    } else if (!band.Empty()) {
        PaintInto(band);
    }
    stale_ = false;
    paintedPosition_ = position;
    if (!band.Empty()) fl_copy_offscreen(bandX, bandY, bandWidth, bandHeight, buffer_, band.x, band.y);
    draw_children();
}

void HtmlViewerWidget::PaintPanel::PrepareBuffer() {
    if (buffer_ != 0 && bufferWidth_ == w() && bufferHeight_ == h()) return;
    if (buffer_ != 0) fl_delete_offscreen(buffer_);
    buffer_ = fl_create_offscreen(w(), h());
    bufferWidth_ = w();
    bufferHeight_ = h();
    stale_ = true;
}

void HtmlViewerWidget::PaintPanel::PaintInto(const platform::Rect& band) {
    fl_begin_offscreen(buffer_);
    {
        platform::FltkCanvas canvas(owner_.measurer_);
        canvas.PushClip(band);
        owner_.Viewer().Paint(canvas, band);
    }
    fl_end_offscreen();
}

// The rows still shown move by `distance` (positive: the page went up);
// only the strip they uncover is painted.
void HtmlViewerWidget::PaintPanel::ScrollBuffer(int distance) {
    const int kept = h() - std::abs(distance);
    fl_begin_offscreen(buffer_);
    if (distance > 0) fl_copy_offscreen(0, 0, w(), kept, buffer_, 0, distance);
    else fl_copy_offscreen(0, -distance, w(), kept, buffer_, 0, 0);
    fl_end_offscreen();
    PaintInto(distance > 0 ? platform::Rect{0, kept, w(), distance} : platform::Rect{0, 0, w(), -distance});
}

MouseButton HtmlViewerWidget::PaintPanel::Button() {
    switch (Fl::event_button()) {
    case FL_RIGHT_MOUSE: return MouseButton::Right;
    case FL_MIDDLE_MOUSE: return MouseButton::Middle;
    default: return MouseButton::Left;
    }
}

// The mouse goes to the viewer in panel coordinates; the pointer takes the
// shape the viewer asks for.  A second press of a double-click selects a
// word in place of a new press.
int HtmlViewerWidget::PaintPanel::handle(int event) {
    if (Fl_Group::handle(event) != 0 && event != FL_MOVE && event != FL_DRAG) return 1;
    // While the widget is taken down, FLTK moves the pointer and the focus
    // off each part it destroys and tells the panel; the viewer is gone by then.
    if (!owner_.viewer_) return 0;
    THTMLViewer& viewer = owner_.Viewer();
    const int px = Fl::event_x() - x();
    const int py = Fl::event_y() - y();
    switch (event) {
    case FL_PUSH:
        owner_.take_focus();
        if (Button() == MouseButton::Left && Fl::event_clicks() > 0) viewer.SelectWordAt(px, py);
        else viewer.MouseDown(Button(), px, py);
        return 1;
    case FL_DRAG:
        viewer.MouseMove(px, py, (Fl::event_state() & FL_BUTTON1) != 0);
        ShowCursor();
        if (viewer.AutoScrolling() && !Fl::has_timeout(AutoScroll, this)) Fl::add_timeout(kAutoScrollSeconds, AutoScroll, this);
        return 1;
    case FL_RELEASE:
        Fl::remove_timeout(AutoScroll, this);
        owner_.RunGuarded([&viewer, px, py] { viewer.MouseUp(Button(), px, py); });
        return 1;
    case FL_ENTER:
    case FL_MOVE:
        viewer.MouseMove(px, py, false);
        ShowCursor();
        return 1;
    case FL_LEAVE:
        window()->cursor(FL_CURSOR_DEFAULT);
        return 1;
    default:
        return 0;
    }
}

void HtmlViewerWidget::PaintPanel::ShowCursor() {
    switch (owner_.Viewer().Cursor()) {
    case ViewerCursor::Hand: window()->cursor(FL_CURSOR_HAND); break;
    case ViewerCursor::IBeam: window()->cursor(FL_CURSOR_INSERT); break;
    default: window()->cursor(FL_CURSOR_DEFAULT); break;
    }
}

// One step of the scroll while a drag is outside the panel, with the
// pointer where it is now; the steps stop when the viewer says so.
void HtmlViewerWidget::PaintPanel::AutoScroll(void* data) {
    auto& panel = *static_cast<PaintPanel*>(data);
    Fl_Window* shell = panel.window();
    if (shell == nullptr) return;
    int screenX = 0;
    int screenY = 0;
    Fl::get_mouse(screenX, screenY);
    const int px = screenX - shell->x_root() - panel.x();
    const int py = screenY - shell->y_root() - panel.y();
    if (panel.owner_.Viewer().AutoScrollStep(px, py)) Fl::repeat_timeout(kAutoScrollSeconds, AutoScroll, data);
}

// ---- The control.

HtmlViewerWidget::HtmlViewerWidget(int x, int y, int width, int height) : Fl_Group(x, y, width, height) {
    panel_ = std::make_unique<PaintPanel>(*this, x + 1, y + 1, std::max(1, width - 2), std::max(1, height - 2));
    begin();
    vertical_ = MakeScrollBar(FL_VERTICAL, kVerticalLineStep, [](Fl_Widget*, void* data) {
        auto& self = *static_cast<HtmlViewerWidget*>(data);
        self.viewer_->SetVScrollPos(self.vertical_->value());
    });
    horizontal_ = MakeScrollBar(FL_HORIZONTAL, kHorizontalLineStep, [](Fl_Widget*, void* data) {
        auto& self = *static_cast<HtmlViewerWidget*>(data);
        self.viewer_->SetHScrollPos(self.horizontal_->value());
    });
    end();
    add(panel_.get());
    resizable(nullptr);
    host_ = std::make_unique<FltkDocumentHost>(*panel_, *panel_);
    viewer_ = std::make_unique<THTMLViewer>(*host_, measurer_);
    viewer_->SetScrollBarWidth(Fl::scrollbar_size());
    viewer_->OnChanged = [this] { Sync(); };
    viewer_->OnBusyChanged = [this](bool busy) { ShowBusy(busy); };
    viewer_->ShellOpener = [](const std::vector<std::string>& arguments) {
        return platform::ShellOpenArguments(arguments);
    };
    viewer_->PostTask = [this](std::function<void()> task) {
        posted_.push_back(std::move(task));
        if (!Fl::has_timeout(RunPosted, this)) Fl::add_timeout(0.0, RunPosted, this);
    };
    viewer_->SetSize(width, height);
}

// The tasks posted so far, each once; a task may post more, which run at
// the next turn.
void HtmlViewerWidget::RunPosted(void* data) {
    auto& self = *static_cast<HtmlViewerWidget*>(data);
    std::vector<std::function<void()>> tasks;
    tasks.swap(self.posted_);
    for (const auto& task : tasks) self.RunGuarded(task);
}

// A hidden bar that never takes the focus from the viewer.
std::unique_ptr<Fl_Scrollbar> HtmlViewerWidget::MakeScrollBar(int type, int lineStep, Fl_Callback* moved) {
    auto bar = std::make_unique<Fl_Scrollbar>(x(), y(), Fl::scrollbar_size(), Fl::scrollbar_size());
    bar->type(static_cast<uchar>(type));
    bar->linesize(lineStep);
    bar->clear_visible_focus();
    bar->hide();
    bar->callback(moved, this);
    return bar;
}

// The viewer (and its document, whose form widgets live in the panel) goes
// before the widgets it reaches.
HtmlViewerWidget::~HtmlViewerWidget() {
    Fl::remove_timeout(RunPosted, this);
    viewer_.reset();
    host_.reset();
}

platform::Rect HtmlViewerWidget::PanelBounds() const {
    return platform::Rect{panel_->x(), panel_->y(), panel_->w(), panel_->h()};
}

void HtmlViewerWidget::resize(int newX, int newY, int width, int height) {
    Fl_Widget::resize(newX, newY, width, height);
    viewer_->SetSize(width, height);
    Sync();
}

// A change of the vertical position alone scrolls the panel's picture;
// anything else paints it anew.
void HtmlViewerWidget::Sync() {
    const ScrollBarLayout& bars = viewer_->Bars();
    const SyncedState state{viewer_->LayoutCount(), viewer_->DocumentHeight(), viewer_->HScrollPos(), bars.panel};
    const bool scrollOnly = state == synced_ && viewer_->VScrollPos() != syncedPosition_;
    synced_ = state;
    syncedPosition_ = viewer_->VScrollPos();
    // FLTK counts a range as its first value, its size and the page shown.
    vertical_->value(viewer_->VScrollPos(), bars.panel.height, 0, bars.verticalMax);
    if (scrollOnly) {
        panel_->redraw();
        return;
    }
    panel_->Invalidate();
    panel_->resize(x() + bars.panel.x, y() + bars.panel.y, bars.panel.width, bars.panel.height);
    vertical_->resize(x() + bars.verticalBar.x, y() + bars.verticalBar.y, bars.verticalBar.width,
                      bars.verticalBar.height);
    if (bars.vertical) vertical_->show();
    else vertical_->hide();
    horizontal_->resize(x() + bars.horizontalBar.x, y() + bars.horizontalBar.y, bars.horizontalBar.width,
                        bars.horizontalBar.height);
    horizontal_->value(viewer_->HScrollPos(), bars.panel.width, 0, bars.horizontalMax);
    if (bars.horizontal) horizontal_->show();
    else horizontal_->hide();
    redraw();
}

// Only a full redraw paints the corner between the bars; otherwise only the
// damaged children draw.
void HtmlViewerWidget::draw() {
    if ((damage() & ~FL_DAMAGE_CHILD) != 0) fl_rectf(x(), y(), w(), h(), ToFl(viewer_->Core().Document().Background));
    draw_children();
    const BorderStyle border = viewer_->Border();
    if (border == BorderStyle::NoFrame) return;
    const bool dark = border == BorderStyle::Single || Fl::focus() == this;
    fl_color(dark ? FL_FOREGROUND_COLOR : ToFl(viewer_->Core().Document().Background));
    fl_rect(x(), y(), w(), h());
}

KeyStroke EventKeyStroke() {
    KeyStroke stroke;
    const int key = Fl::event_key();
    switch (key) {
    case FL_Up: stroke.name = KeyName::Up; break;
    case FL_Down: stroke.name = KeyName::Down; break;
    case FL_Page_Up: stroke.name = KeyName::PageUp; break;
    case FL_Page_Down: stroke.name = KeyName::PageDown; break;
    case FL_Home: stroke.name = KeyName::Home; break;
    case FL_End: stroke.name = KeyName::End; break;
    case FL_Left: stroke.name = KeyName::Left; break;
    case FL_Right: stroke.name = KeyName::Right; break;
    default:
        if (key >= 'a' && key <= 'z') {
            stroke.name = KeyName::Letter;
            stroke.letter = static_cast<char>(key);
        }
        break;
    }
    stroke.ctrl = Fl::event_state(FL_CTRL) != 0;
    stroke.alt = Fl::event_state(FL_ALT) != 0;
    stroke.shift = Fl::event_state(FL_SHIFT) != 0;
    return stroke;
}

// The key table says what the key is; the owner may run it, else the widget
// runs what a viewer does by itself and prints.  The rest is not the
// widget's (the program's window may take it as a shortcut).
bool HtmlViewerWidget::CommandKey() {
    KeyPermissions allowed = AllowedKeys ? AllowedKeys() : KeyPermissions{};
    allowed.select = allowed.select && !viewer_->NoSelect();
    const KeyCommand command = LookUpKey(EventKeyStroke(), allowed);
    if (command == KeyCommand::NotMine) return false;
    if (OnKeyCommand && OnKeyCommand(command)) return true;
    if (command == KeyCommand::Print) return PrintPages(1, kAllPages), true;
    bool ran = false;
    RunGuarded([&] { ran = RunViewerKey(command, *viewer_); });
    return ran;
}

int HtmlViewerWidget::handle(int event) {
    // Taken down (the viewer goes first), the widget still hears of the
    // focus and the pointer leaving each part FLTK frees.
    if (!viewer_) return 0;
    switch (event) {
    case FL_FOCUS:
    case FL_UNFOCUS:
        if (event == FL_FOCUS) viewer_->FocusEntered();
        redraw();
        return 1;
    case FL_KEYBOARD:
    case FL_SHORTCUT:
        if (event == FL_KEYBOARD || Fl::focus() == nullptr || Fl::focus() == this || Fl::focus() == window())
            if (CommandKey()) return 1;
        // Tab from the viewer itself goes to the page's first form control
        // (Shift+Tab: its last).
        if (event == FL_KEYBOARD && Fl::focus() == this && Fl::event_key() == FL_Tab && panel_->take_focus()) return 1;
        return Fl_Group::handle(event);
    case FL_MOUSEWHEEL:
        if (Fl::event_dy() == 0) return Fl_Group::handle(event);
        viewer_->SetVScrollPos(viewer_->VScrollPos() + Fl::event_dy() * kWheelLines * kVerticalLineStep);
        return 1;
    default: {
        const int used = Fl_Group::handle(event);
        if (event == FL_PUSH && Fl::focus() != this && !contains(Fl::focus())) take_focus();
        return used;
    }
    }
}

// The hourglass while a page loads or is laid out again, shown at once.
void HtmlViewerWidget::ShowBusy(bool busy) {
    Fl_Window* shell = window();
    if (shell == nullptr || !shell->shown()) return;
    shell->cursor(busy ? FL_CURSOR_WAIT : FL_CURSOR_DEFAULT);
    if (busy) XFlush(fl_display);
}

int HtmlViewerWidget::PrintPages(int from, int to) {
    platform::FltkPrinter printer;
    return PrintOn(printer, from, to);
}

int HtmlViewerWidget::PrintPagesToFile(const std::string& postScriptFile, int from, int to) {
    platform::FltkPrinter printer(postScriptFile);
    return PrintOn(printer, from, to);
}

// A printer that cannot be opened says why; a cancelled dialog prints nothing.
int HtmlViewerWidget::PrintOn(platform::Printer& printer, int from, int to) {
    int last = 0;
    RunGuarded([&] {
        try {
            last = viewer_->PrintPages(printer, from, to);
        } catch (const platform::PrintCancelled&) {
            last = 0;
        }
    });
    return last;
}

// A page that cannot be shown says why in an error box; the page shown so
// far stays.
void HtmlViewerWidget::RunGuarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        host_->ShowError(error.what());
    }
}

}  // namespace quillery

/*
 * Keeps a file describing the window for a reader robot, when QUILLERY_READER_PROBE names one.
 * Every tenth of a second a timer computes a cheap signature: the window size, each page viewer's
 * file, scroll positions, layout count and panel, the positions of its form controls, and the tool
 * bar buttons' states. Only when the signature changes is the full tab-separated picture built and
 * written. That picture lists the window, each frame with its link points and one blank point, its
 * controls, and the usable tool buttons. The timer re-arms itself on each tick and is removed when
 * the probe is destroyed.
 */
#include "viewer/reader_probe.h"

// First: some of FLTK's widget headers bring in Xlib's macros.
#include "controls/fltk/html_viewer_widget.h"
#include "shared/viewer_config.h"
#include "viewer/tool_bar.h"

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Secret_Input.H>
#include <FL/Fl_Text_Editor.H>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include <vector>


// Last: Xlib's macros (None, Bitmap, ...) would clash with names above.
#include <FL/x.H>

namespace quillery {
namespace {

constexpr double kTickSeconds = 0.1;
// The hit test's grid: links are found at every fourth pixel.
constexpr int kGridStep = 4;

struct Control {
    const char* kind;
    Fl_Widget* widget;
};

// What kind of form control a widget of a page is; null for the parts of
// the viewer itself (its scroll bars) and anything else.
const char* ControlKind(Fl_Widget& widget) {
    // The order of the checks matters: Fl_Secret_Input is an Fl_Input, and the round and check
    // buttons are Fl_Buttons, so each more specific class is tested before the class it derives
    // from.
    if (dynamic_cast<Fl_Scrollbar*>(&widget) != nullptr) return nullptr;
    if (dynamic_cast<Fl_Secret_Input*>(&widget) != nullptr) return "password";
    if (dynamic_cast<Fl_Text_Editor*>(&widget) != nullptr) return "memo";
    if (dynamic_cast<Fl_Input*>(&widget) != nullptr) return "text";
    if (dynamic_cast<Fl_Round_Button*>(&widget) != nullptr) return "radio";
    if (dynamic_cast<Fl_Check_Button*>(&widget) != nullptr) return "check";
    if (dynamic_cast<Fl_Button*>(&widget) != nullptr) return "button";
    if (dynamic_cast<Fl_Choice*>(&widget) != nullptr) return "choice";
    if (dynamic_cast<Fl_Browser*>(&widget) != nullptr) return "list";
    return nullptr;
}

void CollectControls(Fl_Group& group, std::vector<Control>& controls) {
    for (int i = 0; i < group.children(); ++i) {
        Fl_Widget& child = *group.child(i);
        // A hidden widget is skipped along with everything inside it, and a widget recognised as a
        // control is not searched further.
        if (!child.visible()) continue;
        if (const char* kind = ControlKind(child)) controls.push_back(Control{kind, &child});
        else if (Fl_Group* inner = child.as_group()) CollectControls(*inner, controls);
    }
}

// The page viewers of the window, in the order of the widget tree; the
// tool bar (with the logo's viewer) is not a page.
void CollectViewers(Fl_Group& group, const Fl_Widget& skipped, std::vector<HtmlViewerWidget*>& viewers) {
    for (int i = 0; i < group.children(); ++i) {
        Fl_Widget* child = group.child(i);
        // The tool bar is skipped whole. A widget found to be a page viewer is not searched
        // further.
        if (child == &skipped || !child->visible()) continue;
        if (auto* viewer = dynamic_cast<HtmlViewerWidget*>(child)) viewers.push_back(viewer);
        else if (Fl_Group* inner = child->as_group()) CollectViewers(*inner, skipped, viewers);
    }
}

bool Inside(const Fl_Widget& widget, int x, int y) {
    // The test is half-open: the right and bottom edges lie outside.
    return x >= widget.x() && x < widget.x() + widget.w() && y >= widget.y() && y < widget.y() + widget.h();
}

std::string Clean(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

// A point on each link of the viewer's panel, in window coordinates: the
// middle one of the points the link covers on the first row it is hit.
void WriteLinks(std::ostream& out, std::size_t index, HtmlViewerWidget& viewer, const std::vector<Control>& controls) {
    const platform::Rect panel = viewer.PanelBounds();
    std::map<std::pair<std::string, std::string>, std::vector<std::pair<int, int>>> points;
    std::vector<std::pair<std::string, std::string>> order;
    bool blankFound = false;
    std::pair<int, int> blank;
    // Points are sampled in panel coordinates at 2, 6, 10 and so on, which LinkAt expects; the
    // window coordinates are kept for output.
    for (int y = kGridStep / 2; y < panel.height; y += kGridStep) {
        for (int x = kGridStep / 2; x < panel.width; x += kGridStep) {
            const int wx = panel.x + x;
            const int wy = panel.y + y;
            bool covered = false;
            // A point under a form control is skipped, because a click there would go to the
            // control and not the page.
            for (const Control& control : controls) covered = covered || Inside(*control.widget, wx, wy);
            if (covered) continue;
            std::string url;
            std::string target;
            if (!viewer.Viewer().LinkAt(x, y, url, target) || url.empty()) {
                if (!blankFound || (y > blank.second + kGridStep * 4)) blank = {wx, wy};
                blankFound = true;
                continue;
            }
            // Links are keyed by URL and target, and `order` remembers their first appearance.
            // Only points on the row of the first hit are kept. For example, hits at x 10, 14 and
            // 18 on that row give hits[1], the point at 14.
            auto& hits = points[{url, target}];
            if (hits.empty()) order.push_back({url, target});
            if (hits.empty() || hits.front().second == wy) hits.emplace_back(wx, wy);
        }
    }
    for (const auto& key : order) {
        const auto& hits = points[key];
        const auto& [x, y] = hits[hits.size() / 2];
        out << "link\t" << index << '\t' << x << '\t' << y << '\t' << Clean(key.first) << '\t' << Clean(key.second)
            << '\n';
    }
    // At most one blank point is written for each viewer, and only when some point had no link.
    if (blankFound) out << "blank\t" << index << '\t' << blank.first << '\t' << blank.second << '\n';
}

}  // namespace

ReaderProbe::ReaderProbe(Fl_Window& window, ToolBar& toolBar, std::string file)
    : window_(window), toolBar_(toolBar), file_(std::move(file)) {
    // Ticking starts at once; until the window is shown, Tick only re-arms itself.
    Fl::add_timeout(kTickSeconds, Tick, this);
}

ReaderProbe::~ReaderProbe() { Fl::remove_timeout(Tick, this); }

std::unique_ptr<ReaderProbe> ReaderProbe::FromEnvironment(Fl_Window& window, ToolBar& toolBar) {
    const char* file = std::getenv("QUILLERY_READER_PROBE");
    // An unset or empty variable means no probe at all.
    if (file == nullptr || *file == '\0') return nullptr;
    return std::make_unique<ReaderProbe>(window, toolBar, file);
}

void ReaderProbe::Tick(void* data) {
    auto& self = *static_cast<ReaderProbe*>(data);
    // The timer is re-armed first, so the early returns below still keep the probe ticking.
    Fl::repeat_timeout(kTickSeconds, Tick, data);
    if (!self.window_.shown()) return;
    std::string signature = self.Signature();
    // An unchanged signature means no write, so the file changes only after something visible
    // changes.
    if (signature == self.lastSignature_) return;
    self.lastSignature_ = std::move(signature);
    self.Write(self.Picture());
}

// Cheap to take: what would change the picture.
std::string ReaderProbe::Signature() const {
    std::ostringstream out;
    // The signature leaves out the costly link grid; the scroll positions, layout count and panel
    // that move links are in it instead.
    out << window_.w() << ' ' << window_.h() << '\n';
    std::vector<HtmlViewerWidget*> viewers;
    CollectViewers(window_, toolBar_, viewers);
    for (HtmlViewerWidget* viewer : viewers) {
        THTMLViewer& core = viewer->Viewer();
        const platform::Rect panel = viewer->PanelBounds();
        out << core.DocumentFile() << ' ' << core.VScrollPos() << ' ' << core.HScrollPos() << ' '
            << core.LayoutCount() << ' ' << panel.x << ' ' << panel.y << ' ' << panel.width << ' ' << panel.height
            << '\n';
        std::vector<Control> controls;
        CollectControls(*viewer, controls);
        for (const Control& control : controls)
            out << control.widget->x() << ' ' << control.widget->y() << ' ' << control.widget->w() << '\n';
    }
    // Each button adds its flags as digits, with the tool bar's own visibility repeated before
    // them.
    for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
        const auto& button = toolBar_.Button(i);
        out << toolBar_.visible() << button.visible() << button.active();
    }
    return out.str();
}

std::string ReaderProbe::Picture() const {
    std::ostringstream out;
    // fl_xid gives the native X window id, which the robot can use to address the window.
    out << "window\t" << fl_xid(&window_) << '\t' << window_.w() << '\t' << window_.h() << '\n';
    std::vector<HtmlViewerWidget*> viewers;
    CollectViewers(window_, toolBar_, viewers);
    for (std::size_t i = 0; i < viewers.size(); ++i) {
        HtmlViewerWidget& viewer = *viewers[i];
        const platform::Rect panel = viewer.PanelBounds();
        out << "frame\t" << i << '\t' << Clean(viewer.Viewer().DocumentFile()) << '\t' << viewer.Viewer().VScrollPos()
            << '\t' << panel.x << '\t' << panel.y << '\t' << panel.width << '\t' << panel.height << '\n';
        std::vector<Control> controls;
        CollectControls(viewer, controls);
        WriteLinks(out, i, viewer, controls);
        for (const Control& control : controls) {
            const Fl_Widget& widget = *control.widget;
            out << "control\t" << i << '\t' << control.kind << '\t' << widget.x() << '\t' << widget.y() << '\t'
                << widget.w() << '\t' << widget.h() << '\t' << Clean(widget.label() ? widget.label() : "") << '\n';
        }
    }
    // Only buttons that are both visible and active are listed, so every tool line is a button
    // that can be pressed.
    if (toolBar_.visible()) {
        for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
            const auto& button = toolBar_.Button(i);
            if (!button.visible() || !button.active()) continue;
            out << "tool\t" << kButtonNames[i] << '\t' << button.x() << '\t' << button.y() << '\t' << button.w()
                << '\t' << button.h() << '\n';
        }
    }
    return out.str();
}

// Whole or not at all: the robot may read at any moment.
void ReaderProbe::Write(const std::string& picture) {
    // The picture is written to file_ + ".new" and then renamed over file_. On POSIX, rename
    // replaces the target in one step, so a reader sees either the old file or the new one.
    const std::string temporary = file_ + ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        // The sequence number goes up on every attempt, so the robot can tell a new picture from
        // an old one.
        file << "seq\t" << ++sequence_ << '\n' << picture;
        // On a failed flush the temporary stays and file_ is untouched. The signature is already
        // recorded, so nothing is written again until the next change.
        if (!file.flush()) return;
    }
    std::rename(temporary.c_str(), file_.c_str());
}

}  // namespace quillery

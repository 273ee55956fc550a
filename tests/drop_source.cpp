// A drag source for tests that drop files on a window as a file manager
// does: a small window at the top left of the screen that, dragged from,
// offers its files as a URI list over the X drag-and-drop protocol.  The
// test presses the mouse on it, moves to the target and releases; the
// program ends a few seconds after the drop, once the target has fetched
// the files.
//   drop_source FILE...
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>

#include <string>

namespace {

constexpr double kAnswerSeconds = 3.0;

class Source : public Fl_Box {
public:
    Source(std::string uris) : Fl_Box(FL_UP_BOX, 0, 0, 80, 60, "drag me"), uris_(std::move(uris)) {}
    int handle(int event) override {
        if (event == FL_PUSH) return 1;
        if (event != FL_DRAG) return Fl_Box::handle(event);
        Fl::copy(uris_.c_str(), static_cast<int>(uris_.size()), 0);
        // The test waits for this title before it moves to the target.
        window()->label("dragging");
        Fl::flush();
        Fl::dnd();
        // The target asks for the files after the drop: stay to answer.
        Fl::add_timeout(kAnswerSeconds, [](void* data) { static_cast<Fl_Window*>(data)->hide(); }, window());
        return 1;
    }

private:
    std::string uris_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string uris;
    for (int i = 1; i < argc; ++i) uris += std::string("file://") + argv[i] + "\r\n";
    Fl_Window window(0, 0, 80, 60, "drop source");
    Source source(uris);
    window.end();
    window.show();
    return Fl::run();
}

/*
 * Runs a callback once, just before a chosen FLTK window is mapped. BeforeMapping stores the
 * window and callback in a single static slot. The linker-wrapped XMapWindow and XMapRaised check
 * each mapped X window against that slot before passing the call on.
 */
#include "viewer/window_mapping.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <utility>

// The linker routes the toolkit's calls of XMapWindow and XMapRaised here;
// the functions themselves are reached as __real_XMapWindow and
// __real_XMapRaised.
extern "C" int __real_XMapWindow(Display* display, Window window);
extern "C" int __real_XMapRaised(Display* display, Window window);
extern "C" int __wrap_XMapWindow(Display* display, Window window);
extern "C" int __wrap_XMapRaised(Display* display, Window window);

namespace quillery {

namespace {

struct PendingMark {
    Fl_Window* window = nullptr;
    std::function<void()> mark;
};

PendingMark& Pending() {
    static PendingMark pending;
    return pending;
}

void MarkIfPending(Window xid) {
    PendingMark& pending = Pending();
    // fl_find turns the X id back into its Fl_Window, so other windows' mappings leave the slot
    // untouched.
    if (pending.window == nullptr || fl_find(xid) != pending.window) return;
    // The slot is emptied before mark runs, so a mapping started from inside mark finds nothing
    // pending.
    const std::function<void()> mark = std::exchange(pending.mark, nullptr);
    pending.window = nullptr;
    if (mark) mark();
}

}  // namespace

void BeforeMapping(Fl_Window& window, std::function<void()> mark) {
    // A mark that has not run yet is dropped, since only one window can wait at a time.
    Pending() = PendingMark{&window, std::move(mark)};
}

}  // namespace quillery

extern "C" int __wrap_XMapWindow(Display* display, Window window) {
    quillery::MarkIfPending(window);
    // The real call comes after mark, so whatever mark sets is in place when the window manager
    // reads it.
    return __real_XMapWindow(display, window);
}

extern "C" int __wrap_XMapRaised(Display* display, Window window) {
    quillery::MarkIfPending(window);
    return __real_XMapRaised(display, window);
}

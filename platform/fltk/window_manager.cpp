/*
 * Talks to the X server through FLTK's display connection. It reads root-window properties to
 * learn whether a freedesktop-conformant window manager runs and supports both maximised states.
 * It also writes _NET_WM_STATE or _MOTIF_WM_HINTS on a window's X id. Both writers use
 * PropModeReplace on fl_xid, so the window must already exist on the server.
 */
#include "platform/fltk/window_manager.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>

namespace quillery::platform {

namespace {

// The Motif hints' fields.
constexpr unsigned long kMotifFunctions = 1;  // MWM_HINTS_FUNCTIONS
constexpr unsigned long kMotifMove = 4;       // MWM_FUNC_MOVE
constexpr unsigned long kMotifClose = 32;     // MWM_FUNC_CLOSE

// With only_if_exists False, the atom is created when the server does not have it yet.
Atom AtomNamed(const char* name) { return XInternAtom(fl_display, name, False); }

// The root window's _NET_SUPPORTED holds `wanted`, and a window manager says
// it runs (_NET_SUPPORTING_WM_CHECK).
bool RootAnnounces(Atom wanted) {
    const Window root = RootWindow(fl_display, fl_screen);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool running = false;
    if (XGetWindowProperty(fl_display, root, AtomNamed("_NET_SUPPORTING_WM_CHECK"), 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success && data != nullptr) {
        // Only a property holding exactly one window id counts as a running manager; a missing
        // property or an empty answer means none.
        running = count == 1;
        XFree(data);
    }
    if (!running) return false;
    data = nullptr;
    bool found = false;
    // Reads at most 4096 32-bit items of the list, so a longer list is searched only that far.
    if (XGetWindowProperty(fl_display, root, AtomNamed("_NET_SUPPORTED"), 0, 4096, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success && data != nullptr) {
        // Xlib returns format-32 property data as an array of long, which is what Atom is, hence
        // the cast.
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
        XFree(data);
    }
    return found;
}

}  // namespace

bool WindowManagerMaximises() {
    // Opens fl_display first, because RootAnnounces uses it directly.
    fl_open_display();
    return RootAnnounces(AtomNamed("_NET_WM_STATE_MAXIMIZED_VERT")) &&
           RootAnnounces(AtomNamed("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

void MarkMaximised(Fl_Window& window) {
    const Atom state[2] = {AtomNamed("_NET_WM_STATE_MAXIMIZED_VERT"), AtomNamed("_NET_WM_STATE_MAXIMIZED_HORZ")};
    // Format 32 with two atoms, replacing any state already set on the window.
    XChangeProperty(fl_display, fl_xid(&window), AtomNamed("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(state), 2);
}

void MarkMoveAndCloseOnly(Fl_Window& window) {
    // flags, functions, decorations, input mode, status
    long hints[5] = {static_cast<long>(kMotifFunctions), static_cast<long>(kMotifMove | kMotifClose), 0, 0, 0};
    const Atom motif = AtomNamed("_MOTIF_WM_HINTS");
    XChangeProperty(fl_display, fl_xid(&window), motif, motif, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
}

}  // namespace quillery::platform

#pragma once
// What a window asks of the desktop's window manager beyond FLTK 1.3's own
// hints (X11, the freedesktop window-manager conventions and the Motif
// hints): to start maximised, and to offer no minimise or maximise for a
// window of fixed size.  Window managers read both when the window is
// mapped, so they are set after the window is made and before it is
// mapped (viewer/window_mapping.h has the moment).  Without a window
// manager they change nothing.
#include <FL/Fl_Window.H>

namespace quillery::platform {

// True when a window manager runs that can maximise a window.
bool WindowManagerMaximises();

// Marks `window` (made, not yet mapped) to start maximised.
void MarkMaximised(Fl_Window& window);

// Marks `window` (made, not yet mapped) as one the window manager offers
// only to move and close: no minimise, maximise or resize.
void MarkMoveAndCloseOnly(Fl_Window& window);

}  // namespace quillery::platform

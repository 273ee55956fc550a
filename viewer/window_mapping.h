#pragma once
// The moment between a window's making and its first mapping, when the
// properties that window managers read only at mapping can still be set:
// FLTK 1.3 makes and maps a window in one step, so leafview links with
// -Wl,--wrap=XMapWindow,--wrap=XMapRaised and the toolkit's own mapping
// runs `mark` first.
#include <FL/Fl_Window.H>

#include <functional>

namespace quillery {

// Runs `mark` when `window` is next mapped, just before (once).
void BeforeMapping(Fl_Window& window, std::function<void()> mark);

}  // namespace quillery

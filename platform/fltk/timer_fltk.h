#pragma once
// Timers of the FLTK event loop (Fl::add_timeout): what a window's document
// host makes, and what a window that animates a picture uses.
#include <memory>

#include "platform/core/timer.h"

namespace quillery::platform {

// A new, disabled timer whose action runs from the FLTK event loop.
std::unique_ptr<Timer> MakeFltkTimer();

}  // namespace quillery::platform

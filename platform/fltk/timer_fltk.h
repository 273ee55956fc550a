#pragma once
// Timers of the FLTK event loop for the engine (Fl::add_timeout).
namespace quillery::platform {

// Makes every platform::MakeTimer() from now on an FLTK timer.
void InstallFltkTimers();

}  // namespace quillery::platform

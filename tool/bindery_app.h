#pragma once
// Bindery's windows: the main window, the button and menu editor and the
// about window, run until the main window closes.

namespace quillery {

// Creates the windows, loads QUILLERY.INI and runs the event loop; returns
// the program's exit status.
int RunBinderyWindows(int argc, char** argv);

}  // namespace quillery

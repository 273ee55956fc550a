#pragma once
// The toolkit's event loop with the programs' one error handler around it.
#include <string>

namespace quillery::platform {

// Runs until the last window is closed.  An exception that escapes an event
// handler stops only that command: its message is shown in an error box with
// the given caption and the loop carries on.
void RunEventLoop(const std::string& errorCaption);

// Hides every window, which ends RunEventLoop and any modal box.
void CloseAllWindows();

// Closes every window once `fd` becomes readable (a termination signal's
// wake-up pipe).
void CloseAllWindowsWhenReadable(int fd);

}  // namespace quillery::platform

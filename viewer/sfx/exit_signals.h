#pragma once
// SIGTERM, SIGINT and SIGHUP end the viewer the same way as closing its
// window, so the extracted book is always cleaned up.  The handler only sets a
// flag and writes a byte to a pipe that the event loop watches.
#include <csignal>

namespace quillery {

// Installs the handlers (once).
void InstallExitSignalHandlers();
// Non-zero once one of the signals arrived.
const volatile std::sig_atomic_t* ExitRequestedFlag();
// Read end of the wake-up pipe; readable once a signal arrived.
int ExitSignalFd();

}  // namespace quillery

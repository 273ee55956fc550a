/*
 * Turns the three exit signals into a flag and a byte on a non-blocking pipe, so the event loop
 * can wake on the pipe's read end.
 */
#include "viewer/sfx/exit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace quillery {

namespace {

volatile std::sig_atomic_t exitRequested = 0;
int wakePipe[2] = {-1, -1};

void OnExitSignal(int) {
    // write can change errno, and the code the signal interrupted may be about to read it.
    const int savedErrno = errno;
    exitRequested = 1;
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t ignored = ::write(wakePipe[1], &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

void InstallExitSignalHandlers() {
    if (wakePipe[0] >= 0) return;
    // Without a pipe the handlers still set the flag, and the read end stays -1.
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = OnExitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &action, nullptr);
}

const volatile std::sig_atomic_t* ExitRequestedFlag() { return &exitRequested; }

int ExitSignalFd() { return wakePipe[0]; }

}  // namespace quillery

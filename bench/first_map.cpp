// Times a program as a reader meets it, with no shell or clock process of
// its own in the measurement.  From just before the program is started
// until:
//   - (default) its first top-level window is painted: the X server maps it
//     (MapNotify on the root window; without a window manager that is the
//     moment it shows) and the drawing that follows ends.  Drawing is heard
//     through the DAMAGE extension on the root window, which reports every
//     change to what the screen shows; the first paint is over at the last
//     change before the screen stays still for kStillMs.
//   - (--exit) the program ends.
//
//   first_map [--exit] PROGRAM [ARGUMENT...]
//
// Prints "PAINTED-MS MAPPED-MS PID" (with --exit, "MS PID") on standard
// output; the program's own standard output is thrown away.  With a window
// the program is left running, for the caller to read its memory and end
// it.  Exits 2 without a display or when the program cannot start, 3 when it
// ends before it maps a window.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>

#include <fcntl.h>
#include <spawn.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A window's first paint is one burst of drawing; an animation's next frame
// or a caret's blink comes later than this.
constexpr double kStillMs = 25;

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

bool Ended(pid_t child) {
    int status = 0;
    return waitpid(child, &status, WNOHANG) == child;
}

// Waits up to `ms` for the display to have something to read.
void WaitReadable(Display* display, double ms) {
    const int connection = ConnectionNumber(display);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(connection, &readable);
    timeval wait{0, static_cast<suseconds_t>(ms * 1000)};
    select(connection + 1, &readable, nullptr, nullptr, &wait);
}

struct Times {
    double mapped = 0;
    double painted = 0;
};

// Follows the screen from `start` until the first window is mapped and the
// drawing after it (the first change, and every change until the screen
// stays still) is over; nothing when the child ends before it maps a window.
// A window that shows no change within kGiveUpMs counts as painted when it
// was mapped.
std::optional<Times> WatchFirstPaint(Display* display, int damageEvent, pid_t child, double start) {
    constexpr double kGiveUpMs = 10000;
    std::optional<double> mapped;
    std::optional<double> lastChange;
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            const double now = NowMs() - start;
            if (event.type == MapNotify && !mapped) mapped = now;
            else if (event.type == damageEvent + XDamageNotify && mapped) lastChange = now;
        }
        const double now = NowMs() - start;
        if (lastChange && now - *lastChange >= kStillMs) return Times{*mapped, *lastChange};
        if (mapped && now - *mapped >= kGiveUpMs) return Times{*mapped, *mapped};
        if (!mapped && Ended(child)) return std::nullopt;
        WaitReadable(display, 2);
    }
}

pid_t Start(char** argv) {
    // The program's own output goes nowhere: a caller reading this one's
    // through a pipe must not wait for a program left running.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    return spawned == 0 ? child : -1;
}

int CannotStart(const char* program) {
    std::fprintf(stderr, "first_map: cannot start %s\n", program);
    return 2;
}

int TimeUntilExit(char** argv) {
    const double start = NowMs();
    const pid_t child = Start(argv);
    if (child < 0) return CannotStart(argv[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::printf("%.1f %d\n", NowMs() - start, static_cast<int>(child));
    return 0;
}

int TimeFirstPaint(char** argv) {
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0;
    int damageError = 0;
    if (display == nullptr || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "first_map: no display with the DAMAGE extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XDamageCreate(display, root, XDamageReportRawRectangles);
    XSync(display, False);
    const double start = NowMs();
    const pid_t child = Start(argv);
    if (child < 0) return CannotStart(argv[0]);
    const std::optional<Times> times = WatchFirstPaint(display, damageEvent, child, start);
    if (!times) {
        std::fprintf(stderr, "first_map: %s ended without a window\n", argv[0]);
        return 3;
    }
    std::printf("%.1f %.1f %d\n", times->painted, times->mapped, static_cast<int>(child));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool untilExit = argc > 1 && std::strcmp(argv[1], "--exit") == 0;
    const int first = untilExit ? 2 : 1;
    if (first >= argc) {
        std::fprintf(stderr, "usage: first_map [--exit] PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    return untilExit ? TimeUntilExit(argv + first) : TimeFirstPaint(argv + first);
}

#include "viewer/display_guard.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <array>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <system_error>

#include "platform/core/instance_socket.h"
#include "viewer/input_method_start.h"
#include "viewer/sfx/extracted_book.h"

namespace quillery {

namespace {

// The toolkit calls this when it cannot go on; it must not return.
[[noreturn]] void OnToolkitFatal(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::fprintf(stderr, "leafview: %s\n", text);
    ExtractedBook::RemoveLiveBookNow();
    platform::InstanceListener::RemoveLiveListenerNow();
    std::fflush(stderr);
    std::_Exit(1);
}

// Xlib calls this when the connection to the display breaks; Xlib ends the
// process if it returns, so it never does.
int OnDisplayLost(Display*) { OnToolkitFatal("lost the connection to the display"); }

// The connection as the toolkit's own opening makes it: the user's locale
// for characters and input methods, then the display.  Threads of the set-up
// share it, so Xlib's locking comes first, before any other Xlib call.
Display* ConnectToDisplay() {
    XInitThreads();
    std::setlocale(LC_CTYPE, "");
    XSetLocaleModifiers("");
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) OnToolkitFatal("cannot open display \"%s\"", XDisplayName(nullptr));
    return display;
}

// The toolkit's set-up interns these atoms one request at a time, each
// waiting for the server's answer; with the processor busy extracting the
// book, every wait can take a millisecond.  Interning them together first
// costs one answer, and Xlib's atom cache answers the toolkit's requests.
// A name the toolkit does not ask for costs nothing more than its bytes.
void InternToolkitAtoms(Display* display) {
    static const char* const kNames[] = {
        "WM_DELETE_WINDOW", "WM_PROTOCOLS", "_MOTIF_WM_HINTS", "TARGETS", "CLIPBOARD", "TIMESTAMP",
        "PRIMARY_TIMESTAMP", "CLIPBOARD_TIMESTAMP", "XdndAware", "XdndSelection", "XdndEnter",
        "XdndTypeList", "XdndPosition", "XdndLeave", "XdndDrop", "XdndStatus", "XdndActionCopy",
        "XdndFinished", "text/uri-list", "text/plain;charset=UTF-8", "text/plain;charset=utf-8",
        "text/plain", "TEXT", "COMPOUND_TEXT", "UTF8_STRING", "image/bmp", "image/png", "INCR",
        "_NET_WM_PID", "_NET_WM_NAME", "_NET_WM_ICON_NAME", "_NET_SUPPORTING_WM_CHECK",
        "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_FULLSCREEN_MONITORS", "_NET_WORKAREA",
        "_NET_WM_ICON", "_NET_ACTIVE_WINDOW", "WM_LOCALE_NAME"};
    constexpr int kCount = static_cast<int>(std::size(kNames));
    std::array<Atom, std::size(kNames)> atoms{};
    // Xlib takes the names as char** but does not change them.
    XInternAtoms(display, const_cast<char**>(kNames), kCount, False, atoms.data());
}

}  // namespace

DisplayStart::DisplayStart() {
    Fl::fatal = OnToolkitFatal;
    Display* display = ConnectToDisplay();
    XSetIOErrorHandler(OnDisplayLost);
    StartInputMethod(display);
    try {
        setUp_ = std::thread([display] {
            InternToolkitAtoms(display);
            fl_open_display(display);
        });
    } catch (const std::system_error&) {
        InternToolkitAtoms(display);  // no thread to spare: set up here
        fl_open_display(display);
    }
}

DisplayStart::~DisplayStart() { Wait(); }

void DisplayStart::Wait() {
    if (setUp_.joinable()) setUp_.join();
}

bool TryOpenDisplay() {
    if (fl_display != nullptr) return true;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    fl_open_display(display);
    return true;
}

}  // namespace quillery

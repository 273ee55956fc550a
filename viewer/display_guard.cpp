#include "viewer/display_guard.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <system_error>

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
    std::fflush(stderr);
    std::_Exit(1);
}

// Xlib calls this when the connection to the display breaks; Xlib ends the
// process if it returns, so it never does.
int OnDisplayLost(Display*) { OnToolkitFatal("lost the connection to the display"); }

// The connection as the toolkit's own opening makes it: the user's locale
// for characters and input methods, then the display.
Display* ConnectToDisplay() {
    std::setlocale(LC_CTYPE, "");
    XSetLocaleModifiers("");
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) OnToolkitFatal("cannot open display \"%s\"", XDisplayName(nullptr));
    return display;
}

}  // namespace

DisplayStart::DisplayStart() {
    Fl::fatal = OnToolkitFatal;
    Display* display = ConnectToDisplay();
    XSetIOErrorHandler(OnDisplayLost);
    try {
        setUp_ = std::thread([display] { fl_open_display(display); });
    } catch (const std::system_error&) {
        fl_open_display(display);  // no thread to spare: set up here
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

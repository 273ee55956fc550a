#include "platform/fltk/event_loop.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <exception>

#include "platform/fltk/message_box.h"

namespace quillery::platform {

void RunEventLoop(const std::string& errorCaption) {
    while (Fl::first_window()) {
        try {
            Fl::wait();
        } catch (const std::exception& error) {
            ShowMessageBox(error.what(), errorCaption, MessageIcon::Error);
        }
    }
}

// An open pop-up menu (a page's drop-down list) runs a loop of its own
// that hiding its window does not end: it is sent Escape first.
void CloseAllWindows() {
    if (Fl_Window* menu = Fl::grab()) {
        Fl::e_keysym = FL_Escape;
        Fl::handle(FL_KEYBOARD, menu);
    }
    while (Fl_Window* window = Fl::first_window()) window->hide();
}

void CloseAllWindowsWhenReadable(int fd) {
    if (fd < 0) return;
    Fl::add_fd(fd, FL_READ, [](FL_SOCKET, void*) { CloseAllWindows(); }, nullptr);
}

}  // namespace quillery::platform

/*
 * A flat box whose label colour and window cursor switch between normal/default and hover/hand on
 * enter and leave. A left press is claimed so the release comes back here, and the callback runs
 * only when that release lands inside the box.
 */
#include "platform/fltk/web_label.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

namespace quillery::platform {

TWebLabel::TWebLabel(int x, int y, int w, int h, const char* text, Fl_Color normal, Fl_Color hover)
    : Fl_Box(FL_FLAT_BOX, x, y, w, h, text), normal_(normal), hover_(hover) {
    labelcolor(normal_);
}

int TWebLabel::handle(int event) {
    switch (event) {
        case FL_ENTER:
        case FL_LEAVE: {
            const bool over = event == FL_ENTER;
            labelcolor(over ? hover_ : normal_);
            if (Fl_Window* w = window()) w->cursor(over ? FL_CURSOR_HAND : FL_CURSOR_DEFAULT);
            redraw();
            return 1;
        }
        case FL_PUSH:
            return Fl::event_button() == FL_LEFT_MOUSE ? 1 : 0;
        case FL_RELEASE:
            if (Fl::event_inside(this)) do_callback();
            return 1;
        default:
            return Fl_Box::handle(event);
    }
}

}  // namespace quillery::platform

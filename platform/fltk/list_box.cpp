#include "platform/fltk/list_box.h"

#include <FL/Fl.H>

#include "platform/core/text_encoding.h"

namespace quillery::platform {

namespace {
// "@." tells the list to show the rest of the row without looking for
// formatting codes, so a name starting with '@' shows as it is.
std::string Plain(const std::string& latin1) { return "@." + Latin1ToUtf8(latin1); }
}  // namespace

TListBox::TListBox(int x, int y, int w, int h) : Fl_Hold_Browser(x, y, w, h) {
    when(FL_WHEN_CHANGED);
    callback([](Fl_Widget*, void* self) {
        auto* list = static_cast<TListBox*>(self);
        if (list->OnClick) list->OnClick();
    }, this);
}

void TListBox::AddRow(const std::string& latin1) { add(Plain(latin1).c_str()); }

void TListBox::SetRow(int index, const std::string& latin1) { text(index + 1, Plain(latin1).c_str()); }

int TListBox::handle(int event) {
    const int handled = Fl_Hold_Browser::handle(event);
    if (event == FL_RELEASE && Fl::event_button() == FL_LEFT_MOUSE && Fl::event_clicks() > 0 && OnDblClick) {
        Fl::event_clicks(0);  // a third click starts a new double click
        OnDblClick();
    }
    return handled;
}

}  // namespace quillery::platform

#pragma once
// Connects a widget's callback to a method of the window that owns it, so
// event handlers stay methods named after control and event.
#include <FL/Fl_Widget.H>

namespace quillery::platform {

template <auto Method, class Form>
void Connect(Fl_Widget& widget, Form& form) {
    widget.callback([](Fl_Widget*, void* data) { (static_cast<Form*>(data)->*Method)(); }, &form);
}

}  // namespace quillery::platform

/*
 * Lays out an input with a square button at its right end, sends button clicks to the subclass's
 * ButtonClick, and passes text as Latin-1.
 */
#include "platform/fltk/button_edit.h"

#include "platform/fltk/input_text.h"

namespace quillery::platform {

TButtonEdit::TButtonEdit(int x, int y, int w, int h, const char* glyph)
    : Fl_Group(x, y, w, h), input_(x, y, w - h, h), button_(x + w - h, y, h, h, glyph) {
    box(FL_NO_BOX);
    button_.labelsize(h > 20 ? 12 : 10);
    button_.clear_visible_focus();
    button_.callback([](Fl_Widget*, void* self) { static_cast<TButtonEdit*>(self)->ButtonClick(); }, this);
    // A resize stretches only the input, so the button stays square.
    resizable(input_);
    end();
}

std::string TButtonEdit::Text() const { return InputText(input_); }

void TButtonEdit::SetText(const std::string& latin1) { SetInputText(input_, latin1); }

void TButtonEdit::Hint(const char* text) {
    tooltip(text);
    input_.tooltip(text);
    button_.tooltip(text);
}

}  // namespace quillery::platform

#pragma once
// A link label: text that turns to its hover colour under the pointer, shows
// the hand cursor and runs its callback when clicked.
#include <FL/Fl_Box.H>

namespace quillery::platform {

class TWebLabel : public Fl_Box {
public:
    TWebLabel(int x, int y, int w, int h, const char* text, Fl_Color normal, Fl_Color hover);

    int handle(int event) override;

private:
    Fl_Color normal_;
    Fl_Color hover_;
};

}  // namespace quillery::platform

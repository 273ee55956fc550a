#pragma once
// An edit box with a small side button that runs a command of its window.
#include <functional>

#include "platform/fltk/button_edit.h"

namespace quillery::platform {

class TComboEdit : public TButtonEdit {
public:
    TComboEdit(int x, int y, int w, int h) : TButtonEdit(x, y, w, h, "@returnarrow") {}

    std::function<void()> OnButtonClick;

protected:
    void ButtonClick() override {
        if (OnButtonClick) OnButtonClick();
    }
};

}  // namespace quillery::platform

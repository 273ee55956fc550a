#pragma once
// A folder box: an input with a browse button that opens a folder chooser.
#include <string>

#include "platform/fltk/button_edit.h"

namespace quillery::platform {

class TDirectoryEdit : public TButtonEdit {
public:
    TDirectoryEdit(int x, int y, int w, int h, std::string dialogTitle);

protected:
    void ButtonClick() override;

private:
    std::string dialogTitle_;
};

}  // namespace quillery::platform

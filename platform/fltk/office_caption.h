#pragma once
// A two-tone caption strip along the top of a window: a gradient from a dark
// to a lighter colour with the company name and the application name.
#include <FL/Fl_Widget.H>

#include <string>

namespace quillery::platform {

class TMSOfficeCaption : public Fl_Widget {
public:
    TMSOfficeCaption(int x, int y, int w, int h, std::string company, std::string application);

protected:
    void draw() override;

private:
    std::string company_;      // UTF-8
    std::string application_;  // UTF-8
};

}  // namespace quillery::platform

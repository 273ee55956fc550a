#pragma once
// An input box with a small button at its right end: the common part of the
// folder box, the file box and the edit box with a side button.
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>

#include <string>

namespace quillery::platform {

class TButtonEdit : public Fl_Group {
public:
    // `glyph` is the button's label; the button is as wide as the box is high.
    TButtonEdit(int x, int y, int w, int h, const char* glyph);
    ~TButtonEdit() override = default;
    TButtonEdit(const TButtonEdit&) = delete;
    TButtonEdit& operator=(const TButtonEdit&) = delete;

    // The box's text as Latin-1.
    std::string Text() const;
    void SetText(const std::string& latin1);
    // The explanatory hint of the box and its button.
    void Hint(const char* text);

    Fl_Input& Input() { return input_; }
    Fl_Button& SideButton() { return button_; }

protected:
    virtual void ButtonClick() = 0;

private:
    Fl_Input input_;
    Fl_Button button_;
};

}  // namespace quillery::platform

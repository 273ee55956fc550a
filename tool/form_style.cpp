/*
 * Builds FLTK controls in the shared look and hands each one to the caller through a unique_ptr.
 * Check boxes and radio buttons share OnNavy and the two edits share Prepared, so each kind of
 * control is set up one way. StyleHints sets the global tooltip look, and FixAndCentre pins a
 * laid-out window's size and centres it.
 */
#include "tool/form_style.h"

#include <FL/Fl.H>
#include <FL/Fl_Secret_Input.H>
#include <FL/Fl_Tooltip.H>

#include "platform/fltk/input_text.h"

namespace quillery {

namespace {

// Both the control's own fill and its label change, so its box blends into the navy window and its
// text stays readable.
void OnNavy(Fl_Widget& widget) {
    widget.labelcolor(FL_WHITE);
    widget.color(NavyColor());
}

}  // namespace

Fl_Color NavyColor() { return fl_rgb_color(0, 0, 128); }

void StyleHints() {
    Fl_Tooltip::color(fl_rgb_color(255, 255, 225));
    Fl_Tooltip::textcolor(FL_BLACK);
    // A tooltip appears 0.6 s after the pointer rests, then after 0.2 s when moving on to another
    // control while one is showing.
    Fl_Tooltip::delay(0.6f);
    Fl_Tooltip::hoverdelay(0.2f);
}

std::unique_ptr<Fl_Box> MakeLabel(int x, int y, int w, int h, const char* text) {
    auto label = std::make_unique<Fl_Box>(FL_NO_BOX, x, y, w, h, text);
    label->labelcolor(FL_WHITE);
    label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    return label;
}

std::unique_ptr<Fl_Box> MakeHeading(int x, int y, int w, int h, const char* text) {
    auto heading = MakeLabel(x, y, w, h, text);
    heading->labelfont(FL_HELVETICA_BOLD);
    heading->labelsize(14);
    return heading;
}

std::unique_ptr<Fl_Box> MakeRule(int x, int y, int w, int h) {
    auto rule = std::make_unique<Fl_Box>(FL_FLAT_BOX, x, y, w, h, nullptr);
    rule->color(fl_rgb_color(96, 96, 192));
    return rule;
}

std::unique_ptr<Fl_Button> MakeButton(int x, int y, int w, int h, const char* caption, const char* hint) {
    auto button = std::make_unique<Fl_Button>(x, y, w, h, caption);
    button->tooltip(hint);
    return button;
}

std::unique_ptr<Fl_Check_Button> MakeCheckBox(int x, int y, int w, int h, const char* caption, bool checked,
                                              const char* hint) {
    auto box = std::make_unique<Fl_Check_Button>(x, y, w, h, caption);
    OnNavy(*box);
    box->selection_color(FL_BLACK);
    box->value(checked ? 1 : 0);
    box->tooltip(hint);
    // Hides the dotted focus frame; the control can still take keyboard focus.
    box->clear_visible_focus();
    return box;
}

std::unique_ptr<Fl_Round_Button> MakeRadioButton(int x, int y, int w, int h, const char* caption, bool checked,
                                                 const char* hint) {
    auto button = std::make_unique<Fl_Round_Button>(x, y, w, h, caption);
    OnNavy(*button);
    // FLTK clears the other radio buttons of the same group when this one is set.
    button->type(FL_RADIO_BUTTON);
    button->selection_color(FL_BLACK);
    button->value(checked ? 1 : 0);
    button->tooltip(hint);
    button->clear_visible_focus();
    return button;
}

namespace {

std::unique_ptr<Fl_Input> Prepared(std::unique_ptr<Fl_Input> edit, const char* text, const char* hint) {
    platform::SetInputText(*edit, text);
    edit->tooltip(hint);
    return edit;
}

}  // namespace

std::unique_ptr<Fl_Input> MakeEdit(int x, int y, int w, int h, const char* text, const char* hint) {
    return Prepared(std::make_unique<Fl_Input>(x, y, w, h), text, hint);
}

std::unique_ptr<Fl_Input> MakeSecretEdit(int x, int y, int w, int h, const char* text, const char* hint) {
    return Prepared(std::make_unique<Fl_Secret_Input>(x, y, w, h), text, hint);
}

void FixAndCentre(Fl_Window& window) {
    window.resizable(nullptr);
    window.size_range(window.w(), window.h(), window.w(), window.h());
    int sx = 0, sy = 0, sw = 0, sh = 0;
    Fl::screen_xywh(sx, sy, sw, sh);
    // Centres on the screen Fl::screen_xywh reports, offset by its origin: a 400 px window on a
    // 1920 px screen at x 0 lands at x 760.
    window.position(sx + (sw - window.w()) / 2, sy + (sh - window.h()) / 2);
}

}  // namespace quillery

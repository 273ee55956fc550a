#pragma once
// The look Bindery's windows share: navy backgrounds, white label text,
// bold headings, and the makers of their labelled controls.
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Window.H>

#include <memory>

namespace quillery {

// The caption of every message box Bindery shows.
inline constexpr const char* kBinderyTitle = "Quillery";

Fl_Color NavyColor();
// Tooltip font, colours and delay for the hints.
void StyleHints();

// White text on the window's navy, left-aligned inside its box.
std::unique_ptr<Fl_Box> MakeLabel(int x, int y, int w, int h, const char* text);
// A bold panel heading.
std::unique_ptr<Fl_Box> MakeHeading(int x, int y, int w, int h, const char* text);
// A thin line that separates the window's parts.
std::unique_ptr<Fl_Box> MakeRule(int x, int y, int w, int h);

std::unique_ptr<Fl_Button> MakeButton(int x, int y, int w, int h, const char* caption, const char* hint);
std::unique_ptr<Fl_Check_Button> MakeCheckBox(int x, int y, int w, int h, const char* caption, bool checked,
                                              const char* hint);
std::unique_ptr<Fl_Round_Button> MakeRadioButton(int x, int y, int w, int h, const char* caption, bool checked,
                                                 const char* hint);
std::unique_ptr<Fl_Input> MakeEdit(int x, int y, int w, int h, const char* text, const char* hint);
// An input box that shows dots instead of what it holds (the password).
std::unique_ptr<Fl_Input> MakeSecretEdit(int x, int y, int w, int h, const char* text, const char* hint);

// Makes a dialog window fixed in size and centres it on the screen.
void FixAndCentre(Fl_Window& window);

}  // namespace quillery

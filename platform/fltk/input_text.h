#pragma once
// The text of an input box as the programs hold text (Latin-1); the box
// itself holds UTF-8.
#include <string>

class Fl_Input_;

namespace quillery::platform {

std::string InputText(const Fl_Input_& input);
void SetInputText(Fl_Input_& input, const std::string& latin1);

}  // namespace quillery::platform

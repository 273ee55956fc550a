#pragma once
// Texts from a book or its author (captions, menu texts, contact addresses,
// file names) shown exactly as they are.  FLTK reads an '@' in a widget's or
// a menu item's label as the start of a symbol ("@->", "@circle"), and
// everything from it on is lost; in a menu item or a button it also takes
// '&' as the mark of a shortcut letter.  Doubled, each stands for itself.
// Window titles, input boxes and texts drawn with fl_draw's symbols off
// take no such marks and get the text as it is.
#include <string>
#include <string_view>

namespace quillery::platform {

// A label for a box or a message: every '@' doubled.
std::string LiteralLabel(std::string_view utf8);

// A label for a menu item or a button: every '@' and every '&' doubled.
std::string LiteralShortcutLabel(std::string_view utf8);

}  // namespace quillery::platform

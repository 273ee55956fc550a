#pragma once
// The password box of a book that has one: a masked input box.  Nothing
// typed is kept, logged or written anywhere.

#include <string>

namespace quillery {

// Asks for the password; true when the typed text, trimmed, equals
// `password`, trimmed (letter case counts).  Cancel counts as an empty
// answer.
bool AskPassword(const std::string& password);

}  // namespace quillery

/*
 * Asks for the book's password in a masked FLTK box and compares the typed text, converted to
 * Latin-1 and trimmed, with the expected password.
 */
#include "viewer/password_prompt.h"

#include <FL/fl_ask.H>

#include "platform/core/text_encoding.h"
#include "shared/wmiscio.h"

namespace quillery {

bool AskPassword(const std::string& password) {
    fl_message_title("This Viewer requires a password.");
    const char* typed = fl_password("%s", "", "Password");
    // Cancel returns null, which becomes an empty answer.
    const std::string answer = typed == nullptr ? std::string() : platform::Utf8ToLatin1(typed);
    return TrimSpaces(answer) == TrimSpaces(password);
}

}  // namespace quillery

/*
 * Converts between an input's UTF-8 text and Latin-1. Reading takes size() bytes and turns a null
 * value into empty text; writing passes the byte count explicitly.
 */
#include "platform/fltk/input_text.h"

#include <FL/Fl_Input_.H>

#include "platform/core/text_encoding.h"

namespace quillery::platform {

std::string InputText(const Fl_Input_& input) {
    const char* value = input.value();
    return Utf8ToLatin1(value ? std::string(value, static_cast<std::size_t>(input.size())) : std::string());
}

void SetInputText(Fl_Input_& input, const std::string& latin1) {
    const std::string utf8 = Latin1ToUtf8(latin1);
    input.value(utf8.data(), static_cast<int>(utf8.size()));
}

}  // namespace quillery::platform

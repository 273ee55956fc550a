#pragma once
// What the builder reads for a form control that has content of its own:
// the lines of a TEXTAREA and the options of a SELECT.  The builder reads
// them so that their text never shows in the page, and hands them on.
// Until the form controls exist nobody takes them and they are dropped;
// the forms work gives them to the control that AddFormControl made.
#include <functional>
#include <string>
#include <vector>

namespace quillery {

// The text between <TEXTAREA> and </TEXTAREA>, line by line, blanks as
// written.
struct TextAreaContent {
    std::vector<std::string> Lines;
};

struct SelectOption {
    std::string Text;   // trimmed, at most kMaxOptionText characters, never empty
    std::string Value;  // VALUE, at most kMaxOptionText characters
    bool Selected = false;
};

// The options between <SELECT> and </SELECT>.
struct SelectContent {
    std::vector<SelectOption> Options;
};

inline constexpr std::size_t kMaxOptionText = 80;

// Where the builder hands the content of each control once it is read.
struct FormContentHandlers {
    std::function<void(TextAreaContent)> TextArea;
    std::function<void(SelectContent)> Select;
};

}  // namespace quillery

/*
 * Doubled copies the text and repeats each character found in marks. "a@b&c" becomes "a@@b&c" as a
 * plain label and "a@@b&&c" as a shortcut label.
 */
#include "platform/fltk/literal_label.h"

namespace quillery::platform {

namespace {

std::string Doubled(std::string_view text, std::string_view marks) {
    std::string label;
    label.reserve(text.size() + 8);
    for (const char c : text) {
        label += c;
        if (marks.find(c) != std::string_view::npos) label += c;
    }
    return label;
}

}  // namespace

std::string LiteralLabel(std::string_view utf8) { return Doubled(utf8, "@"); }

std::string LiteralShortcutLabel(std::string_view utf8) { return Doubled(utf8, "@&"); }

}  // namespace quillery::platform

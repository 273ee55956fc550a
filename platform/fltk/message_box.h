#pragma once
// Modal message boxes: a text ("\r" is a line break), a caption, an optional
// icon and OK or Yes/No buttons.
#include <string>

namespace quillery::platform {

enum class MessageIcon { NoIcon, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageResult { Ok, Yes, No };

// Texts are 8-bit (Latin-1) as the programs hold them.
MessageResult ShowMessageBox(const std::string& text, const std::string& caption,
                             MessageIcon icon = MessageIcon::NoIcon,
                             MessageButtons buttons = MessageButtons::Ok);

}  // namespace quillery::platform

#include "platform/fltk/clipboard_fltk.h"

#include <FL/Fl.H>

#include "platform/core/text_encoding.h"

namespace quillery::platform {

void FltkClipboard::CopyText(const std::string& latin1) {
    const std::string utf8 = Latin1ToUtf8(latin1);
    const int length = static_cast<int>(utf8.size());
    Fl::copy(utf8.data(), length, 1);
    Fl::copy(utf8.data(), length, 0);
}

}  // namespace quillery::platform

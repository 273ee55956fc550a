/*
 * Copies the text twice, to FLTK's clipboard (1) and primary selection (0), so both paste routes
 * give it.
 */
#include "platform/fltk/clipboard_fltk.h"

#include <FL/Fl.H>


namespace quillery::platform {

void FltkClipboard::CopyText(const std::string& utf8) {
    const int length = static_cast<int>(utf8.size());
    Fl::copy(utf8.data(), length, 1);
    Fl::copy(utf8.data(), length, 0);
}

}  // namespace quillery::platform

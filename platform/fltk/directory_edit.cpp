#include "platform/fltk/directory_edit.h"

#include <FL/Fl_Native_File_Chooser.H>

#include "platform/core/text_encoding.h"

namespace quillery::platform {

TDirectoryEdit::TDirectoryEdit(int x, int y, int w, int h, std::string dialogTitle)
    : TButtonEdit(x, y, w, h, "..."), dialogTitle_(std::move(dialogTitle)) {}

void TDirectoryEdit::ButtonClick() {
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
    chooser.title(Latin1ToUtf8(dialogTitle_).c_str());
    const std::string current = Text();
    if (!current.empty()) chooser.directory(current.c_str());
    // The chooser answers with the folder's name as the file system spells
    // it, which is the program's own text.
    if (chooser.show() == 0 && chooser.filename()) SetText(chooser.filename());
}

}  // namespace quillery::platform

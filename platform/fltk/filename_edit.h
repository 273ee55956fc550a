#pragma once
// A file box: an input with a browse button that opens a file dialog.  A
// name that holds a blank is shown wrapped in double quotes, so whoever takes
// a name from the box removes them.
#include <functional>
#include <memory>
#include <string>

#include "platform/fltk/button_edit.h"
#include "platform/fltk/file_drop.h"

namespace quillery::platform {

struct FileDialogOptions {
    std::string title;
    std::string filter;            // the toolkit's form: "Bitmap Files\t*.bmp"
    std::string defaultExtension;  // added to a chosen name without one ("exe")
    bool save = false;             // a save dialog that asks before overwriting
};

class TFilenameEdit : public TButtonEdit {
public:
    TFilenameEdit(int x, int y, int w, int h, FileDialogOptions options);

    // Shows `name`, wrapped in double quotes when it holds a blank.  Raises
    // EInvalidFileName when the name holds one of < > " [ ] |.
    void SetFileName(const std::string& name);
    // The name in the box without its double quotes.
    std::string FileName() const;

    // Files dropped on the box fill it with the first of them.
    void AcceptFiles(bool accept) { acceptFiles_ = accept; }

    // Called with the name chosen in the dialog instead of putting it into
    // the box; the handler decides what the box shows.
    std::function<void(const std::string& chosen)> OnAfterDialog;

    int handle(int event) override;

protected:
    void ButtonClick() override;

private:
    FileDialogOptions options_;
    bool acceptFiles_ = false;
    FileDropReceiver drop_;
};

}  // namespace quillery::platform

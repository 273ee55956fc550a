/*
 * Makes the file box behave: SetFileName wraps a name holding a blank in double quotes and
 * FileName reads the text back through StripQuotes. When AcceptFiles is on, handle lets the
 * FileDropReceiver claim drop events first, and a drop passes its first path to SetFileName.
 * ButtonClick opens the native dialog at the current name's folder with that name preset, adds the
 * default extension when the chosen name lacks one, and then gives the name to OnAfterDialog or,
 * without a handler, to SetFileName.
 */
#include "platform/fltk/filename_edit.h"

#include <FL/Fl.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <sys/stat.h>

#include "platform/fltk/message_box.h"
#include "platform/core/text_encoding.h"
#include "shared/errors.h"
#include "shared/wmiscio.h"

namespace quillery::platform {

namespace {

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Only the name part is searched, so a dot in a folder name does not count; "notes.v2" counts as
// having an extension, so none is added.
bool HasExtension(const std::string& path) { return ExtractFileName(path).find('.') != std::string::npos; }

// Keeps the trailing slash: "/home/a/b.txt" gives "/home/a/". A bare name gives an empty string,
// and ButtonClick then sets no starting folder.
std::string FolderPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

TFilenameEdit::TFilenameEdit(int x, int y, int w, int h, FileDialogOptions options)
    : TButtonEdit(x, y, w, h, "..."),
      options_(std::move(options)),
      drop_([this](const std::vector<std::string>& paths) { SetFileName(paths.front()); }) {}

void TFilenameEdit::SetFileName(const std::string& name) {
    // The check comes before SetText, so a rejected name leaves the box's old text in place.
    if (name.find_first_of("<>\"[]|") != std::string::npos) throw EInvalidFileName("Invalid file name - " + name);
    SetText(name.find(' ') == std::string::npos ? name : "\"" + name + "\"");
}

std::string TFilenameEdit::FileName() const { return StripQuotes(Text()); }

int TFilenameEdit::handle(int event) {
    if (acceptFiles_ && drop_.Handle(event, *this)) return 1;
    return TButtonEdit::handle(event);
}

void TFilenameEdit::ButtonClick() {
    Fl_Native_File_Chooser chooser(options_.save ? Fl_Native_File_Chooser::BROWSE_SAVE_FILE
                                                 : Fl_Native_File_Chooser::BROWSE_FILE);
    chooser.title(Latin1ToUtf8(options_.title).c_str());
    chooser.filter(options_.filter.c_str());
    if (options_.save) chooser.options(Fl_Native_File_Chooser::SAVEAS_CONFIRM | Fl_Native_File_Chooser::NEW_FOLDER);
    const std::string current = FileName();
    if (!FolderPart(current).empty()) chooser.directory(FolderPart(current).c_str());
    if (!current.empty()) chooser.preset_file(ExtractFileName(current).c_str());
    // A nonzero result from show() is a cancel or an error, and the box is left unchanged.
    if (chooser.show() != 0 || !chooser.filename()) return;
    std::string chosen = chooser.filename();
    // With defaultExtension "exe", a chosen "setup" becomes "setup.exe".
    if (!options_.defaultExtension.empty() && !HasExtension(chosen)) {
        chosen += "." + options_.defaultExtension;
        // The dialog asked about the name without the extension.
        if (options_.save && FileExists(chosen) &&
            ShowMessageBox(chosen + " already exists.\rDo you want to replace it?", options_.title,
                           MessageIcon::Warning, MessageButtons::YesNo) != MessageResult::Yes)
            return;
    }
    // A handler takes the place of SetFileName, so the name is neither checked for the forbidden
    // characters nor quoted.
    if (OnAfterDialog) OnAfterDialog(chosen);
    else SetFileName(chosen);
}

}  // namespace quillery::platform

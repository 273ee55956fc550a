// The main window's start-up and its small commands: panel toggles, hints,
// help, the file manager, the about box, the editor and closing.
#include <FL/Fl.H>
#include <FL/Fl_Tooltip.H>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/fltk/event_loop.h"
#include "platform/fltk/message_box.h"
#include "platform/fltk/shell_open.h"
#include "shared/wmiscio.h"
#include "tool/about2.h"
#include "tool/bam4.h"
#include "tool/bindery1.h"
#include "tool/form_style.h"

namespace quillery {

namespace {

constexpr const char* kHelpBook = "quillery.exe";
constexpr const char* kSupportLink = "mailto:support@corvana.example";

// True only for an existing regular file; a folder or a broken path gives false.
bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The HOME variable when set and non-empty, else the user's home from the password database, else
// the root folder.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    return "/";
}

void ShowError(const std::string& text) {
    platform::ShowMessageBox(text, kBinderyTitle, platform::MessageIcon::Error);
}

}  // namespace

void TForm1::FormCreate() {
    paths_ = DefaultCompilePaths();  // StartFolder is the current folder now
    position(40, 10);
    SetFormWidth(kFilesWidth);
    // Hints start off; WebLabel1Click is what turns them on.
    Fl_Tooltip::disable();
    // A hint stays up while the pointer rests on its control.
    StyleHints();
}

void TForm1::FormShow() { LoadSettings(paths_.toolIniPath); }

void TForm1::FormClose() {
    // Escape does not close the window; the window manager's close does,
    // without saving, and ends the program with every window.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    platform::CloseAllWindows();
}

void TForm1::SetFormWidth(int width) {
    // Equal minimum and maximum sizes stop the author from resizing; only the panel buttons change
    // the width.
    size_range(width, kFormHeight, width, kFormHeight);
    size(width, kFormHeight);
    MSOfficeCaption1->size(width, MSOfficeCaption1->h());
    redraw();
}

void TForm1::Button5Click() {
    // The label holds the state: ">>" means the viewer panel is hidden. Opening it resets Button6
    // to ">>", since the window then stops at kViewerWidth.
    if (std::strcmp(Button5->label(), ">>") == 0) {
        Button5->label("<<");
        Button6->label(">>");
        SetFormWidth(kViewerWidth);
    } else {
        Button5->label(">>");
        SetFormWidth(kFilesWidth);
    }
}

void TForm1::Button6Click() {
    // Closing the security panel goes back to kViewerWidth, not kFilesWidth.
    if (std::strcmp(Button6->label(), ">>") == 0) {
        Button6->label("<<");
        SetFormWidth(kSecurityWidth);
    } else {
        Button6->label(">>");
        SetFormWidth(kViewerWidth);
    }
}

void TForm1::WebLabel1Click() {
    // Example: "Help OFF" becomes "Help ON" and hints are enabled; any other label becomes "Help
    // OFF" and hints are disabled.
    const bool wasOff = std::strcmp(WebLabel1->label(), "Help OFF") == 0;
    WebLabel1->label(wasOff ? "Help ON" : "Help OFF");
    WebLabel1->redraw();
    Fl_Tooltip::enable(std::strcmp(WebLabel1->label(), "Help ON") == 0);
}

void TForm1::Button9Click() {
    std::string helpBook = paths_.programFolder;
    // Adds a separator unless the folder already ends in one.
    if (helpBook.empty() || helpBook.back() != '/') helpBook += '/';
    helpBook += kHelpBook;
    // A missing help file and a failed start give the same message.
    if (!IsFile(helpBook) || !platform::StartProgram(helpBook)) ShowError("Helpfile - quillery.exe - Not Found.");
}

void TForm1::Button3Click() {
    const std::string folder = TrimSpaces(DirectoryEdit1->Text());
    // A blank or spaces-only box opens the home folder instead.
    const std::string target = folder.empty() ? HomeFolder() : folder;
    if (!platform::ShellOpen(target)) ShowError("The file manager could not be started for - " + target);
}

void TForm1::URLLabel1Click() {
    if (!platform::ShellOpen(kSupportLink)) ShowError("No program could be started for - " + std::string(kSupportLink));
}

void TForm1::SpeedButton2Click() { Form2.show(); }

void TForm1::Button8Click() { Form4.show(); }

void TForm1::Button4Click() {
    // Unlike the window manager's close, this button saves the settings before ending the program.
    SaveSettings(paths_.toolIniPath);
    platform::CloseAllWindows();
}

}  // namespace quillery

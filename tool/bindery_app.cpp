#include "tool/bindery_app.h"

#include <FL/Fl.H>

#include "platform/fltk/event_loop.h"
#include "tool/about2.h"
#include "tool/bam4.h"
#include "tool/bindery1.h"
#include "tool/form_style.h"

namespace quillery {

namespace {

// The main window's FormShow runs from the event loop, so that an error in
// the settings file is shown by the program's one error handler.
void FormShowLater(void* form) { static_cast<TForm1*>(form)->FormShow(); }

}  // namespace

int RunBinderyWindows(int, char**) {
    FL_NORMAL_SIZE = 12;  // the windows are laid out for 12-pixel text
    TForm2 Form2;
    TForm4 Form4;
    TForm1 Form1(Form2, Form4);
    Form4.OnSaveSettings = [&Form1] { Form1.SaveSettings(Form1.Paths().toolIniPath); };
    Form4.OnRestoreSettings = [&Form1] { Form1.LoadSettings(Form1.Paths().toolIniPath); };
    Form1.show();
    Fl::add_timeout(0.0, FormShowLater, &Form1);
    platform::RunEventLoop(kBinderyTitle);
    Fl::remove_timeout(FormShowLater, &Form1);
    return 0;
}

}  // namespace quillery

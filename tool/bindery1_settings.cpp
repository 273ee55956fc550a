// The main window's settings: out of and into its controls (and the
// editor's), and the load and save around the settings file.
#include <FL/Fl_Input.H>

#include "platform/fltk/input_text.h"
#include "platform/fltk/message_box.h"
#include "shared/wmiscio.h"
#include "tool/bam4.h"
#include "tool/bindery1.h"
#include "tool/form_style.h"

namespace quillery {

using platform::InputText;
using platform::SetInputText;

// Reads every control into a fresh ToolSettings, then lets Form4 add the fields it holds; the
// window is not changed.
ToolSettings TForm1::CurrentSettings() const {
    ToolSettings s;
    s.sourceFolder = DirectoryEdit1->Text();
    s.recurse = CheckBox7->value() != 0;
    s.encrypt = CheckBox16->value() != 0;
    s.exeBox = FilenameEdit1->Text();
    s.firstPage = InputText(*Edit7);
    s.caption = InputText(*Edit4);
    s.logoBox = FilenameEdit2->Text();
    // RadioButton1 wins over RadioButton3; when neither is on, the mode is TwoThirds.
    s.sizeMode = RadioButton1->value() ? WindowSizeMode::FullScreen
                 : RadioButton3->value() ? WindowSizeMode::Pixels
                                         : WindowSizeMode::TwoThirds;
    s.widthText = InputText(*Edit2);
    s.heightText = InputText(*Edit3);
    s.sizeable = CheckBox8->value() != 0;
    s.buttonsVisible = CheckBox1->value() != 0;
    s.popupMenu = CheckBox2->value() != 0;
    s.printing = CheckBox4->value() != 0;
    s.copy = CheckBox5->value() != 0;
    // Each editor check box sets the flag at the same index.
    for (std::size_t b = 0; b < ButtonBoxes.size(); ++b) s.buttons[b] = ButtonBoxes[b]->value() != 0;
    s.contactBox = InputText(*Edit6);
    s.passwordRequired = CheckBox3->value() != 0;
    s.passwordBox = InputText(*Edit5);
    Form4.StoreInto(s);
    return s;
}

// Each radio button is set on its own, so a mode of Pixels turns on only RadioButton3 and clears
// the other two.
void TForm1::ShowViewerSettings(const ToolSettings& s) {
    SetInputText(*Edit4, s.caption);
    FilenameEdit2->SetText(s.logoBox);
    RadioButton1->value(s.sizeMode == WindowSizeMode::FullScreen);
    RadioButton2->value(s.sizeMode == WindowSizeMode::TwoThirds);
    RadioButton3->value(s.sizeMode == WindowSizeMode::Pixels);
    SetInputText(*Edit2, s.widthText);
    SetInputText(*Edit3, s.heightText);
    CheckBox8->value(s.sizeable);
    CheckBox1->value(s.buttonsVisible);
    CheckBox2->value(s.popupMenu);
    CheckBox4->value(s.printing);
    CheckBox5->value(s.copy);
    for (std::size_t b = 0; b < ButtonBoxes.size(); ++b) ButtonBoxes[b]->value(s.buttons[b]);
}

// Fills every control CurrentSettings reads, with Form4 last, then redraws the window once.
void TForm1::ShowSettings(const ToolSettings& s) {
    DirectoryEdit1->SetText(s.sourceFolder);
    CheckBox7->value(s.recurse);
    CheckBox16->value(s.encrypt);
    FilenameEdit1->SetText(s.exeBox);
    SetInputText(*Edit7, s.firstPage);
    ShowViewerSettings(s);
    SetInputText(*Edit6, s.contactBox);
    CheckBox3->value(s.passwordRequired);
    SetInputText(*Edit5, s.passwordBox);
    Form4.LoadFrom(s);
    redraw();
}

// Keys the file does not reach (it stops at a refused file name) keep what
// the window shows, so the load starts from the window's own values.
void TForm1::LoadSettings(const std::string& fileName) {
    ToolSettings settings = CurrentSettings();
    try {
        quillery::LoadSettings(fileName, settings);
    } catch (...) {
        // A failed load still shows what was read before the failure, then passes the error on.
        ShowSettings(settings);
        throw;
    }
    ShowSettings(settings);
}

// Saving may fill in the password box (a required password left blank).
void TForm1::SaveSettings(const std::string& fileName) {
    ToolSettings settings = CurrentSettings();
    quillery::SaveSettings(fileName, settings);
    // Only the password box is written back; the other controls already hold what was saved.
    SetInputText(*Edit5, settings.passwordBox);
}

// The target box takes the chosen name through SetFileName, while the logo box takes it with its
// quotes stripped.
void TForm1::FilenameEdit1AfterDialog(const std::string& chosen) { FilenameEdit1->SetFileName(chosen); }

void TForm1::FilenameEdit2AfterDialog(const std::string& chosen) {
    FilenameEdit2->SetText(StripQuotes(chosen));
    platform::ShowMessageBox(
        "If you change the corner logo gif, Please make sure\ra copy is placed in the same directory as the compiler.",
        kBinderyTitle, platform::MessageIcon::Information);
}

}  // namespace quillery

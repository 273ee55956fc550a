// The button and menu editor's handlers and its share of the settings.
#include <FL/Fl_BMP_Image.H>
#include <sys/stat.h>

#include "platform/fltk/input_text.h"
#include "platform/fltk/message_box.h"
#include "shared/errors.h"
#include "shared/viewer_config.h"
#include "shared/wmiscio.h"
#include "tool/bam4.h"
#include "tool/form_style.h"

namespace quillery {

namespace {

// Shown by "Save and Close" when any bitmap box holds a bare file name.
constexpr const char* kBitmapsNote =
    "You have specified to supply new buttons for the viewer,\rPlease note: the bitmaps must be located in the same "
    "directory\ras the compiler when you compile your project.";
constexpr const char* kRestoreNote =
    "You must blank out the file names, Save and Restart the program\rif you wish to restore the original button "
    "graphics in this window.\r";

// True only when the path exists and is a regular file; a failed stat or a folder gives false.
bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The viewer's standard picture for a button, or nothing when it is missing.
std::unique_ptr<Fl_Image> StandardImage(std::size_t row, bool focused) {
    return platform::BuiltInButtonPicture(kButtonNames[row], focused);
}

}  // namespace

// Clears the menu selection, so the combo's button does nothing until a row is picked.
void TForm4::FormCreate() { SelectedMenuIndex = -1; }

void TForm4::ShowStandardImages(std::size_t row) {
    ExplorerButton[row]->SetNoFocusBitmap(StandardImage(row, false));
    ExplorerButton[row]->SetBitmap(StandardImage(row, true));
}

// Rebuilt from menuText_ each time, so the list shows the stored texts in their order.
void TForm4::ShowMenuTexts() {
    ListBox1->clear();
    for (const std::string& text : menuText_) ListBox1->AddRow(text);
}

// A choice that is not an existing regular file leaves the box and the preview as they were. For
// box 9, box % kRows gives row 2, and since 9 is not below kRows the focused bitmap is replaced.
void TForm4::FilenameEditAfterDialog(std::size_t box, const std::string& chosen) {
    if (!IsFile(chosen)) return;
    FilenameEdit[box]->SetFileName(chosen);
    auto image = std::make_unique<Fl_BMP_Image>(chosen.c_str());
    // The name is already in the box when an unreadable bitmap raises EInOutError; the preview
    // keeps its old picture.
    if (image->fail()) throw EInOutError("Bitmap image is not valid - " + chosen);
    const std::size_t row = box % kRows;
    if (box < kRows) ExplorerButton[row]->SetNoFocusBitmap(std::move(image));
    else ExplorerButton[row]->SetBitmap(std::move(image));
}

void TForm4::EditChange(std::size_t row) { ExplorerButton[row]->SetCaption(platform::InputText(*Edit[row])); }

// An ItemIndex below zero means no row is picked, which leaves the combo's text unchanged.
void TForm4::ListBox1Click() {
    SelectedMenuIndex = ListBox1->ItemIndex();
    if (SelectedMenuIndex >= 0) ComboEdit1->SetText(menuText_[static_cast<std::size_t>(SelectedMenuIndex)]);
}

void TForm4::ComboEdit1ButtonClick() {
    if (SelectedMenuIndex < 0) return;
    // The text goes both into menuText_ and into the list row, keeping the two in step.
    menuText_[static_cast<std::size_t>(SelectedMenuIndex)] = ComboEdit1->Text();
    ListBox1->SetRow(SelectedMenuIndex, ComboEdit1->Text());
}

// The settings are saved before the names are checked, so the note never holds back the save.
void TForm4::Button2Click() {
    if (OnSaveSettings) OnSaveSettings();
    // A picture named with its folder is packed from there; only bare names
    // are taken in the program folder.
    bool anyBareName = false;
    for (const auto& box : FilenameEdit) {
        const std::string name = StripQuotes(box->Text());
        // A name is bare when it is non-blank after trimming and has no '/': "back.bmp" is bare,
        // "pics/back.bmp" is not. One bare name among the fourteen boxes is enough.
        anyBareName = anyBareName || (!TrimSpaces(name).empty() && name.find('/') == std::string::npos);
    }
    if (anyBareName) platform::ShowMessageBox(kBitmapsNote, kBinderyTitle, platform::MessageIcon::Information);
    hide();
}

void TForm4::Button1Click() {
    if (OnRestoreSettings) OnRestoreSettings();
    platform::ShowMessageBox(kRestoreNote, kBinderyTitle, platform::MessageIcon::Information);
}

void TForm4::StoreInto(ToolSettings& settings) const {
    for (std::size_t row = 0; row < kRows; ++row) {
        // Box row holds the row's non-focused name and box row + kRows its focused one, matching
        // FilenameEdit's order.
        settings.noFocusBox[row] = FilenameEdit[row]->Text();
        settings.focusBox[row] = FilenameEdit[row + kRows]->Text();
        settings.buttonText[row] = platform::InputText(*Edit[row]);
    }
    settings.menuText = menuText_;
}

// Names go into the boxes as they are; the preview pictures stay as they
// were, since only a choice in a box's dialog loads a picture.
void TForm4::LoadFrom(const ToolSettings& settings) {
    for (std::size_t row = 0; row < kRows; ++row) {
        FilenameEdit[row]->SetText(settings.noFocusBox[row]);
        FilenameEdit[row + kRows]->SetText(settings.focusBox[row]);
        platform::SetInputText(*Edit[row], settings.buttonText[row]);
        // Copies the loaded caption onto the preview button.
        EditChange(row);
    }
    menuText_ = settings.menuText;
    // The list's selected row is read before ShowMenuTexts clears the list and is put back
    // afterwards.
    const int selected = ListBox1->value();
    ShowMenuTexts();
    ListBox1->value(selected);
}

}  // namespace quillery

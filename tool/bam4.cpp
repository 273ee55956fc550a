/*
 * Builds the "Buttons and Menu" window: seven rows, each with a non-focused and a focused bitmap
 * box, a preview button and a caption box, and a menu column of eleven editable texts. The
 * constants below fix the layout. The constructor builds the rows and the menu column, then the
 * two bottom buttons, and connects their handlers before end() closes the window's group. Each
 * box's handler is set as the box is built, and FormCreate runs last, once every widget exists.
 */
#include "tool/bam4.h"

#include <FL/Fl.H>

#include "platform/fltk/bind_callback.h"
#include "shared/viewer_config.h"
#include "tool/form_style.h"

namespace quillery {

namespace {

constexpr int kWidth = 860;
constexpr int kHeight = 430;
// Row r starts kFirstRowTop + r * kRowHeight down, so row 0 sits at 50 and the last row, 6, at
// 326.
constexpr int kFirstRowTop = 50;
constexpr int kRowHeight = 46;
constexpr int kNoFocusLeft = 70;
constexpr int kFocusLeft = 280;
constexpr int kBoxWidth = 200;
constexpr int kPreviewLeft = 492;
constexpr int kCaptionLeft = 552;
constexpr int kCaptionWidth = 90;
constexpr int kMenuLeft = 662;
constexpr int kMenuWidth = 188;

constexpr const char* kNoFocusHint = "A bitmap (20 x 17) shown on this button while the mouse is not over it.";
constexpr const char* kFocusHint = "A bitmap (20 x 17) shown on this button while the mouse is over it.";
constexpr const char* kPreviewHint = "How the button will look in the viewer: point at it to see the focused bitmap.";
constexpr const char* kCaptionHint = "The caption shown below this button's picture.";
constexpr const char* kMenuHint =
    "Click the menu text you want to edit .\nEdit it in the edit box above. \nThen press the little button to update "
    "the list.";

platform::FileDialogOptions BitmapDialog() {
    platform::FileDialogOptions options;
    options.title = "Choose a Button Bitmap";
    options.filter = "Bitmap Files\t*.bmp";
    return options;
}

}  // namespace

TForm4::TForm4() : Fl_Double_Window(kWidth, kHeight, "Buttons and Menu") {
    color(NavyColor());
    xclass("bindery");
    BuildImageRows();
    BuildMenuPart();
    // Starts 190 left of the menu column, at 472, and ends at 652, the x of the vertical rule
    // drawn in BuildImageRows.
    Button1 = MakeButton(kMenuLeft - 190, kHeight - 42, 180, 28, "Restore Last Saved",
                         "Load the settings saved last, here and in the main window.");
    Button2 = MakeButton(kMenuLeft, kHeight - 42, kMenuWidth, 28, "Save and Close",
                         "Save all settings and close this window.");
    platform::Connect<&TForm4::Button1Click>(*Button1, *this);
    platform::Connect<&TForm4::Button2Click>(*Button2, *this);
    end();
    FixAndCentre(*this);
    FormCreate();
}

TForm4::~TForm4() = default;

void TForm4::BuildImageRows() {
    auto& d = decorations_;
    // Spans both bitmap columns, from kNoFocusLeft (70) to the focused box's right edge (280 + 200
    // = 480).
    d.push_back(MakeHeading(kNoFocusLeft, 6, kFocusLeft + kBoxWidth - kNoFocusLeft, 20, "IMAGES  (20 x 17)"));
    d.back()->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE);
    d.push_back(MakeLabel(kNoFocusLeft, 28, kBoxWidth, 18, "Non Focused Button"));
    d.push_back(MakeLabel(kFocusLeft, 28, kBoxWidth, 18, "Focused Button"));
    d.push_back(MakeLabel(kCaptionLeft, 28, kCaptionWidth, 18, "Caption"));
    for (std::size_t row = 0; row < kRows; ++row)
        BuildImageRow(row, kFirstRowTop + static_cast<int>(row) * kRowHeight);
    d.push_back(MakeRule(kMenuLeft - 10, 8, 1, kHeight - 62));
}

void TForm4::BuildImageRow(std::size_t row, int top) {
    decorations_.push_back(MakeLabel(8, top + 10, kNoFocusLeft - 14, 22, kButtonNames[row]));
    decorations_.back()->align(FL_ALIGN_RIGHT | FL_ALIGN_INSIDE);
    for (std::size_t column = 0; column < 2; ++column) {
        // Non-focused boxes take slots 0..6 and focused ones 7..13; for row 2, column 1 gives 2 +
        // 7 = 9.
        const std::size_t box = row + column * kRows;
        FilenameEdit[box] = std::make_unique<platform::TFilenameEdit>(column == 0 ? kNoFocusLeft : kFocusLeft,
                                                                      top + 9, kBoxWidth, 24, BitmapDialog());
        FilenameEdit[box]->Hint(column == 0 ? kNoFocusHint : kFocusHint);
        // The box index is captured by value, so each box reports its own slot when its dialog
        // closes.
        FilenameEdit[box]->OnAfterDialog = [this, box](const std::string& chosen) {
            FilenameEditAfterDialog(box, chosen);
        };
    }
    ExplorerButton[row] = std::make_unique<platform::TExplorerButton>(kPreviewLeft, top + 2);
    ExplorerButton[row]->tooltip(kPreviewHint);
    ShowStandardImages(row);
    Edit[row] = MakeEdit(kCaptionLeft, top + 9, kCaptionWidth, 24, kButtonNames[row], kCaptionHint);
    Edit[row]->when(FL_WHEN_CHANGED);
    // All seven caption boxes share this one callback; it finds the box that changed by comparing
    // its pointer with each Edit entry.
    Edit[row]->callback([](Fl_Widget* edit, void* self) {
        auto* form = static_cast<TForm4*>(self);
        for (std::size_t index = 0; index < kRows; ++index)
            if (form->Edit[index].get() == edit) form->EditChange(index);
    }, this);
    // Gives the preview its caption at once, taken from the button name the box was just given,
    // before anything is typed.
    EditChange(row);
}

void TForm4::BuildMenuPart() {
    decorations_.push_back(MakeHeading(kMenuLeft, 6, kMenuWidth, 20, "Menu"));
    decorations_.push_back(MakeLabel(kMenuLeft, 28, kMenuWidth, 18, "TEXT"));
    ComboEdit1 = std::make_unique<platform::TComboEdit>(kMenuLeft, kFirstRowTop + 9, kMenuWidth, 24);
    ComboEdit1->Hint(kMenuHint);
    ComboEdit1->OnButtonClick = [this] { ComboEdit1ButtonClick(); };
    ListBox1 = std::make_unique<platform::TListBox>(kMenuLeft, kFirstRowTop + 40, kMenuWidth, 190);
    ListBox1->tooltip(kMenuHint);
    ListBox1->OnClick = [this] { ListBox1Click(); };
    // The list starts from the default texts; ShowMenuTexts then copies menuText_ into ListBox1
    // row by row.
    for (std::size_t row = 0; row < kMenuRows; ++row) menuText_[row] = kDefaultMenuTexts[row];
    ShowMenuTexts();
}

}  // namespace quillery

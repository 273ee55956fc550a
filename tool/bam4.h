#pragma once
// "Buttons and Menu": the editor of the viewer's tool bar buttons (two
// bitmaps and a caption for each, with a live preview) and of its pop-up
// menu texts.  Its values are saved and loaded with the main window's.
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/fltk/combo_edit.h"
#include "platform/fltk/explorer_button.h"
#include "platform/fltk/filename_edit.h"
#include "platform/fltk/list_box.h"
#include "tool/settings/tool_settings.h"

namespace quillery {

class TForm4 : public Fl_Double_Window {
public:
    static constexpr std::size_t kRows = 7;    // Back, Forward, Open, Home, Search, Print, Exit
    static constexpr std::size_t kMenuRows = 11;

    TForm4();
    ~TForm4() override;
    TForm4(const TForm4&) = delete;
    TForm4& operator=(const TForm4&) = delete;

    // The editor's part of the settings, out of and into its controls.
    void StoreInto(ToolSettings& settings) const;
    void LoadFrom(const ToolSettings& settings);

    // The main window's settings routines with QUILLERY.INI, which "Save and
    // Close" and "Restore Last Saved" run.
    std::function<void()> OnSaveSettings;
    std::function<void()> OnRestoreSettings;

    // The menu row last picked, from 0, or -1 when none.
    int SelectedMenuIndex = -1;

    void FormCreate();
    // FilenameEdit1AfterDialog .. FilenameEdit14AfterDialog: `box` 0-6 are
    // the non-focused images of rows Back .. Exit, 7-13 the focused ones.
    void FilenameEditAfterDialog(std::size_t box, const std::string& chosen);
    void EditChange(std::size_t row);  // Edit1Change .. Edit7Change
    void ListBox1Click();
    void ComboEdit1ButtonClick();
    void Button1Click();  // "Restore Last Saved"
    void Button2Click();  // "Save and Close"

private:
    void BuildImageRows();
    void BuildImageRow(std::size_t row, int top);
    void BuildMenuPart();
    void ShowStandardImages(std::size_t row);
    void ShowMenuTexts();

    // FilenameEdit1..7 (non-focused) then FilenameEdit8..14 (focused).
    std::array<std::unique_ptr<platform::TFilenameEdit>, 2 * kRows> FilenameEdit;
    std::array<std::unique_ptr<platform::TExplorerButton>, kRows> ExplorerButton;  // 1..7
    std::array<std::unique_ptr<Fl_Input>, kRows> Edit;                             // 1..7
    std::unique_ptr<platform::TComboEdit> ComboEdit1;
    std::unique_ptr<platform::TListBox> ListBox1;
    std::unique_ptr<Fl_Button> Button1;
    std::unique_ptr<Fl_Button> Button2;
    std::vector<std::unique_ptr<Fl_Widget>> decorations_;

    std::array<std::string, kMenuRows> menuText_;  // ListBox1's rows, Latin-1
};

}  // namespace quillery

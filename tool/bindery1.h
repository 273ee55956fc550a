#pragma once
// Bindery's main window: every setting of the e-book to be built, in three
// panels (FILES, VIEWER, SECURITY) shown by widening the window, the file
// list that files are dropped into, and the window's commands.
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/fltk/directory_edit.h"
#include "platform/fltk/file_drop.h"
#include "platform/fltk/filename_edit.h"
#include "platform/fltk/list_box.h"
#include "platform/fltk/office_caption.h"
#include "platform/fltk/web_label.h"
#include "tool/compile/compile_pipeline.h"
#include "tool/product_logo.h"

namespace quillery {

class TForm2;
class TForm4;

class TForm1 : public Fl_Double_Window {
public:
    // Window widths that show the left panel, the left and middle panels,
    // and all three.
    static constexpr int kFilesWidth = 242;
    static constexpr int kViewerWidth = 481;
    static constexpr int kSecurityWidth = 692;
    static constexpr int kFormHeight = 460;

    // The about window and the button and menu editor that this window opens.
    TForm1(TForm2& about, TForm4& editor);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Fill the window and the editor from a settings file, or write theirs.
    void LoadSettings(const std::string& fileName);
    void SaveSettings(const std::string& fileName);
    const CompilePaths& Paths() const { return paths_; }

    void FormCreate();
    void FormShow();
    void FormClose();  // closed by the window manager: ends without saving
    void Button5Click();  // ">>" / "<<" of the FILES panel
    void Button6Click();  // ">>" / "<<" of the VIEWER panel
    void WebLabel1Click();  // "Help OFF" / "Help ON"
    void Button9Click();  // "Help"
    void Button3Click();  // "Launch Explorer"
    void SpeedButton2Click();  // "About"
    void Button8Click();  // "Button Images/Text and Menu Text"
    void Button4Click();  // "Close"
    void Button1Click();  // "Compile HTML Files"
    void Button2Click();  // "Clear File List"
    void ListBox1DblClick();
    void URLLabel1Click();  // the support address
    void FilenameEdit1AfterDialog(const std::string& chosen);
    void FilenameEdit2AfterDialog(const std::string& chosen);
    void mdDropFiles1FilesDroped(const std::vector<std::string>& paths);

    int handle(int event) override;

private:
    void BuildFilesPanel();
    void BuildFilesPanelLists();
    void BuildViewerPanel();
    void BuildViewerPanelOptions();
    void BuildSecurityPanel();
    void ConnectEvents();
    void SetFormWidth(int width);
    void RefreshFileList();
    ToolSettings CurrentSettings() const;
    void ShowSettings(const ToolSettings& settings);
    void ShowViewerSettings(const ToolSettings& settings);

    TForm2& Form2;
    TForm4& Form4;
    CompilePaths paths_;  // StartFolder, ToolIniPath, ViewerCfgPath, program folder
    FileList fileList_;   // ListBox1's entries
    std::vector<std::string> lastDrop_;  // the most recent drop's paths
    platform::FileDropReceiver mdDropFiles1;

    // Parents first: a child takes itself out of its group when it goes.
    std::unique_ptr<platform::TMSOfficeCaption> MSOfficeCaption1;
    std::unique_ptr<Fl_Group> Panel1;  // FILES
    std::unique_ptr<Fl_Group> Panel2;  // VIEWER
    std::unique_ptr<Fl_Group> Panel3;  // SECURITY
    // FILES
    std::unique_ptr<platform::TWebLabel> WebLabel1;
    std::unique_ptr<Fl_Button> Button5;
    std::unique_ptr<platform::TDirectoryEdit> DirectoryEdit1;
    std::unique_ptr<Fl_Check_Button> CheckBox7;   // Recurse Directories
    std::unique_ptr<Fl_Check_Button> CheckBox16;  // Encrypt HTML
    std::unique_ptr<Fl_Input> Edit7;              // Start HTML File Name
    std::unique_ptr<platform::TFilenameEdit> FilenameEdit1;  // the target
    std::unique_ptr<platform::TListBox> ListBox1;
    std::unique_ptr<Fl_Button> Button2;
    std::unique_ptr<Fl_Button> Button3;
    std::unique_ptr<Fl_Button> Button1;
    std::unique_ptr<Fl_Button> SpeedButton2;
    std::unique_ptr<Fl_Button> Button9;
    std::unique_ptr<Fl_Button> Button4;
    // VIEWER
    std::unique_ptr<Fl_Button> Button6;
    std::unique_ptr<Fl_Input> Edit4;                         // viewer caption
    std::unique_ptr<platform::TFilenameEdit> FilenameEdit2;  // corner logo
    std::unique_ptr<Fl_Round_Button> RadioButton1;  // Full Screen
    std::unique_ptr<Fl_Round_Button> RadioButton2;  // 2/3rd Screen Resolution
    std::unique_ptr<Fl_Round_Button> RadioButton3;  // Pixels
    std::unique_ptr<Fl_Input> Edit2;  // width
    std::unique_ptr<Fl_Input> Edit3;  // height
    std::unique_ptr<Fl_Check_Button> CheckBox8;  // Make Viewer Sizeable
    std::unique_ptr<Fl_Check_Button> CheckBox1;  // Enable Button Panel and Logo
    std::unique_ptr<Fl_Check_Button> CheckBox2;  // Enable Pop-Up Menu
    std::unique_ptr<Fl_Check_Button> CheckBox4;  // Enable Printing
    std::unique_ptr<Fl_Check_Button> CheckBox5;  // Enable Copy to Clipboard
    std::array<std::unique_ptr<Fl_Check_Button>, 6> ButtonBoxes;  // CheckBox9 .. CheckBox14
    // SECURITY
    std::unique_ptr<Fl_Input> Edit6;             // contact address
    std::unique_ptr<Fl_Check_Button> CheckBox3;  // Viewer requires Password
    std::unique_ptr<Fl_Input> Edit5;             // password
    std::unique_ptr<Fl_Button> Button8;
    std::unique_ptr<TProductLogo> Image1;
    std::unique_ptr<platform::TWebLabel> URLLabel1;
    // Labels and rules, which nothing refers to.
    std::vector<std::unique_ptr<Fl_Widget>> decorations_;
};

}  // namespace quillery

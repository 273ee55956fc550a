#pragma once
// The "Search For..." dialog: Find and Find Next in the page shown, and
// Search All Pages through the files of the viewer's root folder and its
// subfolders (viewer/search).  Ctrl+F in the reading window opens it, as the
// Search command does.
#include <functional>
#include <memory>
#include <string>

class Fl_Box;
class Fl_Button;
class Fl_Double_Window;
class Fl_Input;

namespace quillery {

class SearchWalk;
class TFrameViewer;

class TForm2 {
public:
    // `enableBackButton` is called when Search All Pages opens a file.
    TForm2(TFrameViewer& viewer, std::function<void()> enableBackButton);
    ~TForm2();
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    // Shows the dialog and returns when the reader closes it.  The other
    // windows keep painting meanwhile but take no input.
    void ShowModal();

    // Event handlers.
    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click();

private:
    void Inform(const std::string& text);
    void ReportToTests(const std::string& line) const;

    TFrameViewer& viewer_;
    std::function<void()> enableBackButton_;
    // The controls go before the form and take themselves out of it.
    std::unique_ptr<Fl_Double_Window> form_;
    std::unique_ptr<Fl_Input> edit1_;
    std::unique_ptr<Fl_Button> button1_;
    std::unique_ptr<Fl_Button> button2_;
    std::unique_ptr<Fl_Button> button3_;
    std::unique_ptr<Fl_Box> label1_;
    // The file list and its walk; made by FormShow, dropped by Close.
    std::unique_ptr<SearchWalk> walk_;
    bool reportToTests_ = false;
};

}  // namespace quillery

#include "viewer/search2.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

#include "controls/frame_viewer.h"
#include "platform/core/text_encoding.h"
#include "platform/fltk/bind_callback.h"
#include "platform/fltk/message_box.h"
#include "platform/fltk/literal_label.h"
#include "viewer/search/page_search.h"
#include "viewer/search/search_walk.h"

namespace quillery {

namespace {

constexpr int kFormWidth = 450;
constexpr int kFormHeight = 121;
constexpr int kFormTop = 150;
constexpr int kButtonLeft = 305;
constexpr int kButtonWidth = 125;
constexpr int kButtonHeight = 25;

}  // namespace

TForm2::TForm2(TFrameViewer& viewer, std::function<void()> enableBackButton)
    : viewer_(viewer),
      enableBackButton_(std::move(enableBackButton)),
      reportToTests_(std::getenv("QUILLERY_PRINT_SEARCH") != nullptr) {
    form_ = std::make_unique<Fl_Double_Window>(kFormWidth, kFormHeight, "Search For...");
    edit1_ = std::make_unique<Fl_Input>(20, 8, 265, 21);
    // Longer texts cannot be matched in the page files.
    edit1_->maximum_size(static_cast<int>(kMaxSearchText));
    button1_ = std::make_unique<Fl_Button>(kButtonLeft, 6, kButtonWidth, kButtonHeight, "Find");
    button2_ = std::make_unique<Fl_Button>(kButtonLeft, 6 + kButtonHeight + 8, kButtonWidth, kButtonHeight,
                                           "Search All Pages");
    button3_ = std::make_unique<Fl_Button>(kButtonLeft, 6 + 2 * (kButtonHeight + 8), kButtonWidth, kButtonHeight,
                                           "Close");
    label1_ = std::make_unique<Fl_Box>(20, 40, 265, 21);
    label1_->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    form_->end();
    platform::Connect<&TForm2::Button1Click>(*button1_, *this);
    platform::Connect<&TForm2::Button2Click>(*button2_, *this);
    platform::Connect<&TForm2::Button3Click>(*button3_, *this);
    // The window manager's close box does what Close does.
    platform::Connect<&TForm2::Button3Click>(*form_, *this);
}

TForm2::~TForm2() = default;

// The other windows go on painting (an opened page shows at once) while
// only this one takes input.  An error in a handler ends that command only.
void TForm2::ShowModal() {
    FormShow();
    form_->set_modal();
    form_->show();
    while (form_->shown()) {
        try {
            Fl::wait();
        } catch (const std::exception& error) {
            platform::ShowMessageBox(error.what(), "Quillery", platform::MessageIcon::Error);
        }
    }
}

void TForm2::FormShow() {
    label1_->copy_label("");
    form_->position(Fl::w() / 2 - kFormWidth / 2, kFormTop);
    button1_->label("Find");
    viewer_.SetCaretPos(0);
    walk_ = std::make_unique<SearchWalk>(viewer_.ServerRoot(), viewer_.DocumentFile());
}

// Find / Find Next: on from the last hit; at the end, back to the top.
void TForm2::Button1Click() {
    const std::string text = edit1_->value();
    if (viewer_.FindText(text, false)) {
        ReportToTests("finds " + text);
        button1_->label("Find Next");
        return;
    }
    Inform(platform::Utf8ToLatin1(text) + " - Text not Found");
    button1_->label("Find");
    viewer_.SetCaretPos(0);
}

// Search All Pages / Next File: opens the next file that holds the text.
void TForm2::Button2Click() {
    if (!walk_ || walk_->Empty()) {
        Inform("No Files to Search");
        return;
    }
    // The box gives UTF-8; a page may store the same text in Latin-1.
    const std::string typed = edit1_->value();
    std::vector<std::string> forms{typed};
    if (const std::string latin1 = platform::Utf8ToLatin1(typed); latin1 != typed) forms.push_back(latin1);
    const SearchEntry* found = walk_->NextHoldingAny(forms);
    if (found == nullptr) {
        Inform("No more files to search");
        button2_->label("Find in Files");
        return;
    }
    // File names are UTF-8 here, and upper-casing touches A-Z only.
    label1_->copy_label(platform::LiteralLabel(found->name).c_str());
    ReportToTests("opens " + found->name);
    viewer_.OpenFile(found->path);
    viewer_.FindText(edit1_->value(), false);
    button2_->label("Next File");
    if (enableBackButton_) enableBackButton_();
}

void TForm2::Button3Click() {
    label1_->copy_label("");
    walk_.reset();
    form_->hide();
}

// With QUILLERY_PRINT_SEARCH set, what the dialog says and opens goes to
// standard output too, for tests that search as a reader does.
void TForm2::ReportToTests(const std::string& line) const {
    if (!reportToTests_) return;
    std::printf("SEARCH %s\n", line.c_str());
    std::fflush(stdout);
}

void TForm2::Inform(const std::string& text) {
    ReportToTests("says " + text);
    platform::ShowMessageBox(text, "Information", platform::MessageIcon::Information);
}

}  // namespace quillery

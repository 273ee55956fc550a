// The main window's file list: drops, removing and clearing entries, and
// "Compile HTML Files", which builds the e-book from the list.
#include <FL/Fl.H>

#include "platform/fltk/message_box.h"
#include "tool/bindery1.h"
#include "tool/form_style.h"

namespace quillery {

namespace {

// The compile talks to the author in message boxes and shows the hourglass
// on the main window while it works.
class TForm1CompileUi final : public CompileUi {
public:
    explicit TForm1CompileUi(Fl_Window& window) : window_(window) {}

    void ShowError(const std::string& text) override { Show(text, platform::MessageIcon::Error); }
    void ShowInformation(const std::string& text) override { Show(text, platform::MessageIcon::Information); }
    bool AskYesNo(const std::string& text) override {
        return platform::ShowMessageBox(text, kBinderyTitle, platform::MessageIcon::Warning,
                                        platform::MessageButtons::YesNo) == platform::MessageResult::Yes;
    }
    void SetBusy(bool busy) override {
        window_.cursor(busy ? FL_CURSOR_WAIT : FL_CURSOR_DEFAULT);
        Fl::flush();
    }

private:
    static void Show(const std::string& text, platform::MessageIcon icon) {
        platform::ShowMessageBox(text, kBinderyTitle, icon);
    }

    Fl_Window& window_;
};

}  // namespace

int TForm1::handle(int event) {
    // Files dropped anywhere on the window go into the list, except on the
    // target box, which takes a dropped file as its name.
    const bool overTarget = (event == FL_DND_ENTER || event == FL_DND_DRAG) && FilenameEdit1->visible_r() &&
                            Fl::event_inside(FilenameEdit1.get());
    if (!overTarget && mdDropFiles1.Handle(event, *this)) return 1;
    return Fl_Double_Window::handle(event);
}

void TForm1::RefreshFileList() {
    ListBox1->clear();
    for (const std::string& path : fileList_.Items()) ListBox1->AddRow(path);
}

void TForm1::mdDropFiles1FilesDroped(const std::vector<std::string>& paths) {
    lastDrop_ = paths;
    for (const std::string& path : paths) fileList_.AddUnique(path);
    RefreshFileList();
}

void TForm1::ListBox1DblClick() {
    const int selected = ListBox1->ItemIndex();
    if (selected < 0) return;
    fileList_.Remove(static_cast<std::size_t>(selected));
    RefreshFileList();
}

void TForm1::Button2Click() {
    fileList_.Clear();
    RefreshFileList();
}

void TForm1::Button1Click() {
    ToolSettings settings = CurrentSettings();
    TForm1CompileUi ui(*this);
    try {
        CompileBook(settings, fileList_, lastDrop_, paths_, ui);
    } catch (...) {
        ShowSettings(settings);
        RefreshFileList();
        throw;
    }
    // The compile's save may have filled in the password box.
    ShowSettings(settings);
    RefreshFileList();
}

}  // namespace quillery

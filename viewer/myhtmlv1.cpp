#include "viewer/myhtmlv1.h"

#include <FL/Fl.H>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

#include "controls/key_table.h"
#include "platform/core/text_encoding.h"
#include "platform/fltk/message_box.h"
#include "platform/fltk/window_manager.h"
#include "shared/viewer_start.h"
#include "shared/wmiscio.h"
#include "viewer/window_mapping.h"

namespace quillery {

namespace {

// The window as designed, kept when there is no start page to show.
constexpr int kDesignLeft = 216;
constexpr int kDesignTop = 160;
constexpr int kDesignWidth = 772;
constexpr int kDesignHeight = 546;
// Documents the window's history keeps.
constexpr int kHistoryLength = 30;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

TForm1::TForm1(const ViewerConfig& config, const std::vector<std::string>& extractedFiles,
               const std::string& extractionFolder, const std::string& openFile)
    : Fl_Double_Window(kDesignLeft, kDesignTop, kDesignWidth, kDesignHeight),
      caption_(platform::Latin1ToUtf8(config.caption.substr(0, kMaxCaptionLength))),
      drop_([this](const std::vector<std::string>& paths) { commands_->FilesDropped(paths); }) {
    label(caption_.c_str());
    xclass("leafview");
    const int top = config.buttonsVisible ? ToolBar::kHeight : 0;
    toolBar_ = std::make_unique<ToolBar>(0, 0, w(), config, extractionFolder, [this](ReaderCommand c) { Run(c); });
    if (!config.buttonsVisible) toolBar_->hide();
    viewer_ = std::make_unique<FrameViewerWidget>(0, top, w(), h() - top);
    end();
    resizable(viewer_.get());
    menu_ = std::make_unique<ReaderMenu>(config);
    ConfigureViewer(config);
    toolBar_->ShowLogo(PrepareLogoFile(config, extractionFolder));
    ShowStartPage(config, extractedFiles, openFile);
    fixedSize_ = !config.sizeable;
    if (fixedSize_) size_range(w(), h(), w(), h());
    if (!Viewer().SetFocus()) Fl::focus(viewer_.get());
    probe_ = ReaderProbe::FromEnvironment(*this, *toolBar_);
}

TForm1::~TForm1() {
    probe_.reset();
    Fl::remove_timeout(ShowPopupMenu, this);
    commands_->StopSound();
    commands_.reset();
    searchDialog_.reset();
    if (!state_.startFolder.empty() && ::chdir(state_.startFolder.c_str()) != 0) {
        // The start folder went away meanwhile; nothing needs it any more.
    }
}

void TForm1::ConfigureViewer(const ViewerConfig& config) {
    state_.startFolder = GetCurrentFolder();
    state_.contactAddress = config.contactAddress;
    state_.printPermission = config.printing;
    TFrameViewer& viewer = Viewer();
    viewer.SetViewImages(true);
    viewer.SetHistoryMaxCount(kHistoryLength);
    viewer.SetNoSelect(!config.select);
    searchDialog_ = std::make_unique<TForm2>(viewer, [this] { toolBar_->EnableHistoryButtons(true, Viewer().FwdButtonEnabled()); });
    commands_ = std::make_unique<ViewerCommands>(
        viewer, state_,
        ViewerCommands::WindowHooks{[this] { searchDialog_->ShowModal(); }, [this] { hide(); },
                                    [this](bool back, bool forward) { toolBar_->EnableHistoryButtons(back, forward); }});
    // The menu opens once the click is over, outside the viewer's own
    // handling of it: a command may replace the page that was clicked.
    viewer.OnRightClick = [this](const RightClickParameters&) { Fl::add_timeout(0.0, ShowPopupMenu, this); };
    // The book's permissions go into the key table for every frame; what
    // the keys ask of the program itself runs as its buttons and menu do
    // (Print in a book that forbids it says so).
    viewer_->SetKeyPermissions(KeyPermissionsOf(config));
    viewer_->OnKeyCommand = [this](KeyCommand command) {
        switch (command) {
        case KeyCommand::Open: Run(ReaderCommand::Open); return true;
        case KeyCommand::Home: Run(ReaderCommand::Home); return true;
        case KeyCommand::StopSound: Run(ReaderCommand::StopSound); return true;
        case KeyCommand::Print:
        case KeyCommand::PrintingDisabled: Run(ReaderCommand::Print); return true;
        default: return false;
        }
    };
    viewer.ViewerEventsChanged();
    if (std::getenv("QUILLERY_PRINT_SUBMISSIONS") != nullptr) PrintSubmissions(viewer);
}

// The start page as the book names it, or the command line's file; the
// window takes its configured size once there is something to show.
void TForm1::ShowStartPage(const ViewerConfig& config, const std::vector<std::string>& extractedFiles,
                           const std::string& openFile) {
    TFrameViewer& viewer = Viewer();
    state_.rootFolder = state_.startFolder;
    state_.currentFile = FindStartPage(extractedFiles, config.firstPage);
    if (!state_.currentFile.empty()) state_.rootFolder = FolderOf(state_.currentFile);
    if (::chdir(state_.rootFolder.c_str()) != 0) state_.rootFolder = GetCurrentFolder();
    viewer.SetServerRoot(state_.rootFolder);
    if (!openFile.empty()) {
        state_.currentFile = openFile;
        state_.rootFolder = FolderOf(openFile);
        viewer.SetServerRoot(state_.rootFolder);
    }
    state_.homeFile = state_.currentFile;
    state_.currentExtension = UpperExtension(state_.currentFile);
    if (!IsRegularFile(state_.currentFile)) {
        platform::ShowMessageBox("File not found - " + state_.currentFile, "Error", platform::MessageIcon::Error);
        return;
    }
    try {
        OpenByPictureTest(viewer, state_.currentFile);
    } catch (const std::exception& error) {
        platform::ShowMessageBox(error.what(), "Error", platform::MessageIcon::Error);
    }
    int screenX = 0;
    int screenY = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    Fl::screen_work_area(screenX, screenY, screenWidth, screenHeight);
    const WindowPlace screen{screenX, screenY, screenWidth, screenHeight};
    WindowPlace place = StartWindowPlace(config.width, config.height, screen);
    // Maximised, the window manager sizes the window and its frame to the
    // screen; the two-thirds place is where it goes back to.  Without a
    // window manager there is no frame, and the window fills the work area.
    if (place.maximised && platform::WindowManagerMaximises()) {
        maximise_ = true;
        place = StartWindowPlace(2, 2, screen);
    }
    resize(place.x, place.y, place.width, place.height);
}

void TForm1::show() {
    if (!shown() && (fixedSize_ || maximise_)) {
        BeforeMapping(*this, [this] {
            if (fixedSize_) platform::MarkMoveAndCloseOnly(*this);
            if (maximise_) platform::MarkMaximised(*this);
        });
    }
    Fl_Double_Window::show();
}

void TForm1::HandOver(const std::string& file) {
    if (!IsRegularFile(file)) return;
    commands_->OpenAsHomeFile(file);
}

void TForm1::Run(ReaderCommand command) {
    switch (command) {
    case ReaderCommand::Back: commands_->Back(); break;
    case ReaderCommand::Forward: commands_->Forward(); break;
    case ReaderCommand::Open: commands_->Open(); break;
    case ReaderCommand::Home: commands_->Home(); break;
    case ReaderCommand::Search: commands_->Search(); break;
    case ReaderCommand::Print: commands_->Print(); break;
    case ReaderCommand::Exit: commands_->Exit(); break;
    case ReaderCommand::SelectAll: commands_->SelectAll(); break;
    case ReaderCommand::Copy: commands_->CopyToClipboard(); break;
    case ReaderCommand::StopSound: commands_->StopSound(); break;
    case ReaderCommand::About: commands_->About(); break;
    }
}

void TForm1::ShowPopupMenu(void* data) {
    auto& self = *static_cast<TForm1*>(data);
    if (const std::optional<ReaderCommand> chosen = self.menu_->Popup()) self.Run(*chosen);
}

// Dropped files come to the whole window.  The frames' viewers take their
// keys first; a key no widget took (the focus on the tool bar, say) is
// looked up in the same key table under the same permissions.
int TForm1::handle(int event) {
    if (drop_.Handle(event, *this)) return 1;
    const int used = Fl_Double_Window::handle(event);
    if (used != 0 || event != FL_SHORTCUT) return used;
    if (const std::optional<ReaderCommand> command = ReaderCommandOf(LookUpKey(EventKeyStroke(), viewer_->AllowedKeys()))) {
        Run(*command);
        return 1;
    }
    return 0;
}

// For tests that fill in a form as a reader does: each submission goes to
// standard output as "SUBMIT method action" and its lines, then "END".
void TForm1::PrintSubmissions(TFrameViewer& viewer) {
    viewer.OnFormSubmit = [](THTMLViewer&, const FormSubmission& submission) {
        std::printf("SUBMIT %s %s\n", submission.Method.c_str(), submission.Action.c_str());
        for (const std::string& line : submission.Results) std::printf("%s\n", line.c_str());
        std::printf("END\n");
        std::fflush(stdout);
    };
}

}  // namespace quillery

#include "viewer/myhtmlv1.h"

#include <FL/Fl.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "platform/core/text_encoding.h"
#include "platform/fltk/message_box.h"

namespace quillery {

namespace {

// Documents the window's history keeps.
constexpr int kHistoryLength = 30;
constexpr int kSmallestExtent = 100;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

}  // namespace

std::string FindStartPage(const std::vector<std::string>& files, const std::string& first) {
    for (auto it = files.rbegin(); it != files.rend(); ++it)
        if (it->find(first) != std::string::npos) return *it;
    return std::string();
}

int WindowExtent(int configured, int screen) {
    if (configured == 1) return screen;
    if (configured == 2) return screen * 2 / 3;
    return std::max(kSmallestExtent, std::min(configured, screen));
}

TForm1::TForm1(const ViewerConfig& config, const std::vector<std::string>& extractedFiles, const std::string& openFile)
    : Fl_Double_Window(0, 0), caption_(platform::Latin1ToUtf8(config.caption)) {
    int screenX = 0;
    int screenY = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    Fl::screen_work_area(screenX, screenY, screenWidth, screenHeight);
    const int width = WindowExtent(config.width, screenWidth);
    const int height = WindowExtent(config.height, screenHeight);
    resize(screenX + (screenWidth - width) / 2, screenY + (screenHeight - height) / 2, width, height);
    label(caption_.c_str());
    xclass("leafview");
    viewer_ = std::make_unique<FrameViewerWidget>(0, 0, width, height);
    end();
    resizable(viewer_.get());
    if (!config.sizeable) size_range(width, height, width, height);

    TFrameViewer& viewer = viewer_->Viewer();
    viewer.SetViewImages(true);
    viewer.SetHistoryMaxCount(kHistoryLength);
    viewer.SetNoSelect(!config.select);
    searchDialog_ = std::make_unique<TForm2>(viewer, [] {});
    commands_ = std::make_unique<ViewerCommands>(
        viewer, state_,
        ViewerCommands::WindowHooks{[this] { searchDialog_->ShowModal(); }, [this] { hide(); }, nullptr});
    const std::string start = FindStartPage(extractedFiles, config.firstPage);
    if (!start.empty()) viewer.SetServerRoot(FolderOf(start));
    if (std::getenv("QUILLERY_PRINT_SUBMISSIONS") != nullptr) PrintSubmissions(viewer);
    ShowFirstPage(openFile.empty() ? start : openFile);
    if (!viewer.SetFocus()) Fl::focus(viewer_.get());
}

TForm1::~TForm1() {
    commands_.reset();
    searchDialog_.reset();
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

// A start page that cannot be shown is said in a box; the window stays.
void TForm1::ShowFirstPage(const std::string& page) {
    try {
        if (page.empty()) throw std::runtime_error("The book has no start page.");
        Viewer().OpenFile(page);
    } catch (const std::exception& error) {
        platform::ShowMessageBox(error.what(), caption_, platform::MessageIcon::Error);
    }
}

}  // namespace quillery

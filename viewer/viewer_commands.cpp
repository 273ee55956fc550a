#include "viewer/viewer_commands.h"

#include "controls/frame_viewer.h"
#include "shared/wmiscio.h"

namespace quillery {

ViewerCommands::ViewerCommands(TFrameViewer& viewer, ViewerState& state, WindowHooks hooks)
    : viewer_(viewer), state_(state), hooks_(std::move(hooks)) {
    viewer_.OnHotSpotTargetClick = [this](const std::string& target, const std::string& url, bool& handled) {
        HotSpotTargetClick(target, url, handled);
    };
    viewer_.OnHistoryChange = [this] { HistoryChange(); };
}

ViewerCommands::~ViewerCommands() {
    viewer_.OnHotSpotTargetClick = nullptr;
    viewer_.OnHistoryChange = nullptr;
}

void ViewerCommands::Back() { viewer_.HistoryBack(); }
void ViewerCommands::Forward() { viewer_.HistoryForward(); }
void ViewerCommands::Open() {}
void ViewerCommands::Home() {
    state_.currentFile = state_.homeFile;
    state_.currentExtension = UpperExtension(state_.currentFile);
    if (IsRegularFile(state_.currentFile)) OpenByPictureTest(viewer_, state_.currentFile);
}
void ViewerCommands::Search() {
    if (hooks_.showSearch) hooks_.showSearch();
}
void ViewerCommands::Print() {}
void ViewerCommands::Exit() {
    if (hooks_.exit) hooks_.exit();
}
void ViewerCommands::SelectAll() { viewer_.SelectAllText(); }
void ViewerCommands::CopyToClipboard() { viewer_.CopySelection(); }
void ViewerCommands::StopSound() {}
void ViewerCommands::About() {}
void ViewerCommands::OpenAsHomeFile(const std::string& file) {
    state_.currentFile = file;
    state_.homeFile = file;
    state_.currentExtension = UpperExtension(file);
    if (IsRegularFile(file)) OpenByPictureTest(viewer_, file);
}
void ViewerCommands::FilesDropped(const std::vector<std::string>&) {}
void ViewerCommands::HotSpotTargetClick(const std::string&, const std::string&, bool& handled) { handled = false; }
void ViewerCommands::HistoryChange() {
    if (hooks_.history) hooks_.history(viewer_.BackButtonEnabled(), viewer_.FwdButtonEnabled());
}
void ViewerCommands::SoundRequest(const std::string&, int, bool) {}

}  // namespace quillery

#include "viewer/viewer_commands.h"

#include <FL/Fl_Native_File_Chooser.H>
#include <unistd.h>

#include <filesystem>

#include "controls/frame_viewer.h"
#include "platform/core/printer.h"
#include "platform/fltk/message_box.h"
#include "platform/fltk/printer_fltk.h"
#include "platform/fltk/shell_open.h"
#include "platform/fltk/timer_fltk.h"
#include "shared/wmiscio.h"
#include "viewer/about_notice.h"
#include "viewer/link_rules.h"

namespace quillery {

namespace {

constexpr int kSoundReapInterval = 500;  // ms

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string CurrentFolder() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string("/") : current.string();
}

// The expanded full name: absolute, with "." and ".." taken out.
std::string FullName(const std::string& file) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(file, error);
    return error ? file : full.lexically_normal().string();
}

std::string Resolved(const std::string& name, const std::string& folder) {
    if (name.empty() || name.front() == '/' || folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

bool IsBackgroundSound(const std::string& src) {
    const std::string low = LowerAscii(src);
    for (const char* kind : {".mid", ".wav", ".rmi"})
        if (low.find(kind) != std::string::npos) return true;
    return false;
}

}  // namespace

ViewerCommands::ViewerCommands(TFrameViewer& viewer, ViewerState& state, WindowHooks hooks)
    : viewer_(viewer), state_(state), hooks_(std::move(hooks)), soundReaper_(platform::MakeFltkTimer()) {
    viewer_.OnHotSpotTargetClick = [this](const std::string& target, const std::string& url, bool& handled) {
        HotSpotTargetClick(target, url, handled);
    };
    viewer_.OnHistoryChange = [this] { HistoryChange(); };
    viewer_.OnSoundRequest = [this](const std::string& src, int loop, bool terminate) {
        SoundRequest(src, loop, terminate);
    };
    soundReaper_->SetInterval(kSoundReapInterval);
    soundReaper_->SetAction([this] {
        if (!sound_.Playing()) soundReaper_->SetEnabled(false);
    });
}

// The viewers shown keep their own copy of the sound handler (a viewer takes
// it when it is made): it goes too, or the viewers' clearing at the frame
// viewer's end would call into these commands after they are gone.
ViewerCommands::~ViewerCommands() {
    viewer_.OnHotSpotTargetClick = nullptr;
    viewer_.OnHistoryChange = nullptr;
    viewer_.OnSoundRequest = nullptr;
    for (THTMLViewer* shown : viewer_.CurrentSet().Viewers()) shown->OnSoundRequest = nullptr;
    soundReaper_->SetEnabled(false);
    sound_.Stop();
}

void ViewerCommands::Back() { viewer_.HistoryBack(); }
void ViewerCommands::Forward() { viewer_.HistoryForward(); }

// The chooser starts in the root folder; cancelling it changes nothing.
void ViewerCommands::Open() {
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_FILE);
    chooser.title("Open");
    chooser.filter(kOpenFilter);
    if (!state_.rootFolder.empty()) chooser.directory(state_.rootFolder.c_str());
    if (chooser.show() != 0 || chooser.filename() == nullptr || *chooser.filename() == '\0') return;
    OpenAsHomeFile(chooser.filename());
}

void ViewerCommands::Home() {
    state_.currentFile = state_.homeFile;
    state_.currentExtension = UpperExtension(state_.currentFile);
    if (!IsRegularFile(state_.currentFile)) return;
    viewer_.SetServerRoot(FolderOf(FullName(state_.currentFile)));
    OpenByPictureTest(viewer_, state_.currentFile);
}

void ViewerCommands::Search() {
    if (hooks_.showSearch) hooks_.showSearch();
}

void ViewerCommands::Print() {
    if (!state_.printPermission) {
        ShowBox(kPrintingDisabled, BoxKind::Information);
        return;
    }
    PrintWithDialog();
}

// FLTK's print dialog comes up as the job begins; closing it prints nothing.
void ViewerCommands::PrintWithDialog() {
    try {
        platform::FltkPrinter printer;
        viewer_.PrintPages(printer, 1, kLastPrintedPage);
    } catch (const platform::PrintCancelled&) {
    } catch (const std::exception& error) {
        ShowBox(error.what(), BoxKind::Error);
    }
}

void ViewerCommands::Exit() {
    if (hooks_.exit) hooks_.exit();
}

void ViewerCommands::SelectAll() { viewer_.SelectAllText(); }

// A selection too long for the clipboard is said in a box.
void ViewerCommands::CopyToClipboard() {
    try {
        viewer_.CopySelection();
    } catch (const EBufferTooSmall& error) {
        ShowBox(error.what(), BoxKind::Error);
    }
}

void ViewerCommands::StopSound() {
    soundReaper_->SetEnabled(false);
    sound_.Stop();
}

void ViewerCommands::About() { ShowBox(AboutText(state_.contactAddress), BoxKind::Information); }

void ViewerCommands::OpenAsHomeFile(const std::string& file) {
    state_.currentFile = file;
    state_.homeFile = file;
    state_.currentExtension = UpperExtension(file);
    if (!IsRegularFile(file)) return;
    state_.rootFolder = FolderOf(FullName(file));
    viewer_.SetServerRoot(state_.rootFolder);
    OpenByPictureTest(viewer_, file);
}

// Each dropped file is opened in turn (each a step of the history) until
// one is missing; the home file and the root folder stay.
void ViewerCommands::FilesDropped(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        state_.currentFile = name;
        state_.currentExtension = UpperExtension(name);
        if (!IsRegularFile(name)) return;
        viewer_.SetServerRoot(FolderOf(FullName(name)));
        OpenByPictureTest(viewer_, name);
    }
}

// Relative names in a link start at the clicked page's folder (the clicked
// viewer is the active one by now).
void ViewerCommands::HotSpotTargetClick(const std::string&, const std::string& url, bool& handled) {
    handled = false;
    const THTMLViewer* clicked = viewer_.ActiveViewer();
    std::string pageFolder = clicked != nullptr ? FolderOf(clicked->DocumentFile()) : std::string();
    if (pageFolder.empty()) pageFolder = state_.rootFolder.empty() ? CurrentFolder() : state_.rootFolder;
    const LinkDecision decision = RouteLink(url, FullName(pageFolder));
    if (decision.route != LinkRoute::Opener) return;
    handled = true;
    OpenExternally(decision.openerArgument);
    BackToRootFolder();
}

void ViewerCommands::HistoryChange() {
    if (hooks_.history) hooks_.history(viewer_.BackButtonEnabled(), viewer_.FwdButtonEnabled());
}

// Any sound stops first; then a wave or MIDI file that exists plays once
// (LOOP is not followed).  Relative names start at the root folder.
void ViewerCommands::SoundRequest(const std::string& src, int, bool) {
    StopSound();
    if (!IsBackgroundSound(src)) return;
    std::string base = viewer_.ServerRoot();
    if (base.empty()) base = state_.rootFolder.empty() ? CurrentFolder() : state_.rootFolder;
    const std::string file = FullName(Resolved(src, base));
    if (!IsRegularFile(file)) return;
    if (sound_.Play(file)) soundReaper_->SetEnabled(true);
}

void ViewerCommands::ShowBox(const std::string& text, BoxKind kind) {
    if (hooks_.message) {
        hooks_.message(text, kind);
        return;
    }
    if (kind == BoxKind::Error) platform::ShowMessageBox(text, "Error", platform::MessageIcon::Error);
    else platform::ShowMessageBox(text, "Information", platform::MessageIcon::Information);
}

void ViewerCommands::OpenExternally(const std::string& target) {
    if (hooks_.openExternally) hooks_.openExternally(target);
    else platform::ShellOpenArguments({"xdg-open", target});
}

// After a hand-out the root folder is current again and the viewer's root.
void ViewerCommands::BackToRootFolder() {
    if (state_.rootFolder.empty()) return;
    if (::chdir(state_.rootFolder.c_str()) != 0) return;
    viewer_.SetServerRoot(state_.rootFolder);
}

}  // namespace quillery

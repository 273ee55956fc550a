#pragma once
// The reader's commands: the tool bar buttons and the pop-up menu items
// share these routines, and the frame viewer's link, history and sound
// events land here too.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/sound.h"
#include "platform/core/timer.h"
#include "viewer/viewer_state.h"

namespace quillery {

class TFrameViewer;

class ViewerCommands {
public:
    enum class BoxKind { Information, Error };

    // What the commands ask of the window around them.
    struct WindowHooks {
        std::function<void()> showSearch;                                  // the "Search For..." dialog
        std::function<void()> exit;                                        // end the program (clean-up follows)
        std::function<void(bool backEnabled, bool forwardEnabled)> history;  // Back and Forward buttons
        // A modal message box; when unset, the toolkit's.
        std::function<void(const std::string& text, BoxKind kind)> message = nullptr;
        // Hands a URL or an absolute file name to the desktop's opener;
        // when unset, xdg-open.
        std::function<void(const std::string& target)> openExternally = nullptr;
    };

    // The filter of the Open dialog.
    static constexpr const char* kOpenFilter =
        "HTML,HTM,TXT Files\t*.{html,htm,txt}\nText Files\t*.txt\nImage Files\t*.{gif,jpg,jpeg,bmp}\nAll Files\t*";
    static constexpr const char* kPrintingDisabled =
        "Printing has been disabled.\rFor more information contact your supplier.";
    static constexpr int kLastPrintedPage = 9999;

    // Takes over the viewer's OnHotSpotTargetClick, OnHistoryChange and
    // OnSoundRequest.  Make it before the viewer shows anything: a viewer
    // takes OnSoundRequest when it is made.
    ViewerCommands(TFrameViewer& viewer, ViewerState& state, WindowHooks hooks);
    ~ViewerCommands();
    ViewerCommands(const ViewerCommands&) = delete;
    ViewerCommands& operator=(const ViewerCommands&) = delete;

    void Back();
    void Forward();
    void Open();
    void Home();
    void Search();
    void Print();
    void Exit();
    void SelectAll();
    void CopyToClipboard();
    void StopSound();
    void About();

    // Makes `file` the current and home file and shows it, its folder
    // becoming the root folder; a missing file changes nothing.  Open and a
    // hand-over from a second viewer end here.
    void OpenAsHomeFile(const std::string& file);
    // Files dropped on the window, in drop order.
    void FilesDropped(const std::vector<std::string>& names);

    // The frame viewer's events.
    void HotSpotTargetClick(const std::string& target, const std::string& url, bool& handled);
    void HistoryChange();
    void SoundRequest(const std::string& src, int loop, bool terminate);

    // The background sound's player (for tests: is one running).
    platform::Sound& BackgroundSound() { return sound_; }

private:
    void ShowBox(const std::string& text, BoxKind kind);
    void OpenExternally(const std::string& target);
    void BackToRootFolder();
    void PrintWithDialog();

    TFrameViewer& viewer_;
    ViewerState& state_;
    WindowHooks hooks_;
    platform::Sound sound_;
    // Waits for a sound that ended by itself, from the event loop.
    std::unique_ptr<platform::Timer> soundReaper_;
};

}  // namespace quillery

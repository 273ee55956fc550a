#pragma once
// The reader's commands: the tool bar buttons and the pop-up menu items
// share these routines, and the frame viewer's link, history and sound
// events land here too.
#include <functional>
#include <string>
#include <vector>

#include "viewer/viewer_state.h"

namespace quillery {

class TFrameViewer;

class ViewerCommands {
public:
    // What the commands ask of the window around them.
    struct WindowHooks {
        std::function<void()> showSearch;                                  // the "Search For..." dialog
        std::function<void()> exit;                                        // end the program (clean-up follows)
        std::function<void(bool backEnabled, bool forwardEnabled)> history;  // Back and Forward buttons
    };

    // Takes over the viewer's OnHotSpotTargetClick, OnHistoryChange and
    // OnSoundRequest.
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

private:
    TFrameViewer& viewer_;
    ViewerState& state_;
    WindowHooks hooks_;
};

}  // namespace quillery

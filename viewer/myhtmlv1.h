#pragma once
// Leafview's main window: the book's caption, sized as LEAFSET.CFG says,
// with the frame viewer filling it.  It shows the book's start page, or
// the file named on the command line (a page, a frame-set document, a text
// file or a picture).
// The tool bar, the menu and the password come in later steps; they add to
// this window.
#include <FL/Fl_Double_Window.H>

#include <memory>
#include <string>
#include <vector>

#include "controls/fltk/frame_viewer_widget.h"
#include "shared/viewer_config.h"
#include "viewer/search2.h"
#include "viewer/viewer_commands.h"
#include "viewer/viewer_state.h"

namespace quillery {

class TForm1 : public Fl_Double_Window {
public:
    // `openFile`: a file named on the command line, shown instead of the
    // start page when not empty.
    TForm1(const ViewerConfig& config, const std::vector<std::string>& extractedFiles, const std::string& openFile);
    ~TForm1() override;

    TFrameViewer& Viewer() { return viewer_->Viewer(); }

private:
    void ShowFirstPage(const std::string& page);
    static void PrintSubmissions(TFrameViewer& viewer);

    std::string caption_;
    std::unique_ptr<FrameViewerWidget> viewer_;
    ViewerState state_;
    std::unique_ptr<ViewerCommands> commands_;
    std::unique_ptr<TForm2> searchDialog_;
};

// The start page: the last extracted file whose path contains `first`.
std::string FindStartPage(const std::vector<std::string>& files, const std::string& first);

// The window's size from LEAFSET.CFG's Width or Height (1: the whole
// screen, 2: two thirds of it, else pixels) and the screen's.
int WindowExtent(int configured, int screen);

}  // namespace quillery

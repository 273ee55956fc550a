#pragma once
// Leafview's main window (TForm1): the tool bar (tool_bar.h) along the top
// and the frame viewer filling the rest; the pop-up menu on the right mouse
// button (reader_menu.h).  Made after the book is extracted and its
// LEAFSET.CFG read (and its password given), it applies the configuration,
// shows the start page (the last extracted file whose path holds the start
// name) or the file named on the command line, and sizes itself from
// Width/Height.  Buttons, menu items, dropped files and hand-overs from a
// second viewer go to ViewerCommands.
#include <FL/Fl_Double_Window.H>

#include <memory>
#include <string>
#include <vector>

#include "controls/fltk/frame_viewer_widget.h"
#include "platform/fltk/file_drop.h"
#include "shared/viewer_config.h"
#include "viewer/reader_command.h"
#include "viewer/reader_menu.h"
#include "viewer/reader_probe.h"
#include "viewer/search2.h"
#include "viewer/tool_bar.h"
#include "viewer/viewer_commands.h"
#include "viewer/viewer_state.h"

namespace quillery {

class TForm1 : public Fl_Double_Window {
public:
    // `extractionFolder` ends with '/'; `openFile`: an absolute file name
    // from the command line, shown instead of the start page when not empty.
    TForm1(const ViewerConfig& config, const std::vector<std::string>& extractedFiles,
           const std::string& extractionFolder, const std::string& openFile);
    ~TForm1() override;

    TFrameViewer& Viewer() { return viewer_->Viewer(); }

    // A second viewer handed over `file`: it becomes the current and home
    // file and is shown; a missing file is ignored.
    void HandOver(const std::string& file);

    int handle(int event) override;
    // Shows the window; one the book wants maximised asks the window
    // manager for it, and one of fixed size offers no minimise or maximise.
    void show() override;

private:
    void ConfigureViewer(const ViewerConfig& config);
    void ShowStartPage(const ViewerConfig& config, const std::vector<std::string>& extractedFiles,
                       const std::string& openFile);
    void Run(ReaderCommand command);
    static void ShowPopupMenu(void* data);
    static void PrintSubmissions(TFrameViewer& viewer);

    std::string caption_;
    bool maximise_ = false;
    bool fixedSize_ = false;
    std::unique_ptr<ToolBar> toolBar_;
    std::unique_ptr<FrameViewerWidget> viewer_;
    std::unique_ptr<ReaderMenu> menu_;
    platform::FileDropReceiver drop_;
    ViewerState state_;
    std::unique_ptr<ViewerCommands> commands_;
    std::unique_ptr<TForm2> searchDialog_;
    std::unique_ptr<ReaderProbe> probe_;  // only for a reader robot
};

}  // namespace quillery

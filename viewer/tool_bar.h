#pragma once
// The reading window's tool bar (Panel1): 49 pixels high along the top,
// the seven buttons from the left (each shown only when LEAFSET.CFG says
// so, with its caption and the book's own pictures when the book brings
// them, else the built-in ones) and the logo, an animated picture in a
// small viewer of its own, at the right.
#include <FL/Fl_Group.H>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "controls/fltk/html_viewer_widget.h"
#include "platform/fltk/explorer_button.h"
#include "shared/viewer_config.h"
#include "viewer/reader_command.h"

class Fl_Box;

namespace quillery {

class ToolBar : public Fl_Group {
public:
    static constexpr int kHeight = 49;
    static constexpr int kLogoWidth = 67;
    static constexpr int kLogoHeight = 47;

    // `extractionFolder` ends with '/'; the book's button pictures are
    // looked up there by their file names alone.
    ToolBar(int x, int y, int width, const ViewerConfig& config, const std::string& extractionFolder,
            std::function<void(ReaderCommand)> run);
    ~ToolBar() override;

    // Back and Forward follow the viewer's history.
    void EnableHistoryButtons(bool back, bool forward);
    // Shows the picture file in the logo box.
    void ShowLogo(const std::string& pictureFile);

    platform::TExplorerButton& Button(std::size_t index) { return *buttons_[index]; }

private:
    static void ButtonClicked(Fl_Widget* button, void* data);

    std::function<void(ReaderCommand)> run_;
    std::array<std::unique_ptr<platform::TExplorerButton>, kButtonCount> buttons_;
    std::unique_ptr<Fl_Box> spacer_;
    std::unique_ptr<HtmlViewerWidget> logo_;
};

// The logo's file in the extraction folder: LEAFSET.CFG's Logo/Gif, or the
// built-in logo's name, written there first when the book has no such
// file.  Empty when it could not be written.
std::string PrepareLogoFile(const ViewerConfig& config, const std::string& extractionFolder);

}  // namespace quillery

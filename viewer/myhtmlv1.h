#pragma once
// Leafview's main window.  For now a plain window that carries the book's
// caption and lists what the book holds, or shows the picture named on the
// command line (animated GIFs moving); the page viewer takes its place.
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>

#include <memory>
#include <string>
#include <vector>

#include "engine/image_cache/picture_file.h"
#include "platform/core/timer.h"
#include "platform/fltk/picture_box.h"
#include "shared/viewer_config.h"

namespace quillery {

class TForm1 : public Fl_Double_Window {
public:
    // `openFile`: a file named on the command line, shown instead of the list
    // when it is a picture.
    TForm1(const ViewerConfig& config, const std::vector<std::string>& extractedFiles, const std::string& openFile);
    ~TForm1() override;

private:
    void ListBook(const ViewerConfig& config, const std::vector<std::string>& extractedFiles);
    void ShowPicture();
    void AnimationTick();

    std::string caption_;
    PictureFile picture_;
    std::unique_ptr<Fl_Hold_Browser> contents_;
    std::unique_ptr<platform::TPictureBox> pictureBox_;
    std::unique_ptr<platform::Timer> animationTimer_;
};

// The start page: the last extracted file whose path contains `first`.
std::string FindStartPage(const std::vector<std::string>& files, const std::string& first);

}  // namespace quillery

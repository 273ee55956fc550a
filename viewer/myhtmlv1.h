#pragma once
// Leafview's main window.  For now a plain window that carries the book's
// caption and lists what the book holds; the page viewer takes its place.
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>

#include <string>
#include <vector>

#include "shared/viewer_config.h"

namespace quillery {

class TForm1 : public Fl_Double_Window {
public:
    TForm1(const ViewerConfig& config, const std::vector<std::string>& extractedFiles);

private:
    std::string caption_;
    Fl_Hold_Browser contents_;
};

// The start page: the last extracted file whose path contains `first`.
std::string FindStartPage(const std::vector<std::string>& files, const std::string& first);

}  // namespace quillery

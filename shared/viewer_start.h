#pragma once
// The reading window's start: which extracted file is the start page, and
// where the window goes for LEAFSET.CFG's size codes.
#include <string>
#include <vector>

namespace quillery {

// The start page (letter case counts).  A book keeps its pages under their
// folders' paths, so `startName` names a path below the book's top folder:
// the files it names exactly are those whose path ends in it at a folder
// boundary, and of those the one nearest the top is taken (of equally deep
// ones the last).  With no such file, the last of `extractedFiles` whose
// path holds `startName` anywhere; empty when none does.
std::string FindStartPage(const std::vector<std::string>& extractedFiles, const std::string& startName);

struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximised = false;
};

// The window for Width/Height codes on a screen (its work area): Width 1
// maximises; 2 is two thirds of a 640, 800 or 1024 pixel wide screen,
// centred, else 800 x 600 at 140, 80; any other Width is Width x Height
// pixels centred (kept between 100 pixels and the screen).
WindowPlace StartWindowPlace(int widthCode, int heightCode, const WindowPlace& screen);

}  // namespace quillery

#pragma once
// What the reading program's commands share: the file shown, the file Home
// opens, and the folder pages are taken from.
#include <string>

namespace quillery {

class TFrameViewer;

struct ViewerState {
    std::string startFolder;       // current when start-up began; made current again at exit
    std::string rootFolder;        // folder of the page last opened by start-up, Open or a hand-over
    std::string currentFile;       // last opened by start-up, Open, Home, a drop or a hand-over
    std::string homeFile;          // what Home opens
    std::string currentExtension;  // the current file's extension, upper-cased, with its dot
    bool printPermission = true;
    std::string contactAddress;    // deciphered; shown by About
};

// "page.Html" -> ".HTML"; empty when the file name has no dot.
std::string UpperExtension(const std::string& fileName);

// The picture test the commands share: the extension holds ".GIF", ".JPG",
// ".JPEG" or ".PNG".
bool IsPictureExtension(const std::string& upperExtension);

// Opens `file` with OpenImageFile when its extension passes the picture
// test, else with OpenFile.
void OpenByPictureTest(TFrameViewer& viewer, const std::string& file);

}  // namespace quillery

/*
 * Derives a file name's upper-cased extension and uses it to choose between the viewer's image
 * opener and its general file opener.
 */
#include "viewer/viewer_state.h"

#include <cctype>

#include "controls/frame_viewer.h"

namespace quillery {

std::string UpperExtension(const std::string& fileName) {
    const std::size_t slash = fileName.rfind('/');
    const std::size_t dot = fileName.rfind('.');
    // A dot before the last slash belongs to a folder name, so "notes.v2/readme" gives an empty
    // extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    std::string extension = fileName.substr(dot);
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return extension;
}

bool IsPictureExtension(const std::string& upperExtension) {
    // The extension only needs to contain one of these, so ".PNGX" also passes.
    for (const char* picture : {".GIF", ".JPG", ".JPEG", ".PNG"})
        if (upperExtension.find(picture) != std::string::npos) return true;
    return false;
}

void OpenByPictureTest(TFrameViewer& viewer, const std::string& file) {
    if (IsPictureExtension(UpperExtension(file)))
        viewer.OpenImageFile(file);
    else
        viewer.OpenFile(file);
}

}  // namespace quillery

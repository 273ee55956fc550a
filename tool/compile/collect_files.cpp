/*
 * Turns the source folder setting into file-list entries and, on failure, a message. The folder is
 * checked with stat, walked (below it too when recurse is set), and its files followed by the
 * viewer's pictures are added to the list. Every failure returns before the first Add, so a
 * refused folder leaves the list unchanged.
 */
#include "tool/compile/collect_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "shared/wmiscio.h"

namespace quillery {

namespace {

std::string Reason(int error) { return " (" + std::string(std::strerror(error)) + ")"; }

// Why `folder` cannot be a source folder, from a look at the folder itself.
std::string FolderProblem(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        // errno is copied at once, before the string building below can change it.
        const int error = errno;
        // A missing folder gives the plain message; any other stat error, such as a denied search,
        // adds the system text in parentheses.
        return "Source folder not found - " + folder + (error == ENOENT ? std::string() : Reason(error));
    }
    if (!S_ISDIR(st.st_mode)) return "Source folder is not a folder - " + folder;
    return std::string();
}

}  // namespace

std::vector<std::string> ViewerPictures(const ToolSettings& settings) {
    std::vector<std::string> pictures;
    const auto add = [&](const std::string& box) {
        const std::string name = StripQuotes(box);
        // A blank or spaces-only box adds no picture.
        if (TrimSpaces(name).empty()) return;
        // Example: "/pics/back.gif" is added whole; "back.gif" is added as its bare name.
        if (name.find('/') != std::string::npos) pictures.push_back(name);
        else if (const std::string bare = ExtractFileName(name); !TrimSpaces(bare).empty()) pictures.push_back(bare);
    };
    for (const std::string& box : settings.noFocusBox) add(box);
    for (const std::string& box : settings.focusBox) add(box);
    add(settings.logoBox);
    return pictures;
}

std::string CollectFiles(const ToolSettings& settings, FileList& list) {
    const std::string& folder = settings.sourceFolder;
    if (folder.empty()) return std::string();
    if (std::string problem = FolderProblem(folder); !problem.empty()) return problem;
    FolderWalk walk = WalkFolder(folder, settings.recurse);
    if (!walk.unreadable.empty()) {
        // Only the first unreadable folder is named, whether it is the source itself or one below
        // it.
        const auto& [path, error] = walk.unreadable.front();
        return (path == folder ? "Source folder cannot be read - " : "A folder of the source cannot be read - ") +
               path + Reason(error);
    }
    if (walk.files.empty()) return "Source folder holds no files - " + folder;
    for (const std::string& path : walk.files) list.Add(path);
    for (const std::string& picture : ViewerPictures(settings)) list.Add(picture);
    return std::string();
}

}  // namespace quillery

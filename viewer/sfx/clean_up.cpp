/*
 * Removes what an extraction listed, using only paths below the extraction folder and opening
 * every folder relative to its handle. Listed full paths are cut down to their part below the
 * folder; any path outside it comes out empty and is passed over. Every file is deleted before any
 * folder is tried, so the second pass finds the folders emptied and removes each one upward while
 * it is empty.
 */
#include "viewer/sfx/clean_up.h"

namespace quillery {

namespace {

// The part of a listed path below the extraction folder, or empty.
std::string RelativeToFolder(const ExtractionFolder& folder, const std::string& path) {
    const std::string& root = folder.Path();
    // The root ends with '/', so "/tmp/leafview-abc/a/b.txt" gives "a/b.txt"; the root itself or
    // any path not below it gives empty.
    if (path.size() <= root.size() || path.compare(0, root.size(), root) != 0) return std::string();
    return path.substr(root.size());
}

std::string ParentOf(const std::string& relative) {
    std::string trimmed = relative;
    while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
    const std::size_t slash = trimmed.rfind('/');
    if (slash == std::string::npos) return std::string();
    trimmed.resize(slash);
    while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();  // "a//b": the parent is "a"
    return trimmed;
}

void DeleteFile(const ExtractionFolder& folder, const std::string& relative) {
    if (relative.empty() || relative.back() == '/') return;  // folder entries hold no file
    UniqueFd dir = OpenFolderChainAt(folder.Fd(), ParentOf(relative));
    if (dir) ::unlinkat(dir.get(), relative.substr(relative.rfind('/') + 1).c_str(), 0);
}

// Removes the item's folder and its parents while they are empty.
void RemoveEmptyFolders(const ExtractionFolder& folder, const std::string& relative) {
    // For "a/b/c.txt" the walk starts at "a/b": it removes "b" from "a", then "a" from the folder
    // itself. A folder that still holds something stays, and the walk still goes on upward.
    std::string path = relative.back() == '/' ? relative : ParentOf(relative);
    while (!path.empty() && path.back() == '/') path.pop_back();
    while (!path.empty()) {
        const std::string parent = ParentOf(path);
        UniqueFd dir = OpenFolderChainAt(folder.Fd(), parent);
        if (dir) ::unlinkat(dir.get(), path.substr(path.rfind('/') + 1).c_str(), AT_REMOVEDIR);
        path = parent;
    }
}

}  // namespace

void CleanUp(const ExtractionFolder& folder, const std::vector<std::string>& files) {
    for (const std::string& path : files) DeleteFile(folder, RelativeToFolder(folder, path));
    for (const std::string& path : files) {
        const std::string relative = RelativeToFolder(folder, path);
        if (!relative.empty()) RemoveEmptyFolders(folder, relative);
    }
}

}  // namespace quillery

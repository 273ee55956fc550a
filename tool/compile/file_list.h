#pragma once
// Bindery's file list: the paths that go into the e-book, kept sorted without
// regard to case.  It may hold a path more than once while a compile runs.
#include <string>
#include <utility>
#include <vector>

namespace quillery {

class FileList {
public:
    // Inserts in sorted place, duplicates allowed.
    void Add(const std::string& path);
    // Adds the path unless the list holds it already (case ignored); true
    // when it was added.
    bool AddUnique(const std::string& path);
    bool Contains(const std::string& path) const;  // case ignored
    void Remove(std::size_t index);
    void Clear() { items_.clear(); }
    const std::vector<std::string>& Items() const { return items_; }
    std::size_t Size() const { return items_.size(); }

private:
    std::vector<std::string> items_;
};

// What a walk through a source folder found: its files, and the folders it
// could not read with why (an errno value), in the order it came to them.
struct FolderWalk {
    std::vector<std::string> files;
    std::vector<std::pair<std::string, int>> unreadable;
};

// Every file of the folder (hidden ones included, folders themselves not),
// with `recurse` also every file below it, folder by folder in breadth-first
// order.  Each path is the folder's path, '/', the file name.  Links to
// folders are not followed, so a link loop cannot make the walk endless.
FolderWalk WalkFolder(const std::string& folder, bool recurse);
// The walk's files alone.
std::vector<std::string> FindFiles(const std::string& folder, bool recurse);

}  // namespace quillery

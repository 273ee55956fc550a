/*
 * Keeps the book's file list sorted with ASCII case folded, and walks source folders to collect
 * files for it. Add uses upper_bound, so a path equal to existing ones up to case lands after
 * them, and insertion order among such paths is kept. Contains is a linear scan. WalkFolder goes
 * breadth-first through a queue, reading each folder's names in byte order.
 */
#include "tool/compile/file_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <deque>

#include "shared/wmiscio.h"

namespace quillery {

namespace {

// Only ASCII A to Z are folded; bytes of 0x80 and above compare unchanged, so letters outside
// ASCII stay case-sensitive.
unsigned char Folded(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Folded(x) < Folded(y); });
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Folded(x) == Folded(y); });
}

std::vector<std::string> SortedNames(const std::string& folder, int& error) {
    std::vector<std::string> names = FolderNames(folder, &error);
    // Plain byte order, unlike the list's order: within a folder "B.htm" comes before "a.htm".
    std::sort(names.begin(), names.end());
    return names;
}

std::string Joined(const std::string& folder, const std::string& name) {
    // Avoids a doubled slash: "src/" and "src" both give "src/x.htm".
    return (!folder.empty() && folder.back() == '/') ? folder + name : folder + "/" + name;
}

}  // namespace

void FileList::Add(const std::string& path) {
    items_.insert(std::upper_bound(items_.begin(), items_.end(), path, LessIgnoringCase), path);
}

bool FileList::AddUnique(const std::string& path) {
    if (Contains(path)) return false;
    Add(path);
    return true;
}

bool FileList::Contains(const std::string& path) const {
    return std::any_of(items_.begin(), items_.end(), [&](const std::string& item) { return EqualIgnoringCase(item, path); });
}

void FileList::Remove(std::size_t index) {
    if (index < items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

FolderWalk WalkFolder(const std::string& folder, bool recurse) {
    FolderWalk walk;
    std::vector<std::string>& found = walk.files;
    std::deque<std::string> queue{folder};
    while (!queue.empty()) {
        const std::string current = queue.front();
        queue.pop_front();
        int error = 0;
        const std::vector<std::string> names = SortedNames(current, error);
        // A folder that cannot be read is recorded, and the walk goes on with the rest of the
        // queue.
        if (error != 0) walk.unreadable.emplace_back(current, error);
        for (const std::string& name : names) {
            const std::string path = Joined(current, name);
            struct stat st {};
            // A name that vanished or cannot be examined since it was listed is skipped.
            if (::lstat(path.c_str(), &st) != 0) continue;
            if (S_ISDIR(st.st_mode)) {
                if (recurse) queue.push_back(path);
                continue;
            }
            // A link counts as what it points at; a link to a folder is not
            // followed, so a link loop cannot make the walk endless.
            if (S_ISLNK(st.st_mode) && (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))) continue;
            found.push_back(path);
        }
    }
    return walk;
}

std::vector<std::string> FindFiles(const std::string& folder, bool recurse) { return WalkFolder(folder, recurse).files; }

}  // namespace quillery

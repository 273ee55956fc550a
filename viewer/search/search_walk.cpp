/*
 * SearchWalk keeps one flat list of entries, with the root folder's names sorted case-blind. Each
 * folder is expanded in place the first time the walk reaches it, so the list grows as the walk
 * goes, in depth-first order. NextHoldingAny moves index_ forward and returns the first file that
 * holds a text, skipping the shown page. At the end it sets index_ back to -1.
 */
#include "viewer/search/search_walk.h"

#include <sys/stat.h>

#include <algorithm>

#include "shared/wmiscio.h"
#include "viewer/search/page_search.h"

namespace quillery {

namespace {

// The names in a folder sorted as their upper-cased forms are, so that
// letter case does not part neighbours.
std::vector<std::string> SortedFolderNames(const std::string& folder) {
    std::vector<std::string> names = FolderNames(folder);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string upperA = UpperAscii(a);
        const std::string upperB = UpperAscii(b);
        // Ties go by raw bytes, so the order is total: "a.htm" and "A.HTM" both upper to A.HTM,
        // and then "A.HTM" sorts first.
        return upperA != upperB ? upperA < upperB : a < b;
    });
    return names;
}

// This matches anywhere in the name, so "NOTES.TXT.BAK" is searched too.
bool IsSearchedName(const std::string& upperName) {
    return upperName.find(".HTM") != std::string::npos || upperName.find(".TXT") != std::string::npos;
}

// lstat makes a link to a folder count as no folder, so the walk never goes through links.
bool IsRealFolder(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entries for the names in `folder`, each named below the root by
// `prefix`.
std::vector<SearchEntry> ListFolder(const std::string& folder, const std::string& prefix, int depth) {
    std::vector<SearchEntry> entries;
    for (const std::string& name : SortedFolderNames(folder)) {
        SearchEntry entry;
        const std::string path = folder + "/" + name;
        const std::string upperName = UpperAscii(name);
        entry.name = prefix + upperName;
        entry.depth = depth;
        entry.folder = IsRealFolder(path);
        if (entry.folder || IsSearchedName(upperName)) entry.path = path;
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

SearchWalk::SearchWalk(const std::string& root, const std::string& shownPage)
    : root_(root.empty() ? "." : root), entries_(ListFolder(root_, "", 0)) {
    struct stat st {};
    // Matching by device and inode also skips the shown page under another name. If that page
    // cannot be stat'ed, nothing is skipped.
    if (!shownPage.empty() && ::stat(shownPage.c_str(), &st) == 0) {
        shownKnown_ = true;
        shownDevice_ = st.st_dev;
        shownInode_ = st.st_ino;
    }
}

// A folder's names go right after it; it stays as an empty entry.
void SearchWalk::OpenFolder(std::size_t index) {
    SearchEntry& folder = entries_[index];
    folder.folder = false;
    const std::string path = std::move(folder.path);
    folder.path.clear();
    // A folder at kMaxDepth becomes an empty entry and is never opened.
    if (folder.depth >= kMaxDepth) return;
    std::vector<SearchEntry> names = ListFolder(path, folder.name + "/", folder.depth + 1);
    // The new entries come right after the folder, so the next step visits its first name.
    // Inserting can reallocate, so a returned pointer holds only until the next call.
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::make_move_iterator(names.begin()),
                    std::make_move_iterator(names.end()));
}

bool SearchWalk::IsShownPage(const std::string& path) const {
    struct stat st {};
    return shownKnown_ && ::stat(path.c_str(), &st) == 0 && st.st_dev == shownDevice_ && st.st_ino == shownInode_;
}

const SearchEntry* SearchWalk::NextHolding(std::string_view text) { return NextHoldingAny({std::string(text)}); }

const SearchEntry* SearchWalk::NextHoldingAny(const std::vector<std::string>& texts) {
    while (index_ + 1 < static_cast<std::ptrdiff_t>(entries_.size())) {
        const auto index = static_cast<std::size_t>(++index_);
        if (entries_[index].folder) {
            OpenFolder(index);
            continue;
        }
        const std::string& path = entries_[index].path;
        if (!path.empty() && !IsShownPage(path) && PageHoldsAnyText(path, texts)) return &entries_[index];
    }
    index_ = -1;
    return nullptr;
}

}  // namespace quillery

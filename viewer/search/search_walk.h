#pragma once
// The walk behind Search All Pages: the names of the root folder, sorted,
// and the next file after the last one visited that holds the text.  The
// walk goes down into folders (never through a link) when it reaches them,
// so a book's pages in subfolders are searched too.
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

struct SearchEntry {
    std::string path;  // the full name; empty for a name that is not searched
    std::string name;  // the name below the root, upper-cased
    bool folder = false;  // a folder not yet opened: its names follow it once the walk reaches it
    int depth = 0;
};

class SearchWalk {
public:
    // Deepest folder level the walk opens below the root.
    static constexpr int kMaxDepth = 32;

    // Lists the names in `root` (the current folder when empty).  A name is
    // searched when its upper-cased form holds ".HTM" or ".TXT"; others stay
    // in the list as empty entries.  `shownPage`, the page on the screen, is
    // never searched.
    SearchWalk(const std::string& root, const std::string& shownPage);

    // No names at all in the root folder.
    bool Empty() const { return entries_.empty(); }

    // Goes on from the last file visited to the next that holds `text`.  When
    // none is left it returns nullptr and the next call starts at the top.
    const SearchEntry* NextHolding(std::string_view text);
    // The same for a file that holds any of `texts` (one text's stored forms).
    const SearchEntry* NextHoldingAny(const std::vector<std::string>& texts);

private:
    void OpenFolder(std::size_t index);
    bool IsShownPage(const std::string& path) const;

    std::string root_;
    std::vector<SearchEntry> entries_;
    std::ptrdiff_t index_ = -1;
    bool shownKnown_ = false;
    dev_t shownDevice_ = 0;
    ino_t shownInode_ = 0;
};

}  // namespace quillery

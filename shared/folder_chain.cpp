#include "shared/folder_chain.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace quillery {

namespace {

// One folder name of a relative chain at a time; empty and "." names are
// passed over.
class FolderNames {
public:
    explicit FolderNames(const std::string& folders) : folders_(folders) {}

    // The next name, or false at the end.
    bool Next(std::string& name) {
        while (start_ <= folders_.size()) {
            std::size_t end = folders_.find('/', start_);
            if (end == std::string::npos) end = folders_.size();
            name.assign(folders_, start_, end - start_);
            start_ = end + 1;
            if (!name.empty() && name != ".") return true;
        }
        return false;
    }

    // How many names are left after the one Next gave last.
    std::size_t CountLeft() const {
        FolderNames rest = *this;
        std::size_t count = 0;
        std::string name;
        while (rest.Next(name)) ++count;
        return count;
    }

private:
    const std::string& folders_;
    std::size_t start_ = 0;
};

UniqueFd OpenFolderAt(int parent, const std::string& name) {
    return UniqueFd(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// Makes `name` below `current`, unless a folder (or something else) of that
// name is already there; false when it cannot be made or the budget is spent.
bool MakeFolderAt(int current, const std::string& name, mode_t mode, std::size_t* budget) {
    if (::mkdirat(current, name.c_str(), mode) == 0) {
        if (budget) --*budget;
        return true;
    }
    return errno == EEXIST;
}

UniqueFd WalkFolders(int parent, const std::string& folders, bool create, mode_t mode, std::size_t* budget) {
    UniqueFd current(::fcntl(parent, F_DUPFD_CLOEXEC, 0));
    FolderNames names(folders);
    std::string name;
    // Once one folder had to be made, every deeper one is new as well, so
    // there is no point asking whether it exists first.
    bool making = false;
    while (current && names.Next(name)) {
        if (name == "..") return UniqueFd();
        if (create && !making) {
            UniqueFd existing = OpenFolderAt(current.get(), name);
            if (existing || errno != ENOENT) {
                current = std::move(existing);
                continue;
            }
            making = true;
            if (budget && names.CountLeft() + 1 > *budget) return UniqueFd();
        }
        if (making && !MakeFolderAt(current.get(), name, mode, budget)) return UniqueFd();
        current = OpenFolderAt(current.get(), name);
    }
    return current;
}

}  // namespace

UniqueFd MakeFolderChainAt(int parent, const std::string& relativeFolders, mode_t mode, std::size_t* budget) {
    return WalkFolders(parent, relativeFolders, true, mode, budget);
}

UniqueFd OpenFolderChainAt(int parent, const std::string& relativeFolders) {
    return WalkFolders(parent, relativeFolders, false, 0, nullptr);
}

std::vector<FolderEntry> ListFolderAt(int folderFd) {
    struct DirCloser {
        void operator()(DIR* d) const noexcept { ::closedir(d); }
    };
    std::vector<FolderEntry> entries;
    UniqueFd own(::fcntl(folderFd, F_DUPFD_CLOEXEC, 0));
    if (!own) return entries;
    std::unique_ptr<DIR, DirCloser> dir(::fdopendir(own.get()));
    if (!dir) return entries;
    own.release();  // the stream owns it now
    ::rewinddir(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            entries.push_back({entry->d_name, entry->d_type});
    }
    return entries;
}

}  // namespace quillery

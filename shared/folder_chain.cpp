#include "shared/folder_chain.h"

#include <sys/stat.h>

#include <cerrno>

namespace quillery {

namespace {

UniqueFd WalkFolders(int parent, const std::string& folders, bool create, mode_t mode) {
    UniqueFd current(::fcntl(parent, F_DUPFD_CLOEXEC, 0));
    std::size_t start = 0;
    while (current && start <= folders.size()) {
        std::size_t end = folders.find('/', start);
        if (end == std::string::npos) end = folders.size();
        const std::string name = folders.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == ".") continue;
        if (name == "..") return UniqueFd();
        if (create && ::mkdirat(current.get(), name.c_str(), mode) != 0 && errno != EEXIST)
            return UniqueFd();
        current = UniqueFd(::openat(current.get(), name.c_str(),
                                    O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return current;
}

}  // namespace

UniqueFd MakeFolderChainAt(int parent, const std::string& relativeFolders, mode_t mode) {
    return WalkFolders(parent, relativeFolders, true, mode);
}

UniqueFd OpenFolderChainAt(int parent, const std::string& relativeFolders) {
    return WalkFolders(parent, relativeFolders, false, 0);
}

}  // namespace quillery

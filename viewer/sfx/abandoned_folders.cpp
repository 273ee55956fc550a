#include "viewer/sfx/abandoned_folders.h"

#include <sys/file.h>
#include <sys/stat.h>

#include "shared/folder_chain.h"
#include "viewer/sfx/extraction_folder.h"

namespace quillery {

namespace {

bool OursAndPrivate(const struct stat& st) {
    return st.st_uid == ::geteuid() && S_ISDIR(st.st_mode) && (st.st_mode & 07777) == 0700;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Opens `name` below `parent` only when lstat and the opened handle agree on
// one object that `accept` takes; never follows a link.
template <typename Accept>
UniqueFd OpenChecked(int parent, const char* name, int flags, Accept accept) {
    struct stat before {}, after {};
    if (::fstatat(parent, name, &before, AT_SYMLINK_NOFOLLOW) != 0 || !accept(before)) return UniqueFd();
    UniqueFd fd(::openat(parent, name, flags | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd || ::fstat(fd.get(), &after) != 0 || !SameFile(before, after) || !accept(after)) return UniqueFd();
    return fd;
}

// The folder's owner lock, held, when the folder was abandoned; an empty
// handle while its viewer runs or when the folder is not one of ours.
UniqueFd TakeAbandonedLock(int folder) {
    UniqueFd lock = OpenChecked(folder, std::string(kOwnerLockName).c_str(), O_RDONLY, [](const struct stat& st) {
        return st.st_uid == ::geteuid() && S_ISREG(st.st_mode);
    });
    if (!lock || ::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) return UniqueFd();
    return lock;
}

bool RemoveIfAbandoned(int parent, const std::string& name) {
    UniqueFd folder = OpenChecked(parent, name.c_str(), O_RDONLY | O_DIRECTORY, OursAndPrivate);
    if (!folder) return false;
    const UniqueFd lock = TakeAbandonedLock(folder.get());
    if (!lock) return false;
    RemoveFolderContents(folder.get());
    return ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
}

}  // namespace

std::size_t RemoveAbandonedExtractionFolders(const std::string& tempFolder) {
    UniqueFd parent(::open(tempFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent) return 0;
    std::size_t removed = 0;
    for (const FolderEntry& entry : ListFolderAt(parent.get())) {
        if (entry.name.starts_with(kExtractionFolderPrefix) && RemoveIfAbandoned(parent.get(), entry.name))
            ++removed;
    }
    return removed;
}

}  // namespace quillery

#include "viewer/sfx/extraction_folder.h"

#include <dirent.h>  // DT_DIR
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "shared/errors.h"
#include "shared/wmiscio.h"

namespace quillery {

namespace {

// The folder is ours alone, but a bound keeps a planted deep tree from
// exhausting the stack or the file handles.
constexpr int kMaxRemoveDepth = 512;

// Post-order walk: every folder is opened once, listed once and removed once
// its contents are gone, so the work grows with the size of the tree, however
// deep it is.
void RemoveContents(int folderFd, int depth) {
    for (const FolderEntry& entry : ListFolderAt(folderFd)) {
        if (entry.type != DT_DIR && ::unlinkat(folderFd, entry.name.c_str(), 0) == 0) continue;
        if (depth >= kMaxRemoveDepth) continue;
        UniqueFd sub(::openat(folderFd, entry.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!sub) continue;
        RemoveContents(sub.get(), depth + 1);
        ::unlinkat(folderFd, entry.name.c_str(), AT_REMOVEDIR);
    }
}

}  // namespace

void RemoveFolderContents(int folderFd) { RemoveContents(folderFd, 0); }

ExtractionFolder::ExtractionFolder() : ExtractionFolder(GetTempFolder()) {}

ExtractionFolder::ExtractionFolder(const std::string& tempFolder) : parent_(tempFolder) {
    if (parent_.empty() || parent_.back() != '/') parent_.push_back('/');
    std::string pattern = parent_ + std::string(kExtractionFolderPrefix) + "XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw EInOutError("Cannot make the extraction folder in " + parent_ + " (" + std::strerror(errno) + ")");
    name_ = pattern.substr(parent_.size());
    path_ = pattern + "/";
    fd_ = UniqueFd(::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd_) {
        ::rmdir(pattern.c_str());
        throw EInOutError("Cannot open the extraction folder " + pattern);
    }
    RecordOwner();
}

// The lock file is made and locked under a passing name and only then renamed
// into place, so no other viewer can ever find it unlocked while this one
// lives.  Where locks are not available the folder goes without a record; a
// folder without one is never taken for abandoned.
void ExtractionFolder::RecordOwner() {
    const std::string pending = std::string(kOwnerLockName) + ".new";
    UniqueFd lock(::openat(fd_.get(), pending.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!lock) return;
    const std::string owner = std::to_string(::getpid()) + "\n";
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0 ||
        ::write(lock.get(), owner.data(), owner.size()) != static_cast<ssize_t>(owner.size()) ||
        ::renameat(fd_.get(), pending.c_str(), fd_.get(), std::string(kOwnerLockName).c_str()) != 0) {
        ::unlinkat(fd_.get(), pending.c_str(), 0);
        return;
    }
    ownerLock_ = std::move(lock);
}

ExtractionFolder::~ExtractionFolder() { Remove(); }

void ExtractionFolder::Remove() {
    if (!fd_) return;
    RemoveFolderContents(fd_.get());
    fd_.Reset();
    UniqueFd parent(::open(parent_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent) ::unlinkat(parent.get(), name_.c_str(), AT_REMOVEDIR);
    ownerLock_.Reset();
}

}  // namespace quillery

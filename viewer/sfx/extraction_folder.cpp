#include "viewer/sfx/extraction_folder.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "shared/errors.h"
#include "shared/wmiscio.h"

namespace quillery {

namespace {

// The folder is ours alone, but a bound keeps a planted deep tree from
// exhausting the stack.
constexpr int kMaxRemoveDepth = 512;

struct DirCloser {
    void operator()(DIR* d) const noexcept { ::closedir(d); }
};

std::vector<std::string> ListNames(int folderFd) {
    std::vector<std::string> names;
    int dupFd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (dupFd < 0) return names;
    std::unique_ptr<DIR, DirCloser> dir(::fdopendir(dupFd));
    if (!dir) {
        ::close(dupFd);
        return names;
    }
    ::rewinddir(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    return names;
}

void RemoveContents(int folderFd, int depth) {
    for (const std::string& name : ListNames(folderFd)) {
        if (::unlinkat(folderFd, name.c_str(), 0) == 0) continue;
        if (depth >= kMaxRemoveDepth) continue;
        UniqueFd sub(::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!sub) continue;
        RemoveContents(sub.get(), depth + 1);
        ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR);
    }
}

}  // namespace

void RemoveFolderContents(int folderFd) { RemoveContents(folderFd, 0); }

ExtractionFolder::ExtractionFolder() : ExtractionFolder(GetTempFolder()) {}

ExtractionFolder::ExtractionFolder(const std::string& tempFolder) : parent_(tempFolder) {
    if (parent_.empty() || parent_.back() != '/') parent_.push_back('/');
    std::string pattern = parent_ + "leafview-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw EInOutError("Cannot make the extraction folder in " + parent_ + " (" + std::strerror(errno) + ")");
    name_ = pattern.substr(parent_.size());
    path_ = pattern + "/";
    fd_ = UniqueFd(::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd_) {
        ::rmdir(pattern.c_str());
        throw EInOutError("Cannot open the extraction folder " + pattern);
    }
}

ExtractionFolder::~ExtractionFolder() { Remove(); }

void ExtractionFolder::Remove() {
    if (!fd_) return;
    RemoveFolderContents(fd_.get());
    fd_.Reset();
    UniqueFd parent(::open(parent_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent) ::unlinkat(parent.get(), name_.c_str(), AT_REMOVEDIR);
}

}  // namespace quillery

/*
 * Creates the compile's private temporary folder, removes it together with its files, and writes
 * new files that must not already exist.
 */
#include "tool/compile/private_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "shared/errors.h"
#include "shared/folder_chain.h"
#include "shared/wmiscio.h"

namespace quillery {

namespace {

struct DirCloser {
    void operator()(DIR* d) const noexcept { ::closedir(d); }
};

std::string Reason() { return std::string(" (") + std::strerror(errno) + ")"; }

}  // namespace

PrivateFolder::PrivateFolder(std::string_view prefix) {
    std::string pattern = GetTempFolder() + std::string(prefix) + "XXXXXX";
    if (!::mkdtemp(pattern.data())) throw EInOutError("Cannot make a temporary folder in " + GetTempFolder() + Reason());
    path_ = pattern;
}

// The folder holds only files the compile made, no folders; each name is
// removed relative to the folder, so no link is followed.
PrivateFolder::~PrivateFolder() {
    // O_NOFOLLOW makes the open fail if the path has been replaced by a link, so nothing outside
    // the folder is emptied.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        std::unique_ptr<DIR, DirCloser> dir(::fdopendir(fd));
        // fdopendir owns the descriptor only when it succeeds.
        if (!dir) ::close(fd);
        while (dir) {
            const dirent* entry = ::readdir(dir.get());
            if (!entry) break;
            const std::string name = entry->d_name;
            // Flag 0 removes files only; a folder left inside would make the rmdir below fail, and
            // the folder would stay.
            if (name != "." && name != "..") ::unlinkat(::dirfd(dir.get()), name.c_str(), 0);
        }
    }
    ::rmdir(path_.c_str());
}

void WriteNewFile(const std::string& path, std::string_view content) {
    // Mode 0600 makes the file readable and writable by its owner only.
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd) throw EInOutError("Cannot create " + path + Reason());
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd.get(), content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes is treated as a failure rather than retried, so the loop cannot
        // spin.
        if (n <= 0) throw EInOutError("Cannot write " + path + Reason());
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd.release()) != 0) throw EInOutError("Cannot write " + path + Reason());
}

}  // namespace quillery

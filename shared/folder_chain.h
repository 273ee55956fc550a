#pragma once
// Folder handles and link-safe folder creation below an open folder.
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace quillery {

// Owns a file descriptor; closes it on destruction.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.fd_, -1));
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { Reset(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }
    void Reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

// Opens (creating when missing) each folder of `relativeFolders` below
// `parent`, one name at a time, never following a symbolic link.  Empty and
// "." names are passed over; ".." is refused.  Returns the deepest folder, or
// an empty handle when a name could not be made or entered.
UniqueFd MakeFolderChainAt(int parent, const std::string& relativeFolders, mode_t mode = 0777);

// Opens an existing folder below `parent` the same way, without creating.
UniqueFd OpenFolderChainAt(int parent, const std::string& relativeFolders);

}  // namespace quillery

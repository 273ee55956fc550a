#pragma once
// Folder handles and link-safe folder creation below an open folder.
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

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
//
// With `budget`, at most *budget folders are made and *budget goes down by
// each one made: a chain that needs more new folders than are left is
// refused whole, before any of them is made.
UniqueFd MakeFolderChainAt(int parent, const std::string& relativeFolders, mode_t mode = 0777,
                           std::size_t* budget = nullptr);

// Opens an existing folder below `parent` the same way, without creating.
UniqueFd OpenFolderChainAt(int parent, const std::string& relativeFolders);

// One name in a folder and its type as the listing gives it (DT_DIR, DT_REG,
// ...; DT_UNKNOWN where the file system does not say).
struct FolderEntry {
    std::string name;
    unsigned char type = 0;
};

// Every name in the open folder but "." and "..".
std::vector<FolderEntry> ListFolderAt(int folderFd);

}  // namespace quillery

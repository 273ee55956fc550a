#pragma once
// Small helpers shared by the tests: scratch folders, whole-file I/O, an
// environment variable set for one test, and a watch on a folder's changes.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillery::test {

// A fresh private folder under $TMPDIR (or /tmp), removed with everything in
// it when the object goes.  Path() ends without '/'.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Restores the variable's value (or its absence) when the object goes.
class EnvironmentGuard {
public:
    explicit EnvironmentGuard(const char* name);
    EnvironmentGuard(const char* name, const std::string& value);
    ~EnvironmentGuard();
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// Watches one folder through inotify, the kernel's own record of what was
// done to its files.
class FolderWatch {
public:
    explicit FolderWatch(const std::string& folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;
    // How often, since the watch began, a file of this name was written:
    // closed after writing, or renamed into place.
    int WritesOf(const std::string& name);
    // Whether anything at all happened to a file of this name.
    bool Touched(const std::string& name);

private:
    void Drain();
    int fd_ = -1;
    std::vector<std::pair<unsigned, std::string>> events_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool PathExists(const std::string& path);

}  // namespace quillery::test

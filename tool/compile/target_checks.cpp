/*
 * Decides whether the chosen target would overwrite a file the compile reads or keeps. IdentityOf
 * turns a path into device and inode when the file exists (stat follows links), or else into the
 * canonical path it would get. SameFile compares by inode when both files exist, otherwise by
 * canonical path. TargetClash checks the packed files, then QUILLBIN.EXE, then the settings file,
 * and reports the first clash.
 */
#include "tool/compile/target_checks.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace quillery {

namespace {

constexpr const char* kTargetIsPacked = "The target file is one of the files being packed - ";
constexpr const char* kTargetIsStub = "The target file is QUILLBIN.EXE, which the viewer is copied from - ";
constexpr const char* kTargetIsSettings = "The target file is the settings file - ";

struct FreeDeleter {
    void operator()(char* p) const noexcept { ::free(p); }
};

std::string RealPath(const std::string& path) {
    const std::unique_ptr<char, FreeDeleter> resolved(::realpath(path.c_str(), nullptr));
    // A realpath failure (missing file or folder) yields an empty string, which SameFile never
    // treats as a match.
    return resolved ? std::string(resolved.get()) : std::string();
}

// A file as the file system knows it: device and inode when it exists, else
// the canonical path it would have (empty when its folder does not resolve).
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string canonical;
};

FileIdentity IdentityOf(const std::string& path) {
    FileIdentity id;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        id.exists = true;
        id.device = st.st_dev;
        id.inode = st.st_ino;
        id.canonical = RealPath(path);
        return id;
    }
    const std::size_t slash = path.rfind('/');
    // Examples: "book.exe" resolves the folder ".", while "/book.exe" resolves "/" and gives
    // "/book.exe". "out/" has an empty name and gets no canonical path.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string resolved = RealPath(folder);
    if (!resolved.empty() && !name.empty() && name != "." && name != "..")
        id.canonical = resolved + (resolved == "/" ? "" : "/") + name;
    return id;
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
    if (a.exists && b.exists) return a.device == b.device && a.inode == b.inode;
    // When only one file exists, the canonical paths decide: the absent file's path is built from
    // its folder, the existing one's comes from realpath.
    return !a.canonical.empty() && a.canonical == b.canonical;
}

}  // namespace

std::optional<std::string> TargetClash(const std::string& target, const std::vector<BookFile>& packed,
                                       const std::string& quillbin, const std::string& settingsFile) {
    const FileIdentity targetId = IdentityOf(target);
    // Every packed file exists, so a target that does not cannot be one.
    if (targetId.exists) {
        const auto same = std::find_if(packed.begin(), packed.end(), [&](const BookFile& file) {
            // The target is compared with the device and inode stored in each BookFile, not with a
            // fresh stat of its path.
            return file.device == targetId.device && file.inode == targetId.inode;
        });
        if (same != packed.end()) return kTargetIsPacked + same->path;
    }
    if (SameFile(targetId, IdentityOf(quillbin))) return kTargetIsStub + quillbin;
    if (SameFile(targetId, IdentityOf(settingsFile))) return kTargetIsSettings + settingsFile;
    return std::nullopt;
}

}  // namespace quillery

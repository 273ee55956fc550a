/*
 * Test helpers. ScratchFolder makes a unique folder with mkdtemp and deletes the whole tree when
 * destroyed. EnvironmentGuard records one variable's value, or that it was unset, and puts that
 * state back in its destructor. FolderWatch holds a nonblocking inotify descriptor on a single
 * folder. Each query first drains the pending events into a list that only grows, so counts cover
 * everything since construction. The free functions read or write a whole file in binary and throw
 * if it cannot be opened; PathExists tests a path without following a final symlink.
 */
#include "test_support.h"

#include <stdlib.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quillery::test {

ScratchFolder::ScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp overwrites the six X's in place, so it
    // needs the writable buffer of a non-const string.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quillery-test-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // Tests may leave unreadable folders behind; make them removable first.
    for (auto it = std::filesystem::recursive_directory_iterator(
             path_, std::filesystem::directory_options::skip_permission_denied, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Adding owner rwx to each real directory before the iterator moves on lets it descend,
        // and lets remove_all delete the contents. Symlinks are skipped so nothing outside the
        // folder is changed.
        if (it->is_directory(ec) && !it->is_symlink(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    }
    // Every failure goes into ec, so the destructor never throws.
    std::filesystem::remove_all(path_, ec);
}

EnvironmentGuard::EnvironmentGuard(const char* name) : name_(name) {
    // saved_ stays empty for an unset variable, so the destructor unsets it rather than setting it
    // to an empty string.
    if (const char* value = std::getenv(name)) saved_ = value;
}

// The delegating constructor runs first, so the old value is saved before setenv overwrites it.
EnvironmentGuard::EnvironmentGuard(const char* name, const std::string& value) : EnvironmentGuard(name) {
    ::setenv(name, value.c_str(), 1);
}

EnvironmentGuard::~EnvironmentGuard() {
    if (saved_) ::setenv(name_, saved_->c_str(), 1);
    else ::unsetenv(name_);
}

FolderWatch::FolderWatch(const std::string& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0 || ::inotify_add_watch(fd_, folder.c_str(), IN_ALL_EVENTS) < 0)
        throw std::runtime_error("cannot watch " + folder);
}

FolderWatch::~FolderWatch() { ::close(fd_); }

void FolderWatch::Drain() {
    alignas(inotify_event) char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        // On the nonblocking descriptor, read returns -1 (EAGAIN) once the queue is empty, which
        // ends the drain.
        if (got <= 0) return;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // The name is NUL-padded within len, so the string stops at the first NUL. Events on
            // the folder itself have len 0 and get an empty name.
            events_.emplace_back(event->mask, event->len ? std::string(event->name) : std::string());
            // Each record is the fixed header plus len name bytes. For example, with the 16-byte
            // header and len 16, the next record starts 32 bytes further on.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

int FolderWatch::WritesOf(const std::string& name) {
    Drain();
    int writes = 0;
    for (const auto& [mask, file] : events_)
        if (file == name && (mask & (IN_CLOSE_WRITE | IN_MOVED_TO))) ++writes;
    return writes;
}

bool FolderWatch::Touched(const std::string& name) {
    Drain();
    for (const auto& event : events_)
        if (event.second == name) return true;
    return false;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool PathExists(const std::string& path) {
    std::error_code ec;
    // symlink_status makes a dangling symlink count as existing. On error the status reads as not
    // found, so the result is false.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace quillery::test

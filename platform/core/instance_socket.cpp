/*
 * Gives each user one running viewer. Callers take a socket folder from InstanceSocketFolder and
 * pass it to CheckForRunningViewer, which either connects to a viewer already listening there or
 * binds the socket and becomes the listener. SendHandOver and AnswerHandOver carry the message and
 * its one-byte reply. Each InstanceListener makes itself the process-wide live listener and keeps
 * the previous one in outer_, so RemoveLiveListenerNow can clean up without unwinding. Remove
 * works at most once and unlinks the socket file only if its device and inode still match those
 * recorded at bind.
 */
#include "platform/core/instance_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <utility>

namespace quillery::platform {

namespace {

constexpr int kListenBacklog = 8;
constexpr char kAnswer = 'K';

std::optional<sockaddr_un> SocketAddress(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating NUL, hence >=; a path too long for it yields
    // no address, and the check then finds nothing.
    if (path.empty() || path.size() >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

UniqueFd NewSocket() { return UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)); }

bool SetNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// A connection to the socket at `address`; errno tells why when empty.
UniqueFd Connect(const sockaddr_un& address) {
    UniqueFd fd = NewSocket();
    if (!fd) return fd;
    int result = 0;
    do {
        // The connect is retried on EINTR so an interruption is not taken for a failure. The
        // caller reads errno to tell ECONNREFUSED from other failures.
        result = ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (result != 0 && errno == EINTR);
    if (result != 0) fd.Reset();
    return fd;
}

std::unique_ptr<InstanceListener> Listen(const sockaddr_un& address, const std::string& path,
                                         const std::string& folderToRemove) {
    UniqueFd fd = NewSocket();
    if (!fd) return nullptr;
    // A umask of 0177 during bind leaves the socket file at mode 0600, owner only; the earlier
    // mask is restored straight after.
    const mode_t previous = ::umask(0177);
    const int bound = ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::umask(previous);
    struct stat st {};
    // The lstat after bind records the device and inode of the file this process made, which
    // Remove compares before unlinking.
    if (bound != 0 || ::listen(fd.get(), kListenBacklog) != 0 || !SetNonBlocking(fd.get()) ||
        ::lstat(path.c_str(), &st) != 0)
        return nullptr;
    return std::make_unique<InstanceListener>(std::move(fd), path, st.st_dev, st.st_ino, folderToRemove);
}

void Refuse(const std::string& path, const char* why) {
    std::cerr << "leafview: not using " << path << ": " << why << "; this viewer runs on its own\n";
}

}  // namespace

bool IsPrivateFolder(const std::string& path, uid_t uid) {
    struct stat st {};
    // The mask keeps the setuid, setgid and sticky bits, so the mode must be exactly 0700. Because
    // lstat does not follow a symbolic link, a link fails S_ISDIR.
    return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid &&
           (st.st_mode & 07777) == 0700;
}

SocketFolder InstanceSocketFolder(const char* runtimeFolder, const std::string& tempFolder, uid_t uid) {
    if (runtimeFolder != nullptr && runtimeFolder[0] == '/' && IsPrivateFolder(runtimeFolder, uid)) {
        std::string folder = runtimeFolder;
        if (folder.back() != '/') folder += '/';
        return {folder, false};
    }
    std::string folder = tempFolder;
    if (folder.empty() || folder.front() != '/') return {};
    if (folder.back() != '/') folder += '/';
    // For example, uid 1000 with tempFolder "/tmp" gives "/tmp/quillery-1000", returned as
    // "/tmp/quillery-1000/".
    folder += "quillery-" + std::to_string(uid);
    // A folder that already exists is accepted only after IsPrivateFolder has checked its owner
    // and mode.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    if (!IsPrivateFolder(folder, uid)) {
        Refuse(folder, "it is not a private folder of this user");
        return {};
    }
    return {folder + '/', true};
}

std::optional<uid_t> PeerUid(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // A short returned length counts as no answer.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

namespace {
// The listener that lives now; a process listens on one socket at a time.
InstanceListener* liveListener = nullptr;
}  // namespace

InstanceListener::InstanceListener(UniqueFd fd, std::string socketPath, dev_t device, ino_t inode,
                                   std::string folderToRemove)
    : fd_(std::move(fd)),
      socketPath_(std::move(socketPath)),
      device_(device),
      inode_(inode),
      folderToRemove_(std::move(folderToRemove)),
      outer_(std::exchange(liveListener, this)) {}

InstanceListener::~InstanceListener() {
    Remove();
    // outer_ is restored only while this is still the live listener.
    if (liveListener == this) liveListener = outer_;
}

void InstanceListener::RemoveLiveListenerNow() {
    if (liveListener) liveListener->Remove();
}

void InstanceListener::Remove() {
    // removed_ makes a second call do nothing, so the destructor after RemoveLiveListenerNow
    // repeats no unlink or rmdir.
    if (removed_) return;
    removed_ = true;
    struct stat st {};
    // If the socket file was replaced since bind, the device or inode differs and that file is
    // left in place.
    if (::lstat(socketPath_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_)
        ::unlink(socketPath_.c_str());
    fd_.Reset();
    // rmdir fails on a folder that is not empty, so the fallback folder goes only when nothing
    // else is left in it.
    if (!folderToRemove_.empty()) ::rmdir(folderToRemove_.c_str());
}

UniqueFd InstanceListener::AcceptSameUser() const {
    // This accept does not block: with nothing pending, the returned handle is empty.
    UniqueFd peer(::accept4(fd_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (!peer) return peer;
    const std::optional<uid_t> uid = PeerUid(peer.get());
    if (!uid || *uid != ::geteuid()) peer.Reset();
    return peer;
}

InstanceCheck CheckForRunningViewer(const std::string& folder, bool removeFolderAtEnd) {
    InstanceCheck check;
    const std::string path = folder + kInstanceSocketName;
    const std::optional<sockaddr_un> address = SocketAddress(path);
    if (!address) return check;
    // The folder ends in '/', and dropping that last character gives the name rmdir needs.
    const std::string folderToRemove = removeFolderAtEnd ? folder.substr(0, folder.size() - 1) : std::string();
    // Two rounds: a viewer starting at the same moment may take the name
    // between this one's connect and its bind.
    for (int round = 0; round < 2; ++round) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            // Any lstat error other than a missing file ends the check with neither a listener nor
            // a viewer.
            if (errno != ENOENT) return check;
            check.listener = Listen(*address, path, folderToRemove);
            // EADDRINUSE means another viewer bound the name after this lstat, so the next round
            // connects to it instead.
            if (check.listener || errno != EADDRINUSE) return check;
            continue;
        }
        // lstat means a link at the socket path is refused, not followed.
        if (!S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid()) {
            Refuse(path, "it is not a socket of this user");
            return check;
        }
        UniqueFd running = Connect(*address);
        if (running) {
            const std::optional<uid_t> uid = PeerUid(running.get());
            if (!uid || *uid != ::geteuid()) {
                Refuse(path, "the viewer there runs as another user");
                return check;
            }
            check.runningViewer = std::move(running);
            return check;
        }
        // Any connect failure other than ECONNREFUSED leaves the file alone, and this viewer runs
        // on its own.
        if (errno != ECONNREFUSED) return check;
        ::unlink(path.c_str());  // nobody answers: left by a viewer that ended
    }
    // If neither round listened nor connected, the check comes back empty.
    return check;
}

bool SendHandOver(int fd, const std::string& message, int timeoutMs) {
    std::size_t sent = 0;
    while (sent < message.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE. Partial sends
        // loop until the whole message is out.
        const ssize_t written = ::send(fd, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        // Zero bytes written also counts as failure, which keeps the loop from spinning.
        if (written <= 0) return false;
        sent += static_cast<std::size_t>(written);
    }
    pollfd waiting{fd, POLLIN, 0};
    // A timeout and a poll error both count as no answer.
    if (::poll(&waiting, 1, timeoutMs) <= 0) return false;
    char answer = 0;
    return ::recv(fd, &answer, 1, 0) == 1 && answer == kAnswer;
}

// MSG_DONTWAIT means the running viewer never blocks on a peer that is not reading.
bool AnswerHandOver(int fd) { return ::send(fd, &kAnswer, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1; }

}  // namespace quillery::platform

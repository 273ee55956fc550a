/*
 * Tests how a second viewer finds a running one through a Unix socket. InstanceSocketFolder picks
 * a private folder of the user. CheckForRunningViewer either binds a listener there, with the
 * socket at mode 0600, or connects to the one already bound. The sender sends an EncodeHandOver
 * message. The listener accepts only a peer of the same user, reads through a HandOverBuffer and
 * answers with one byte. A stale socket is replaced, a file that is not a socket is left alone,
 * and a fallback folder is removed when its listener ends.
 */
#include "platform/core/instance_socket.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "platform/core/hand_over_message.h"
#include "test_support.h"

namespace quillery::platform {
namespace {

// lstat does not follow links, so a dangling symlink also counts as existing.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Waits for a connection and reads one whole message from it.
std::optional<std::string> ReceiveOne(const InstanceListener& listener, UniqueFd& peer) {
    // Every wait is limited to 5000 ms, so a broken exchange fails the test instead of hanging it.
    // A closed peer or a read error, which recv reports as 0 or less, ends with nullopt, and so
    // does any final buffer state other than Complete.
    pollfd waiting{listener.Fd(), POLLIN, 0};
    if (::poll(&waiting, 1, 5000) != 1) return std::nullopt;
    peer = listener.AcceptSameUser();
    if (!peer) return std::nullopt;
    HandOverBuffer buffer;
    while (buffer.Current() == HandOverBuffer::State::NeedMore) {
        pollfd readable{peer.get(), POLLIN, 0};
        if (::poll(&readable, 1, 5000) != 1) return std::nullopt;
        char chunk[64];
        const ssize_t got = ::recv(peer.get(), chunk, sizeof chunk, 0);
        if (got <= 0) return std::nullopt;
        buffer.Append(std::string_view(chunk, static_cast<std::size_t>(got)));
    }
    if (buffer.Current() != HandOverBuffer::State::Complete) return std::nullopt;
    return buffer.Name();
}

TEST(InstanceSocketFolder, UsesOnlyAPrivateFolderOfTheUser) {
    const test::ScratchFolder scratch;
    const uid_t me = ::geteuid();
    const std::string runtime = scratch / "runtime";
    ::mkdir(runtime.c_str(), 0700);
    const std::string temp = scratch / "tmp";
    ::mkdir(temp.c_str(), 0755);
    const std::string fallback = temp + "/quillery-" + std::to_string(me) + "/";

    // A 0700 runtime folder is used as given, with a slash added, and the fallback is not created.
    SocketFolder chosen = InstanceSocketFolder(runtime.c_str(), temp, me);
    EXPECT_EQ(chosen.path, runtime + "/");
    EXPECT_FALSE(chosen.fallback);
    EXPECT_FALSE(Exists(fallback));

    // Not usable as the runtime folder: the fallback is made, 0700.
    const std::string open = scratch / "open";
    ::mkdir(open.c_str(), 0755);
    const std::string link = scratch / "link";
    ASSERT_EQ(::symlink(runtime.c_str(), link.c_str()), 0);
    // A 0755 folder, a symlink to a private folder, a relative path and an unset value each lead
    // to temp/quillery-<uid>/, which is created private.
    for (const char* runtimeFolder : {open.c_str(), link.c_str(), "relative", static_cast<const char*>(nullptr)}) {
        chosen = InstanceSocketFolder(runtimeFolder, temp, me);
        EXPECT_EQ(chosen.path, fallback) << (runtimeFolder ? runtimeFolder : "unset");
        EXPECT_TRUE(chosen.fallback);
        EXPECT_TRUE(IsPrivateFolder(fallback, me));
    }
    // A fallback folder someone opened up, or that is another user's: none.
    ASSERT_EQ(::chmod(fallback.c_str(), 0755), 0);
    // The fallback opened up to 0755 is refused, and so is one owned by a different uid. Either
    // way the path comes back empty.
    EXPECT_EQ(InstanceSocketFolder(nullptr, temp, me).path, "");
    ASSERT_EQ(::chmod(fallback.c_str(), 0700), 0);
    EXPECT_EQ(InstanceSocketFolder(nullptr, temp, me + 1).path, "");
    EXPECT_FALSE(IsPrivateFolder(fallback, me + 1));
}

TEST(InstanceSocket, SecondViewerHandsItsFileToTheFirst) {
    const test::ScratchFolder scratch;
    const std::string folder = scratch.Path() + "/";
    // The first check binds the socket and makes a file of socket type with only the owner's read
    // and write bits.
    InstanceCheck first = CheckForRunningViewer(folder, false);
    ASSERT_TRUE(first.listener);
    EXPECT_FALSE(first.runningViewer);
    struct stat st {};
    ASSERT_EQ(::lstat((folder + kInstanceSocketName).c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    InstanceCheck second = CheckForRunningViewer(folder, false);
    EXPECT_FALSE(second.listener);
    ASSERT_TRUE(second.runningViewer);
    const std::string message = *EncodeHandOver("/books/chapter2.html");
    ASSERT_EQ(::send(second.runningViewer.get(), message.data(), message.size(), 0),
              static_cast<ssize_t>(message.size()));
    UniqueFd peer;
    EXPECT_EQ(ReceiveOne(*first.listener, peer), "/books/chapter2.html");
    EXPECT_TRUE(AnswerHandOver(peer.get()));
    char answer = 0;
    EXPECT_EQ(::recv(second.runningViewer.get(), &answer, 1, 0), 1);

    // The sender waits for that answer, and gives up when none comes.
    InstanceCheck third = CheckForRunningViewer(folder, false);
    ASSERT_TRUE(third.runningViewer);
    EXPECT_FALSE(SendHandOver(third.runningViewer.get(), message, 200));
}

// A socket that was bound and then closed leaves its file behind with nothing listening.
// CheckForRunningViewer replaces it and becomes the listener.
TEST(InstanceSocket, ReplacesASocketNobodyAnswersAndLeavesOthersAlone) {
    const test::ScratchFolder scratch;
    const std::string folder = scratch.Path() + "/";
    const std::string path = folder + kInstanceSocketName;
    {
        // A viewer that was killed: its socket file stays, nobody listens.
        UniqueFd dead(::socket(AF_UNIX, SOCK_STREAM, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path.c_str());
        ASSERT_EQ(::bind(dead.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    InstanceCheck check = CheckForRunningViewer(folder, false);
    EXPECT_TRUE(check.listener);
    EXPECT_FALSE(check.runningViewer);
    // Destroying the listener unlinks its socket file.
    check.listener.reset();
    EXPECT_FALSE(Exists(path)) << "the listener removes its socket when it ends";

    // Something that is not a socket is never removed or used.
    std::ofstream(path) << "not a socket";
    // A regular file at the socket path gives neither a listener nor a connection, and its
    // contents stay as they were.
    check = CheckForRunningViewer(folder, false);
    EXPECT_FALSE(check.listener);
    EXPECT_FALSE(check.runningViewer);
    EXPECT_EQ(test::ReadFile(path), "not a socket");
}

TEST(InstanceSocket, ListenerRemovesTheFallbackFolderItLeavesEmpty) {
    const test::ScratchFolder scratch;
    const SocketFolder folder = InstanceSocketFolder(nullptr, scratch.Path(), ::geteuid());
    ASSERT_TRUE(folder.fallback);
    {
        // Passing fallback true makes the listener remove the folder when it ends. The second
        // check only connects, so after both go out of scope the folder is gone.
        InstanceCheck check = CheckForRunningViewer(folder.path, folder.fallback);
        ASSERT_TRUE(check.listener);
        // A second viewer does not make or remove anything.
        InstanceCheck second = CheckForRunningViewer(folder.path, folder.fallback);
        EXPECT_TRUE(second.runningViewer);
    }
    EXPECT_FALSE(Exists(folder.path));
}

// Connects to `path` as user `uid` from a child process; the child's exit
// status says whether it could connect.
int ConnectAs(uid_t uid, const std::string& path) {
    // The exit codes are 2 when the user could not be switched, 3 when connect failed, 4 when send
    // failed and 0 when the message was sent. A child ended by a signal gives -1. setgid runs
    // before setuid because the group can no longer be changed once root is given up. _exit skips
    // the parent's atexit handlers in the child.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path.c_str());
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(3);
        const std::string message = *EncodeHandOver("/etc/passwd");
        ::_exit(::send(fd, message.data(), message.size(), 0) > 0 ? 0 : 4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The folder is opened to 0777, so only the socket's own mode decides access. At 0600 the other
// uid cannot connect. At 0666 it connects, but AcceptSameUser returns no peer.
TEST(InstanceSocket, RefusesAPeerOfAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
    const test::ScratchFolder scratch;
    ASSERT_EQ(::chmod(scratch.Path().c_str(), 0777), 0);
    const std::string folder = scratch.Path() + "/";
    InstanceCheck check = CheckForRunningViewer(folder, false);
    ASSERT_TRUE(check.listener);
    const std::string path = folder + kInstanceSocketName;
    // As made, the socket cannot be reached by anyone else at all.
    EXPECT_EQ(ConnectAs(65534, path), 3);
    // Opened up on purpose, the other user connects but is not listened to.
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(ConnectAs(65534, path), 0);
    pollfd waiting{check.listener->Fd(), POLLIN, 0};
    ASSERT_EQ(::poll(&waiting, 1, 5000), 1);
    EXPECT_FALSE(check.listener->AcceptSameUser());
}

}  // namespace
}  // namespace quillery::platform

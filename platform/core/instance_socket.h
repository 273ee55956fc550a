#pragma once
// One running viewer per user: the first viewer listens on a Unix-domain
// socket in a folder only its user can enter; a later one finds it there,
// hands it a file name (hand_over_message.h) and quits.
//
// The folder is $XDG_RUNTIME_DIR when that is a real folder (no link) owned
// by the user with mode 0700, else "quillery-UID" under the temporary
// folder, made with mode 0700 and used only when it is such a folder.  Both
// ends check that the other runs as the same user (SO_PEERCRED).  A socket
// file that nobody answers on is left from a viewer that ended without
// removing it, and is replaced; one that is not a socket or belongs to
// another user is never touched, and the viewer then runs on its own.
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

#include "shared/folder_chain.h"

namespace quillery::platform {

inline constexpr const char* kInstanceSocketName = "quillery-leafview.sock";

// True when `path` is a folder, not a link, owned by `uid`, mode 0700.
bool IsPrivateFolder(const std::string& path, uid_t uid);

struct SocketFolder {
    std::string path;       // with a trailing '/'; empty when none is safe to use
    bool fallback = false;  // the folder under the temporary folder
};

// The folder for the socket, making the fallback folder under `tempFolder`
// when it is needed.  `runtimeFolder` is $XDG_RUNTIME_DIR (null: unset).
SocketFolder InstanceSocketFolder(const char* runtimeFolder, const std::string& tempFolder, uid_t uid);

// The user on the other end of a connected Unix-domain socket.
std::optional<uid_t> PeerUid(int fd);

// The running viewer's listening socket (non-blocking).  Going away, it
// removes its socket file, if that is still the one it made, and the
// fallback folder when that is left empty.
class InstanceListener {
public:
    InstanceListener(UniqueFd fd, std::string socketPath, dev_t device, ino_t inode, std::string folderToRemove);
    ~InstanceListener();
    // Removes the socket (and its fallback folder) of the listener that
    // lives now, if any, at once.  For the paths that end the process
    // without unwinding: the toolkit's fatal errors, a lost display.
    static void RemoveLiveListenerNow();
    InstanceListener(const InstanceListener&) = delete;
    InstanceListener& operator=(const InstanceListener&) = delete;

    int Fd() const { return fd_.get(); }
    const std::string& SocketPath() const { return socketPath_; }

    // One waiting connection, non-blocking, when its peer runs as this
    // process's user; an empty handle when none waits or the peer is
    // another user (that connection is closed unread).
    UniqueFd AcceptSameUser() const;

private:
    void Remove();

    UniqueFd fd_;
    std::string socketPath_;
    dev_t device_;
    ino_t inode_;
    std::string folderToRemove_;
    InstanceListener* outer_;  // the listener that lived before this one
    bool removed_ = false;
};

// What the check found: this process listens (it is the running viewer),
// or another viewer answered (this one hands over), or neither (no safe
// place for a socket: this viewer runs on its own).
struct InstanceCheck {
    std::unique_ptr<InstanceListener> listener;
    UniqueFd runningViewer;
};

// Connects to a viewer listening at `folder` + kInstanceSocketName, or
// becomes the listener there.  `removeFolderAtEnd`: the listener removes
// the folder when it ends and the folder is empty.
InstanceCheck CheckForRunningViewer(const std::string& folder, bool removeFolderAtEnd);

// Sends `message` to the running viewer and waits up to `timeoutMs` for
// its answer (one byte, sent once it has shown the file).  True when the
// answer came.
bool SendHandOver(int fd, const std::string& message, int timeoutMs);

// The answer the running viewer sends once it has handled a message.
bool AnswerHandOver(int fd);

}  // namespace quillery::platform

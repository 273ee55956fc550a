#pragma once
// The running viewer's side of the hand-over: it watches its listening
// socket in the event loop and reads each connection as its bytes come,
// never waiting for a slow peer.  A whole, well-formed message goes to the
// handler, which shows the file; then the sender gets its answer.  A peer
// that sends too much, something else, or nothing within a few seconds is
// dropped.  Until the window is there to show a file (the book is still
// being opened, or its password asked for), the last name received waits
// for it.
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "platform/core/hand_over_message.h"
#include "platform/core/instance_socket.h"

namespace quillery {

class HandOverReceiver {
public:
    using Handler = std::function<void(const std::string& absoluteName)>;

    explicit HandOverReceiver(std::unique_ptr<platform::InstanceListener> listener);
    ~HandOverReceiver();
    HandOverReceiver(const HandOverReceiver&) = delete;
    HandOverReceiver& operator=(const HandOverReceiver&) = delete;

    // From now on names go to `handler`, the one waiting first.
    void SetHandler(Handler handler);

private:
    struct Connection {
        HandOverReceiver* owner = nullptr;
        UniqueFd fd;
        platform::HandOverBuffer buffer;
    };

    static void ListenerReadable(int fd, void* data);
    static void ConnectionReadable(int fd, void* data);
    static void ConnectionTimedOut(void* data);
    void Drop(Connection& connection);

    std::unique_ptr<platform::InstanceListener> listener_;
    Handler handler_;
    std::string waiting_;
    std::list<Connection> connections_;
};

}  // namespace quillery

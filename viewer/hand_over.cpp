/*
 * Reads hand-over messages from other viewers without blocking the event loop. The listening
 * socket and each accepted connection are watched through FLTK's fd callbacks, and each connection
 * also gets a timeout. Connections live in a std::list so the Connection pointers given as
 * callback data stay valid while others are added or removed. Drop unregisters both callbacks
 * before erasing, so neither fires on a freed Connection.
 */
#include "viewer/hand_over.h"

#include <FL/Fl.H>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <utility>
#include <cerrno>

namespace quillery {

namespace {

constexpr double kPeerSeconds = 5.0;
constexpr std::size_t kMostConnections = 8;

}  // namespace

HandOverReceiver::HandOverReceiver(std::unique_ptr<platform::InstanceListener> listener)
    : listener_(std::move(listener)) {
    if (listener_) Fl::add_fd(listener_->Fd(), FL_READ, ListenerReadable, this);
}

HandOverReceiver::~HandOverReceiver() {
    while (!connections_.empty()) Drop(connections_.front());
    if (listener_) Fl::remove_fd(listener_->Fd());
}

void HandOverReceiver::SetHandler(Handler handler) {
    handler_ = std::move(handler);
    if (!handler_ || waiting_.empty()) return;
    // A name that came before any handler is delivered once and cleared; only the latest such name
    // is kept.
    handler_(std::exchange(waiting_, std::string()));
}

void HandOverReceiver::ListenerReadable(int, void* data) {
    auto& self = *static_cast<HandOverReceiver*>(data);
    UniqueFd peer = self.listener_->AcceptSameUser();
    // A refused or surplus peer is not kept, so at most eight connections are open at a time.
    if (!peer || self.connections_.size() >= kMostConnections) return;
    Connection& connection = self.connections_.emplace_back();
    connection.owner = &self;
    connection.fd = std::move(peer);
    Fl::add_fd(connection.fd.get(), FL_READ, ConnectionReadable, &connection);
    Fl::add_timeout(kPeerSeconds, ConnectionTimedOut, &connection);
}

// Reads what has come; a whole message is handled and answered.
void HandOverReceiver::ConnectionReadable(int, void* data) {
    auto& connection = *static_cast<Connection*>(data);
    HandOverReceiver& self = *connection.owner;
    std::array<char, 1024> chunk{};
    // Reads no more than the buffer has room for, but at least one byte, so a full buffer still
    // passes any excess byte to Append.
    const std::size_t wanted = std::min(chunk.size(), std::max<std::size_t>(connection.buffer.Room(), 1));
    const ssize_t got = ::recv(connection.fd.get(), chunk.data(), wanted, MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (got <= 0 || connection.buffer.Append(std::string_view(chunk.data(), static_cast<std::size_t>(got))) ==
                        platform::HandOverBuffer::State::Bad) {
        self.Drop(connection);
        return;
    }
    if (connection.buffer.Current() != platform::HandOverBuffer::State::Complete) return;
    const std::string name = connection.buffer.Name();
    Fl::remove_fd(connection.fd.get());
    // The fd is moved out before Drop erases the Connection, so the answer can still be sent after
    // the handler has run.
    UniqueFd answerTo = std::move(connection.fd);
    self.Drop(connection);
    if (self.handler_) self.handler_(name);
    else self.waiting_ = name;
    platform::AnswerHandOver(answerTo.get());
}

void HandOverReceiver::ConnectionTimedOut(void* data) {
    auto& connection = *static_cast<Connection*>(data);
    connection.owner->Drop(connection);
}

void HandOverReceiver::Drop(Connection& connection) {
    Fl::remove_timeout(ConnectionTimedOut, &connection);
    if (connection.fd) Fl::remove_fd(connection.fd.get());
    connections_.remove_if([&connection](const Connection& each) { return &each == &connection; });
}

}  // namespace quillery

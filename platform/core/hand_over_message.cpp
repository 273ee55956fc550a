/*
 * Builds and checks the hand-over message. EncodeHandOver writes the magic, the key byte, the
 * name's length low byte first, and then the name. DecodeHandOver accepts a message only when its
 * header announces exactly the bytes that follow. AnnouncedLength is the one reader of a header,
 * so encoding, decoding and HandOverBuffer agree on it. HandOverBuffer gathers pieces until it
 * settles on Complete or Bad, after which Room is 0.
 */
#include "platform/core/hand_over_message.h"

namespace quillery::platform {

namespace {

bool NameAllowed(std::string_view name) {
    // The cap of 4095 also keeps every length within the two length bytes.
    return !name.empty() && name.size() <= kMaxHandOverName && name.front() == '/' &&
           name.find('\0') == std::string_view::npos;
}

// The name length a header announces; nothing when the header is not ours.
std::optional<std::size_t> AnnouncedLength(std::string_view header) {
    if (header.substr(0, kHandOverMagic.size()) != kHandOverMagic) return std::nullopt;
    if (static_cast<std::uint8_t>(header[4]) != kHandOverKey) return std::nullopt;
    // Low byte first: header bytes 0x05 and 0x01 give 5 + (1 << 8) = 261.
    const std::size_t length =
        static_cast<std::size_t>(static_cast<std::uint8_t>(header[5])) |
        (static_cast<std::size_t>(static_cast<std::uint8_t>(header[6])) << 8);
    // Refusing zero and anything over the cap here means no header can announce more than
    // kMaxHandOverMessage bytes.
    if (length == 0 || length > kMaxHandOverName) return std::nullopt;
    return length;
}

}  // namespace

std::optional<std::string> EncodeHandOver(const std::string& absoluteName) {
    if (!NameAllowed(absoluteName)) return std::nullopt;
    std::string message(kHandOverMagic);
    message += static_cast<char>(kHandOverKey);
    message += static_cast<char>(absoluteName.size() & 0xFF);
    message += static_cast<char>(absoluteName.size() >> 8);
    message += absoluteName;
    return message;
}

std::optional<std::string> DecodeHandOver(std::string_view message) {
    if (message.size() < kHandOverHeaderSize) return std::nullopt;
    const std::optional<std::size_t> length = AnnouncedLength(message.substr(0, kHandOverHeaderSize));
    // The message must end exactly where the header says, so one byte too many is refused just
    // like one byte too few.
    if (!length || message.size() != kHandOverHeaderSize + *length) return std::nullopt;
    const std::string_view name = message.substr(kHandOverHeaderSize);
    if (!NameAllowed(name)) return std::nullopt;
    return std::string(name);
}

HandOverBuffer::State HandOverBuffer::Append(std::string_view bytes) {
    // Once the buffer has settled, empty input changes nothing, while any further bytes after
    // Complete turn it Bad.
    if (state_ != State::NeedMore) {
        if (!bytes.empty()) state_ = State::Bad;
        return state_;
    }
    // Room caps each piece. Before the header is whole, the cap is the largest message size; after
    // that, it is exactly what the announced length leaves.
    if (bytes.size() > Room()) {
        state_ = State::Bad;
        return state_;
    }
    bytes_.append(bytes);
    if (bytes_.size() < kHandOverHeaderSize) return state_;
    const std::optional<std::size_t> length = AnnouncedLength(std::string_view(bytes_).substr(0, kHandOverHeaderSize));
    // A single piece that carried the header and more bytes than it announces is caught by the
    // second test. A bad magic, key or length is known as soon as seven bytes are held.
    if (!length || bytes_.size() > kHandOverHeaderSize + *length) {
        state_ = State::Bad;
    } else if (bytes_.size() == kHandOverHeaderSize + *length) {
        // The name is still checked here (leading '/', no NUL), so a message of the right size can
        // end Bad.
        std::optional<std::string> name = DecodeHandOver(bytes_);
        state_ = name ? State::Complete : State::Bad;
        if (name) name_ = std::move(*name);
    }
    return state_;
}

std::size_t HandOverBuffer::Room() const {
    if (state_ != State::NeedMore) return 0;
    // With 3 bytes held and no header yet, Room is 4102 - 3 = 4099. Once a header announces 10,
    // Room is 7 + 10 minus the bytes held.
    if (bytes_.size() < kHandOverHeaderSize) return kMaxHandOverMessage - bytes_.size();
    const std::optional<std::size_t> length = AnnouncedLength(std::string_view(bytes_).substr(0, kHandOverHeaderSize));
    return length ? kHandOverHeaderSize + *length - bytes_.size() : 0;
}

std::string AbsoluteName(const std::string& name, const std::string& currentFolder) {
    if (!name.empty() && name.front() == '/') return name;
    if (!currentFolder.empty() && currentFolder.back() == '/') return currentFolder + name;
    // Nothing is normalised: "a/../b" against "/home" gives "/home/a/../b", and an empty name
    // gives "/home/".
    return currentFolder + "/" + name;
}

}  // namespace quillery::platform

#pragma once
// The message a second viewer sends the running one: a file name to show
// and make the home file.  On the wire: the four bytes "QLV1", the key byte
// (58), the name's length as two bytes (low byte first) and the name.  A
// message is taken only whole, with key 58, and with an absolute name of at
// most kMaxHandOverName bytes holding no NUL; anything else is dropped.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillery::platform {

inline constexpr std::uint8_t kHandOverKey = 58;
inline constexpr std::size_t kMaxHandOverName = 4095;
inline constexpr std::string_view kHandOverMagic = "QLV1";
inline constexpr std::size_t kHandOverHeaderSize = 7;
inline constexpr std::size_t kMaxHandOverMessage = kHandOverHeaderSize + kMaxHandOverName;

// The message for `absoluteName`; nothing when the name could not be
// taken by the running viewer.
std::optional<std::string> EncodeHandOver(const std::string& absoluteName);

// The name a whole message carries; nothing unless it is well formed.
std::optional<std::string> DecodeHandOver(std::string_view message);

// Collects a message as it arrives in pieces.  Bytes past the message's
// own length, or a header that cannot start a good message, make it Bad.
class HandOverBuffer {
public:
    enum class State { NeedMore, Complete, Bad };

    State Append(std::string_view bytes);
    State Current() const { return state_; }
    // The name, once Complete.
    const std::string& Name() const { return name_; }
    // How many more bytes the message may still take.
    std::size_t Room() const;

private:
    std::string bytes_;
    std::string name_;
    State state_ = State::NeedMore;
};

// `name` made absolute against `currentFolder` (which is absolute); an
// absolute name stays as it is.
std::string AbsoluteName(const std::string& name, const std::string& currentFolder);

}  // namespace quillery::platform

// Feeds arbitrary bytes, as a peer on the viewer's socket may send them, to
// the hand-over decoder whole and in pieces, and checks that whatever is
// taken is an absolute name within bounds, the same both ways.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/core/hand_over_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillery::platform;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto whole = DecodeHandOver(input);
    if (whole && (whole->empty() || whole->front() != '/' || whole->size() > kMaxHandOverName ||
                  whole->find('\0') != std::string::npos))
        std::abort();
    // The same bytes in pieces whose sizes come from the input itself.
    HandOverBuffer buffer;
    std::size_t at = 0;
    std::size_t step = 1;
    while (at < input.size() && buffer.Current() == HandOverBuffer::State::NeedMore) {
        const std::size_t piece = std::min(step, input.size() - at);
        if (buffer.Room() > kMaxHandOverMessage) std::abort();
        buffer.Append(std::string_view(input).substr(at, piece));
        at += piece;
        step = 1 + static_cast<std::uint8_t>(input[at - 1]) % 13;
    }
    const bool complete = buffer.Current() == HandOverBuffer::State::Complete && at == input.size();
    if (complete != whole.has_value()) std::abort();
    if (complete && buffer.Name() != *whole) std::abort();
    return 0;
}

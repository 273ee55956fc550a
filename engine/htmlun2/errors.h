#pragma once
// Errors raised around the engine's selection buffers.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace quillery {

// A selection is too long to be copied to the clipboard.
class EBufferTooSmall : public std::runtime_error {
public:
    EBufferTooSmall() : std::runtime_error("Selected text exceeds buffer size") {}
    using std::runtime_error::runtime_error;
};

// The longest selection (in characters, as the counting buffer counts them)
// that a copy to the clipboard accepts.
inline constexpr std::size_t kMaxCopyLength = 31999;

// Raises EBufferTooSmall, before anything is copied, for a selection longer
// than kMaxCopyLength.  The frame viewer's copy command calls it.
void CheckCopyLength(std::size_t selectionLength);

}  // namespace quillery

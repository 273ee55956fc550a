#pragma once
// What the builder keeps of a SELECT's options: the text and VALUE of each
// up to this many characters.
#include <cstddef>

namespace quillery {

inline constexpr std::size_t kMaxOptionText = 80;

}  // namespace quillery

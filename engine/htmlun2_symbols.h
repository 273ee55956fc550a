#pragma once
// Attribute symbols the engine's small types act on.  The HTML reader owns
// the vocabulary of tag and attribute symbols and will define these names
// with the values it chooses; until it does, these placeholders stand in
// (their values follow the order of the reader's attribute table, counted
// from 1).  Code must use the names, never the numbers.
#include <cstdint>

namespace quillery {

// One symbol byte: what TAttribute::Which holds.
using Symbol = std::uint8_t;

inline constexpr Symbol HrefSy = 1;
inline constexpr Symbol ShapeSy = 39;
inline constexpr Symbol CoordsSy = 40;
inline constexpr Symbol NoHrefSy = 41;
inline constexpr Symbol TargetSy = 44;

}  // namespace quillery

#pragma once
// The marker text of an ordered list item.
#include <string>

namespace quillery {

// The marker of item `number` in a list of TYPE `type`, with its period:
// 'A' and 'a' give letters (items past 26 stay at Z), 'I' and 'i' roman
// numerals (items past 20 stay at XX), anything else the decimal number.
// Letters and numerals start at the first one for numbers below 1.
std::u32string ListMarkerText(char32_t type, int number);

}  // namespace quillery

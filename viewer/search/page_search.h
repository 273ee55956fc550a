#pragma once
// Whether a page file holds a text, as Search All Pages asks it: the text
// as stored, markup included, with the case of A-Z ignored.  A plain page is
// searched in its bytes, with the answer FindOccurrence gives for the first
// occurrence; an enciphered page in its deciphered text.  Either is read a
// piece at a time.
#include <string>
#include <string_view>

namespace quillery {

// The longest text a page search can match: FindOccurrence's bound.
inline constexpr std::size_t kMaxSearchText = 254;

// False for an empty text, a text longer than kMaxSearchText and a file
// that is not a regular file or cannot be opened.
bool PageHoldsText(const std::string& page, std::string_view text);

}  // namespace quillery

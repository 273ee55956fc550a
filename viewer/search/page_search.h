#pragma once
// Whether a page file holds a text, as Search All Pages asks it: the text
// as stored, markup included, with the case of A-Z ignored.  A plain page is
// searched in its bytes, with the answer FindOccurrence gives for the first
// occurrence; an enciphered page in its deciphered text.  Either is read a
// piece at a time.
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// The longest text a page search can match: FindOccurrence's bound.
inline constexpr std::size_t kMaxSearchText = 254;

// False for an empty text, a text longer than kMaxSearchText and a file
// that is not a regular file or cannot be opened.
bool PageHoldsText(const std::string& page, std::string_view text);

// Whether the page holds any of the texts (one text in its several stored
// forms, such as UTF-8 and Latin-1), in one pass over the page.
bool PageHoldsAnyText(const std::string& page, const std::vector<std::string>& texts);

}  // namespace quillery

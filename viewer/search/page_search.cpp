#include "viewer/search/page_search.h"

#include <algorithm>

#include "shared/wmiscio.h"
#include "viewer/search/deciphered_bytes.h"

namespace quillery {

namespace {

// Looks for the lower-cased pattern in text that arrives in pieces: the
// last pattern-length-minus-one bytes are kept, so a match that spans two
// pieces is seen.
bool DecipheredTextHolds(DecipheredBytes& text, const std::string& lowerPattern) {
    const std::size_t keep = lowerPattern.size() - 1;
    std::string window;
    std::string piece;
    while (text.Next(piece)) {
        window += LowerAscii(std::move(piece));
        if (window.find(lowerPattern) != std::string::npos) return true;
        window.erase(0, window.size() - std::min(window.size(), keep));
    }
    return false;
}

}  // namespace

bool PageHoldsText(const std::string& page, std::string_view text) {
    // A pipe or a device under a page's name would never end a read.
    if (text.empty() || text.size() > kMaxSearchText || !IsRegularFile(page)) return false;
    DecipheredBytes deciphered(page);
    if (!deciphered.Enciphered()) return FindOccurrence(page, text, 1) >= 0;
    return DecipheredTextHolds(deciphered, LowerAscii(std::string(text)));
}

}  // namespace quillery

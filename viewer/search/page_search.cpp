#include "viewer/search/page_search.h"

#include <algorithm>

#include "shared/wmiscio.h"
#include "viewer/search/searched_bytes.h"

namespace quillery {

namespace {

// Looks for the lower-cased pattern in bytes that arrive in pieces: the
// last pattern-length-minus-one bytes are kept, so a match that spans two
// pieces is seen.  For a plain page this answers as FindOccurrence's search
// for the first occurrence does (any case variant of A-Z, anywhere), with
// one pass over the bytes instead of overlapping windows.
bool BytesHold(SearchedBytes& text, const std::string& lowerPattern) {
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
    SearchedBytes bytes(page);
    return BytesHold(bytes, LowerAscii(std::string(text)));
}

}  // namespace quillery

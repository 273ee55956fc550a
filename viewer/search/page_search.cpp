#include "viewer/search/page_search.h"

#include <algorithm>

#include "shared/wmiscio.h"
#include "viewer/search/searched_bytes.h"

namespace quillery {

namespace {

// Looks for the lower-cased patterns in bytes that arrive in pieces: the
// last bytes (one fewer than the longest pattern) are kept, so a match that
// spans two pieces is seen.  For a plain page this answers as
// FindOccurrence's search for the first occurrence does (any case variant of
// A-Z, anywhere), with one pass over the bytes instead of overlapping windows.
bool BytesHold(SearchedBytes& text, const std::vector<std::string>& lowerPatterns) {
    std::size_t keep = 0;
    for (const std::string& pattern : lowerPatterns) keep = std::max(keep, pattern.size() - 1);
    std::string window;
    std::string piece;
    while (text.Next(piece)) {
        window += LowerAscii(std::move(piece));
        for (const std::string& pattern : lowerPatterns)
            if (window.find(pattern) != std::string::npos) return true;
        window.erase(0, window.size() - std::min(window.size(), keep));
    }
    return false;
}

}  // namespace

bool PageHoldsAnyText(const std::string& page, const std::vector<std::string>& texts) {
    std::vector<std::string> patterns;
    for (const std::string& text : texts)
        if (!text.empty() && text.size() <= kMaxSearchText) patterns.push_back(LowerAscii(text));
    // A pipe or a device under a page's name would never end a read.
    if (patterns.empty() || !IsRegularFile(page)) return false;
    SearchedBytes bytes(page);
    return BytesHold(bytes, patterns);
}

bool PageHoldsText(const std::string& page, std::string_view text) {
    return PageHoldsAnyText(page, {std::string(text)});
}

}  // namespace quillery

#pragma once
// The bytes of a page file that Search All Pages looks through, a piece at a
// time: for an enciphered page, its lines after the marker line deciphered,
// each ending in CR LF (the bytes DecipherFile writes), without ever holding
// a whole line or a plain copy; for a plain page, its stored bytes.
#include <cstdio>
#include <string>
#include <vector>

#include "shared/text_lines.h"

namespace quillery {

class SearchedBytes {
public:
    // Opens the page and looks at its first line.  A page that cannot be
    // opened has no bytes.
    explicit SearchedBytes(const std::string& page);

    bool Enciphered() const { return enciphered_; }
    // Replaces `piece` by the next piece (at most a few tens of kilobytes);
    // false when the page has ended.
    bool Next(std::string& piece);

private:
    bool ReadMarkerLine();
    bool NextDeciphered(std::string& piece);
    void FlushPending(std::string& piece);

    UniqueFile file_;
    std::vector<char> raw_;
    std::string pending_;  // enciphered bytes of the current line since the key last restarted
    bool enciphered_ = false;
    bool ended_ = false;
    bool midLine_ = false;       // bytes of a line read since its start
    bool lineFeedEnds_ = false;  // the last byte was a line's CR
};

}  // namespace quillery

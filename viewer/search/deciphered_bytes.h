#pragma once
// The text of a page as the reader sees it, a piece at a time: for an
// enciphered page, its lines after the marker line deciphered, each ending
// in CR LF (the bytes DecipherFile writes), without ever holding a whole
// line or a plain copy; for a plain page, nothing (it is read as stored).
#include <cstdio>
#include <string>
#include <vector>

#include "shared/text_lines.h"

namespace quillery {

class DecipheredBytes {
public:
    // Opens the page and reads its first line; false from Enciphered() when
    // the page is plain or cannot be opened.
    explicit DecipheredBytes(const std::string& page);

    bool Enciphered() const { return enciphered_; }
    // Replaces `piece` by the next piece of plain text (at most a few tens of
    // kilobytes); false when the text has ended.
    bool Next(std::string& piece);

private:
    bool ReadMarkerLine();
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

#pragma once
// A page file as the HTML scanner reads it: the plain text DecipherFile
// would write (an enciphered page deciphered and without its marker line, a
// plain page as it is; every line ending in CR LF; the text ends at byte
// 26), made as the file is read.  The deciphered text never reaches a file:
// no copy of an enciphered page is left on disk, not even during a read.
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/readhtml/sources.h"
#include "shared/cipher.h"

namespace quillery {

class HtmlFileSource : public HtmlSource {
public:
    // Opens the page; EInOutError when it cannot be opened or read.
    explicit HtmlFileSource(const std::string& fileName);

protected:
    unsigned char Take() override;

private:
    bool Refill();
    bool RefillPlain();
    bool RefillEnciphered();

    std::string fileName_;
    UniqueFile file_;                       // a plain page, read in blocks
    std::optional<DecipheredLines> lines_;  // an enciphered page, read by lines
    std::string out_;                       // text made and not yet taken
    std::size_t next_ = 0;
    bool ended_ = false;
    bool skipLineFeed_ = false;  // a CR ended the last block: an LF after it belongs to it
    bool lineOpen_ = false;      // bytes were made since the last line end
    bool madeAny_ = false;
};

}  // namespace quillery

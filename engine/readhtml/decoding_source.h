#pragma once
// The bytes of a page as the scanner reads them: always UTF-8, whatever the
// page is written in.  The first bytes of the page choose its encoding
// (byte-order mark, META declaration, or whether they are UTF-8; see
// page_encoding.h), and everything after is turned into UTF-8 from it:
// Windows-1252 bytes become their characters, UTF-16 is re-encoded, and
// invalid UTF-8 becomes U+FFFD, one per bad sequence.  So the scanner, whose
// markup is all ASCII, reads every page the same way, and text and
// attribute values come out as valid UTF-8.
//
// The choice is made on the first kSniffLength bytes, as browsers make it on
// the start of a page: a page whose UTF-8 breaks only further on is still
// read as UTF-8, each broken sequence then showing as U+FFFD.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/readhtml/page_encoding.h"
#include "engine/readhtml/sources.h"

namespace quillery {

inline constexpr std::size_t kSniffLength = 64 * 1024;

class DecodingSource : public HtmlSource {
public:
    explicit DecodingSource(std::unique_ptr<HtmlSource> page);

    // A plain-text file: no META declaration counts.  Only before the first
    // byte is taken.
    void ReadAsPlainText() { isHtml_ = false; }
    // The encoding chosen; none before the first byte is taken.
    std::optional<PageEncoding> Encoding() const { return encoding_; }

    // `bytes` (written in the page's encoding, as an include directive gives
    // them) in UTF-8.
    std::string ToUtf8(std::string_view bytes);

protected:
    unsigned char Take() override;

private:
    void Choose();
    bool Refill();
    std::size_t Convert(std::string_view bytes, std::string& out, PageDecoder& decoder, bool final);

    std::unique_ptr<HtmlSource> page_;
    bool isHtml_ = true;
    std::optional<PageEncoding> encoding_;
    std::optional<PageDecoder> decoder_;
    bool pageEnded_ = false;
    std::string raw_;   // bytes taken from the page, not yet converted
    std::string out_;   // UTF-8 made and not yet taken
    std::size_t next_ = 0;
    std::u32string characters_;  // reused by Convert
};

}  // namespace quillery

// Turning a page's bytes into UTF-8 as the scanner takes them.
#include "engine/readhtml/decoding_source.h"

#include "engine/latin1/utf8.h"

namespace quillery {
namespace {

constexpr std::size_t kBlockLength = 16 * 1024;

}  // namespace

DecodingSource::DecodingSource(std::unique_ptr<HtmlSource> page) : page_(std::move(page)) {}

// Reads the start of the page and chooses its encoding from it.
void DecodingSource::Choose() {
    // Reads up to kSniffLength bytes. On a shorter page the end is recorded here, and Refill then
    // reads nothing more.
    while (raw_.size() < kSniffLength) {
        const unsigned char byte = page_->NextByte();
        if (byte == kEndOfSource) {
            pageEnded_ = true;
            break;
        }
        raw_.push_back(static_cast<char>(byte));
    }
    const EncodingChoice choice = DetectPageEncoding(raw_, isHtml_);
    raw_.erase(0, choice.bomLength);
    encoding_ = choice.encoding;
    decoder_.emplace(choice.encoding);
}

// Appends the UTF-8 of `bytes`; returns how many bytes at their end start a
// character that the next bytes finish (held back unless `final`).
std::size_t DecodingSource::Convert(std::string_view bytes, std::string& out, PageDecoder& decoder, bool final) {
    switch (decoder.Encoding()) {
        case PageEncoding::Windows1252:
            for (const char c : bytes) {
                const auto byte = static_cast<unsigned char>(c);
                if (byte < 0x80) {
                    out.push_back(c);
                } else {
                    AppendUtf8(out, Windows1252Character(byte));
                }
            }
            // Each Windows-1252 byte is a whole character, so nothing is ever held back.
            return 0;
        case PageEncoding::Utf8: return AppendValidUtf8(bytes, out, final);
        case PageEncoding::Utf16LE:
        case PageEncoding::Utf16BE: break;
    }
    // UTF-16 goes through the decoder, and Finish runs only on the final block.
    characters_.clear();
    decoder.Decode(bytes, characters_);
    if (final) decoder.Finish(characters_);
    for (const char32_t c : characters_) AppendUtf8(out, c);
    return 0;
}

bool DecodingSource::Refill() {
    out_.clear();
    next_ = 0;
    if (!encoding_) Choose();
    // After Choose, raw_ may hold up to kSniffLength bytes, which is more than a block. The loop
    // then adds none, and all of them are converted at once.
    while (!pageEnded_ && raw_.size() < kBlockLength) {
        const unsigned char byte = page_->NextByte();
        if (byte == kEndOfSource) {
            pageEnded_ = true;
        } else {
            raw_.push_back(static_cast<char>(byte));
        }
    }
    const std::size_t heldBack = Convert(raw_, out_, *decoder_, pageEnded_);
    // Keeps only the held-back tail. If 16384 bytes end in two bytes of a three-byte UTF-8
    // character, those 2 bytes stay for the next block to finish.
    raw_.erase(0, raw_.size() - heldBack);
    return !out_.empty();
}

unsigned char DecodingSource::Take() {
    while (next_ >= out_.size()) {
        if (pageEnded_ && raw_.empty() && encoding_) return kEndOfSource;
        // A refill with no output ends the read only once the page has ended; otherwise the loop
        // tries again.
        if (!Refill() && pageEnded_) return kEndOfSource;
    }
    return static_cast<unsigned char>(out_[next_++]);
}

std::string DecodingSource::ToUtf8(std::string_view bytes) {
    // A separate decoder is used, so the page's own decoder keeps its state. Before any encoding
    // is chosen, the bytes are read as Windows-1252.
    PageDecoder decoder(encoding_.value_or(PageEncoding::Windows1252));
    std::string out;
    Convert(bytes, out, decoder, true);
    return out;
}

}  // namespace quillery

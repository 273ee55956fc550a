// Page files: deciphered (or passed through) as they are read.
#include "engine/readhtml/file_source.h"

#include <cstdio>
#include <cstring>

#include "shared/errors.h"

namespace quillery {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr char kEndOfText = 26;

// True when the file's first line is the cipher marker.  Leaves the file at
// its start.
bool StartsWithMarker(std::FILE* file, const std::string& fileName) {
    std::array<char, kEncipheredMarker.size() + 1> head{};
    const std::size_t got = std::fread(head.data(), 1, head.size(), file);
    if (std::ferror(file) || std::fseek(file, 0, SEEK_SET) != 0) throw EInOutError("File read error: " + fileName);
    if (got < kEncipheredMarker.size()) return false;
    if (std::memcmp(head.data(), kEncipheredMarker.data(), kEncipheredMarker.size()) != 0) return false;
    return got == kEncipheredMarker.size() || head.back() == kCR || head.back() == kEndOfText;
}

}  // namespace

HtmlFileSource::HtmlFileSource(const std::string& fileName)
    : fileName_(fileName), file_(OpenRegularFileOrThrow(fileName)) {
    if (StartsWithMarker(file_.get(), fileName_)) lines_.emplace(std::move(file_));
}

unsigned char HtmlFileSource::Take() {
    while (next_ == out_.size()) {
        out_.clear();
        next_ = 0;
        if (ended_ || !Refill()) {
            ended_ = true;
            return kEndOfSource;
        }
    }
    return static_cast<unsigned char>(out_[next_++]);
}

bool HtmlFileSource::Refill() { return lines_ ? RefillEnciphered() : RefillPlain(); }

bool HtmlFileSource::RefillEnciphered() {
    if (!lines_->Next(out_)) return false;
    out_ += "\r\n";
    return true;
}

// A block of a plain page with its line ends made CR LF as a line reader
// would: CR, CR LF -> CR LF; a lone LF stays; after the last line (or for
// an empty page) one more CR LF.
bool HtmlFileSource::RefillPlain() {
    std::array<char, kBlockSize> block;
    const std::size_t got = std::fread(block.data(), 1, block.size(), file_.get());
    if (std::ferror(file_.get())) throw EInOutError("File read error: " + fileName_);
    std::size_t i = 0;
    for (; i < got && block[i] != kEndOfText; ++i) {
        const char c = block[i];
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (c == kLF) continue;
        }
        if (c == kCR) {
            out_ += "\r\n";
            skipLineFeed_ = true;
            lineOpen_ = false;
        } else {
            out_.push_back(c);
            lineOpen_ = true;
        }
        madeAny_ = true;
    }
    const bool atEnd = i < got || got < block.size();
    if (atEnd) {
        if (lineOpen_ || !madeAny_) out_ += "\r\n";
        file_.reset();
        ended_ = true;  // nothing after this block
        return true;
    }
    return !out_.empty() || Refill();
}

}  // namespace quillery

// The memory, line-list and stream sources of the HTML scanner.
#include "engine/readhtml/sources.h"

namespace quillery {

namespace {
constexpr unsigned char kLineEnd = 13;
}  // namespace

unsigned char HtmlBufferSource::Take() {
    if (next_ >= bytes_.size()) return kEndOfSource;
    return static_cast<unsigned char>(bytes_[next_++]);
}

unsigned char HtmlStringsSource::Take() {
    while (line_ < lines_.size()) {
        const std::string& line = lines_[line_];
        if (next_ < line.size()) return static_cast<unsigned char>(line[next_++]);
        if (next_ == line.size()) {
            ++next_;
            return kLineEnd;
        }
        ++line_;
        next_ = 0;
    }
    return kEndOfSource;
}

HtmlStreamSource::HtmlStreamSource(std::istream& stream) : stream_(stream) {
    stream_.clear();
    stream_.seekg(0);
    stream_.clear();  // a stream that cannot seek is read from where it stands
}

unsigned char HtmlStreamSource::Take() {
    if (next_ == held_) {
        // A block shorter than asked for is the last one.
        if (lastBlock_) return kEndOfSource;
        stream_.read(block_.data(), static_cast<std::streamsize>(block_.size()));
        held_ = static_cast<std::size_t>(stream_.gcount());
        next_ = 0;
        lastBlock_ = held_ < block_.size();
        if (held_ == 0) return kEndOfSource;
    }
    return static_cast<unsigned char>(block_[next_++]);
}

}  // namespace quillery

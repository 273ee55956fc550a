#include "viewer/search/searched_bytes.h"

#include <algorithm>

#include "shared/cipher.h"

namespace quillery {

namespace {

constexpr int kCR = 13;
constexpr int kLF = 10;
constexpr int kEndOfText = 26;
constexpr std::size_t kReadSize = 1 << 15;
// The key restarts with every line, so a line is deciphered in runs that
// begin at a key start: whole multiples of the key's length.
constexpr std::size_t kKeyRunsPerFlush = 512;

}  // namespace

SearchedBytes::SearchedBytes(const std::string& page) : file_(std::fopen(page.c_str(), "rbe")) {
    if (!file_) {
        ended_ = true;
        return;
    }
    enciphered_ = ReadMarkerLine();
    raw_.resize(kReadSize);
    if (!enciphered_ && std::fseek(file_.get(), 0, SEEK_SET) != 0) ended_ = true;
}

bool SearchedBytes::Next(std::string& piece) {
    if (enciphered_) return NextDeciphered(piece);
    piece.clear();
    if (ended_) return false;
    const std::size_t count = std::fread(raw_.data(), 1, raw_.size(), file_.get());
    piece.assign(raw_.data(), count);
    ended_ = count < raw_.size();
    return count > 0;
}

// The first line is the marker when it is the marker's bytes followed by a
// line end, the end of the file or the end-of-text byte.
bool SearchedBytes::ReadMarkerLine() {
    std::string first(kEncipheredMarker.size(), '\0');
    if (std::fread(first.data(), 1, first.size(), file_.get()) != first.size() || first != kEncipheredMarker)
        return false;
    const int after = std::getc(file_.get());
    if (after == EOF || after == kEndOfText) {
        ended_ = true;
        return true;
    }
    if (after != kCR) return false;
    const int lineFeed = std::getc(file_.get());
    if (lineFeed != kLF && lineFeed != EOF) std::ungetc(lineFeed, file_.get());
    return true;
}

void SearchedBytes::FlushPending(std::string& piece) {
    piece += DecodeText(pending_);
    pending_.clear();
}

// Runs of a line's bytes are taken whole up to the next CR or end-of-text
// byte; only those two and an LF after a CR need a look of their own.
bool SearchedBytes::NextDeciphered(std::string& piece) {
    piece.clear();
    const std::size_t flushSize = CipherKey().size() * kKeyRunsPerFlush;
    while (piece.empty() && !ended_) {
        const std::size_t count = std::fread(raw_.data(), 1, raw_.size(), file_.get());
        const char* at = raw_.data();
        const char* const end = raw_.data() + count;
        while (at < end && !ended_) {
            if (lineFeedEnds_ && *at == kLF) ++at;
            lineFeedEnds_ = false;
            const char* stop = std::find_if(at, end, [](char c) { return c == kCR || c == kEndOfText; });
            while (at < stop) {
                const std::size_t take = std::min(static_cast<std::size_t>(stop - at), flushSize - pending_.size());
                pending_.append(at, take);
                at += take;
                midLine_ = true;
                if (pending_.size() == flushSize) FlushPending(piece);
            }
            if (at == end) break;
            if (*at++ == kEndOfText) {
                ended_ = true;
            } else {
                FlushPending(piece);
                piece += "\r\n";
                midLine_ = false;
                lineFeedEnds_ = true;
            }
        }
        if (count < raw_.size()) ended_ = true;
        if (ended_ && midLine_) {
            FlushPending(piece);
            piece += "\r\n";
            midLine_ = false;
        }
    }
    return !piece.empty();
}

}  // namespace quillery

// LZW decoding for GIF frames.
//
// Every table entry above the roots is a string that has already been written
// to the output once: the string of the previous code followed by the first
// index of the code after it, which is exactly where those two strings stand
// in the output.  An entry therefore only records where its string starts in
// the output and how long it is, and emitting a code is one copy.  The output
// of a frame is contiguous from its first index, so those positions stay
// valid until the next clear code (which drops the entries) or the end.
#include "engine/gif/lzw.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace quillery::gif {
namespace {

constexpr unsigned kTableSize = 4096;
constexpr unsigned kMaxCodeWidth = 12;

class CodeReader {
public:
    explicit CodeReader(std::span<const std::uint8_t> data) : next_(data.data()), end_(data.data() + data.size()) {}

    // False when fewer than `width` bits are left.
    bool Read(unsigned width, unsigned& code) {
        if (count_ < width) {
            while (count_ <= 56 && next_ != end_) {
                bits_ |= static_cast<std::uint64_t>(*next_++) << count_;
                count_ += 8;
            }
            if (count_ < width) return false;
        }
        code = static_cast<unsigned>(bits_ & ((1u << width) - 1));
        bits_ >>= width;
        count_ -= width;
        return true;
    }

private:
    const std::uint8_t* next_;
    const std::uint8_t* end_;
    std::uint64_t bits_ = 0;
    unsigned count_ = 0;
};

// Where an entry's string was written, and its length.
struct Entry {
    std::uint32_t start;
    std::uint32_t length;
};

class Decoder {
public:
    Decoder(int minCodeSize, std::span<std::uint8_t> out)
        : clear_(1u << minCodeSize), firstWidth_(static_cast<unsigned>(minCodeSize) + 1), out_(out) {
        Reset();
    }

    std::size_t Run(CodeReader& reader) {
        unsigned code = 0;
        while (pos_ < out_.size() && reader.Read(width_, code)) {
            if (code == clear_) {
                Reset();
            } else if (code == clear_ + 1 || !Emit(code)) {
                break;  // the end code, or a code the table cannot give
            }
        }
        return pos_;
    }

private:
    void Reset() {
        width_ = firstWidth_;
        free_ = clear_ + 2;
        havePrevious_ = false;
    }

    // Writes the string of `code`, defines the next entry; false for a code
    // that has no string.
    bool Emit(unsigned code) {
        const std::size_t start = pos_;
        std::size_t length = 0;
        if (code < clear_) {
            out_[pos_] = static_cast<std::uint8_t>(code);
            length = 1;
        } else if (!havePrevious_ || code > free_ || code == kTableSize) {
            return false;
        } else if (code < free_) {
            length = Copy(entries_[code].start, entries_[code].length);
        } else {  // the entry being made: previous string plus its own first index
            length = CopyPreviousTwice();
        }
        if (havePrevious_ && free_ < kTableSize) Define();
        previous_ = Entry{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length)};
        havePrevious_ = true;
        pos_ += std::min(length, out_.size() - start);
        return true;
    }

    // Copies an earlier string to the output, cut at its end.
    std::size_t Copy(std::uint32_t from, std::uint32_t length) {
        const std::size_t room = out_.size() - pos_;
        std::memcpy(out_.data() + pos_, out_.data() + from, std::min<std::size_t>(length, room));
        return length;
    }

    std::size_t CopyPreviousTwice() {
        Copy(previous_.start, previous_.length);
        const std::size_t last = pos_ + previous_.length;
        if (last < out_.size()) out_[last] = out_[previous_.start];
        return previous_.length + 1;
    }

    void Define() {
        entries_[free_] = Entry{previous_.start, previous_.length + 1};
        ++free_;
        if (free_ >= (1u << width_) && width_ < kMaxCodeWidth) ++width_;
    }

    const unsigned clear_;
    const unsigned firstWidth_;
    std::span<std::uint8_t> out_;
    std::size_t pos_ = 0;
    unsigned width_ = 0;
    unsigned free_ = 0;
    bool havePrevious_ = false;
    Entry previous_{};
    std::array<Entry, kTableSize> entries_;
};

}  // namespace

std::size_t DecodeLzw(std::span<const std::uint8_t> codes, int minCodeSize, std::span<std::uint8_t> out) {
    if (!LzwCodeSizeAllowed(minCodeSize) || out.empty()) return 0;
    CodeReader reader(codes);
    Decoder decoder(minCodeSize, out);
    return decoder.Run(reader);
}

}  // namespace quillery::gif

#pragma once
// A cursor over the bytes of a GIF file held in memory, with the reading of
// the format's data sub-blocks (a size byte, that many bytes, ... up to a
// zero size byte).  Every read is checked: running out of data is an answer,
// never a read past the end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillery::gif {

class GifBytes {
public:
    explicit GifBytes(std::string_view data) : data_(data) {}

    bool Has(std::size_t count) const { return data_.size() - pos_ >= count; }
    bool AtEnd() const { return pos_ >= data_.size(); }
    std::size_t Position() const { return pos_; }

    // Callers check Has() first.
    std::uint8_t Byte() { return static_cast<std::uint8_t>(data_[pos_++]); }
    std::uint8_t Peek() const { return static_cast<std::uint8_t>(data_[pos_]); }
    int Word() {  // 16 bits, least significant byte first
        const int low = Byte();
        return low | (Byte() << 8);
    }
    std::string_view Take(std::size_t count) {
        const std::string_view part = data_.substr(pos_, count);
        pos_ += part.size();
        return part;
    }

    // Appends the contents of the sub-blocks to `out` and consumes the
    // terminator.  False when the data ended first (what there was is kept).
    template <typename Buffer>
    bool ReadSubBlocks(Buffer* out) {
        while (Has(1)) {
            const std::size_t size = Byte();
            if (size == 0) return true;
            const std::string_view block = Take(size);
            if (out) out->insert(out->end(), block.begin(), block.end());
            if (block.size() < size) return false;
        }
        return false;
    }
    bool SkipSubBlocks() { return ReadSubBlocks<std::string>(nullptr); }

    // Zero bytes (empty sub-blocks some encoders leave after a frame).
    void SkipZeros() {
        while (Has(1) && Peek() == 0) ++pos_;
    }

private:
    std::string_view data_;
    std::size_t pos_ = 0;
};

}  // namespace quillery::gif

// Run-length encoded bitmap pixels (RLE8 and RLE4).
#include <algorithm>
#include <cstring>

#include "platform/core/codecs/bmp_layout.h"
#include "platform/core/codecs/byte_reader.h"

namespace quillery::platform::bmp {
namespace {

// Walks the stream's pairs: a count and a value are a run; a zero count
// starts an escape (0 end of line, 1 end of bitmap, 2 delta, 3.. a literal
// stretch padded to an even number of bytes).  Pixels outside the picture
// are dropped; the walk stops at the end of the bitmap, the last row, or the
// end of the data.
class RleWalk {
public:
    RleWalk(std::string_view file, const Layout& layout, RgbaImage& image)
        : file_(file), layout_(layout), image_(image), at_(layout.pixelOffset) {}

    void Run() {
        while (row_ < layout_.height && bytes::Has(file_, at_, 2)) {
            const std::uint32_t count = bytes::U8(file_, at_);
            const std::uint32_t value = bytes::U8(file_, at_ + 1);
            at_ += 2;
            if (count > 0) {
                Repeat(count, value);
            } else if (!Escape(value)) {
                return;
            }
        }
    }

private:
    bool Rle4() const { return layout_.compression == Compression::Rle4; }

    void Put(std::uint32_t index) {
        if (x_ < layout_.width) {
            std::memcpy(image_.Pixel(x_, layout_.PictureRow(row_)), layout_.palette[index].data(), 4);
            ++x_;
        }
    }

    void Repeat(std::uint32_t count, std::uint32_t value) {
        for (std::uint32_t i = 0; i < count && x_ < layout_.width; ++i) {
            Put(Rle4() ? (i % 2 == 0 ? value >> 4 : value & 15) : value);
        }
    }

    // False when the walk ends.
    bool Escape(std::uint32_t code) {
        switch (code) {
        case 0: x_ = 0, ++row_; return true;
        case 1: return false;
        case 2: return Delta();
        default: return Literal(code);
        }
    }

    bool Delta() {
        if (!bytes::Has(file_, at_, 2)) return false;
        x_ = std::min(layout_.width, x_ + static_cast<int>(bytes::U8(file_, at_)));
        row_ += static_cast<int>(bytes::U8(file_, at_ + 1));
        at_ += 2;
        return true;
    }

    bool Literal(std::uint32_t count) {
        const std::size_t size = Rle4() ? (count + 1) / 2 : count;
        if (!bytes::Has(file_, at_, size)) return false;
        for (std::uint32_t i = 0; i < count && x_ < layout_.width; ++i) {
            const std::uint32_t byte = bytes::U8(file_, at_ + (Rle4() ? i / 2 : i));
            Put(Rle4() ? (i % 2 == 0 ? byte >> 4 : byte & 15) : byte);
        }
        at_ += size + size % 2;
        return true;
    }

    std::string_view file_;
    const Layout& layout_;
    RgbaImage& image_;
    std::size_t at_;
    int x_ = 0;
    int row_ = 0;
};

}  // namespace

void DecodeRle(std::string_view file, const Layout& layout, RgbaImage& image) { RleWalk(file, layout, image).Run(); }

}  // namespace quillery::platform::bmp

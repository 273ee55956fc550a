// Reading one image of a GIF file: descriptor, local colour table, pixels.
#include "engine/gif/frame.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>

#include "engine/gif/lzw.h"

namespace quillery::gif {
namespace {

Disposal DisposalFromFlags(std::uint8_t flags) {
    // Bits 2 to 4 of the graphic control flags. Values 4 to 7 are treated like 2.
    switch ((flags >> 2) & 7) {
        case 0: return Disposal::kNone;
        case 1: return Disposal::kKeep;
        case 3: return Disposal::kPrevious;
        default: return Disposal::kBackground;  // 2, and 4 to 7
    }
}

// Moves the rows of `stream` (in data order) to their places in `indices`.
void Deinterlace(std::span<const std::uint8_t> stream, int width, int height, std::vector<std::uint8_t>& indices) {
    // `stream` and `indices` both hold width * height bytes, so row i of the stream is copied
    // whole to row order[i].
    const std::size_t rowBytes = static_cast<std::size_t>(width);
    const std::vector<int> order = InterlacedRowOrder(height);
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::memcpy(indices.data() + static_cast<std::size_t>(order[i]) * rowBytes, stream.data() + i * rowBytes, rowBytes);
    }
}

}  // namespace

// Height 10 gives 0, 8 (pass 1), 4 (pass 2), 2, 6 (pass 3), 1, 3, 5, 7, 9 (pass 4): every row
// once. A height of 0 or less gives no rows.
std::vector<int> InterlacedRowOrder(int height) {
    static constexpr int kStart[] = {0, 4, 2, 1};
    static constexpr int kStep[] = {8, 8, 4, 2};
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(std::max(height, 0)));
    for (int pass = 0; pass < 4; ++pass) {
        for (int row = kStart[pass]; row < height; row += kStep[pass]) order.push_back(row);
    }
    return order;
}

bool ReadFrameHeader(GifBytes& in, const GraphicControl& control, const ColourTable& global, GifFrame& frame) {
    // Nine bytes: four 16-bit words (left, top, width, height) and the flags byte.
    if (!in.Has(9)) return false;
    frame.left = in.Word();
    frame.top = in.Word();
    frame.width = in.Word();
    frame.height = in.Word();
    const std::uint8_t flags = in.Byte();
    frame.interlaced = (flags & 0x40) != 0;
    frame.bitsPerPixel = 0;
    frame.palette = global;
    if (flags & 0x80) {
        frame.bitsPerPixel = (flags & 7) + 1;
        // Flags & 7 = 2 gives 3 bits per pixel and 3 << 3 = 24 bytes, so 8 entries. The entries
        // after them stay zero because of the fill above.
        const std::size_t tableBytes = std::size_t{3} << frame.bitsPerPixel;
        if (!in.Has(tableBytes)) return false;
        frame.palette.fill(0);
        const std::string_view table = in.Take(tableBytes);
        std::memcpy(frame.palette.data(), table.data(), table.size());
    }
    frame.disposal = DisposalFromFlags(control.flags);
    // The control's delay is in hundredths of a second.
    frame.delayMs = control.delay * 10;
    frame.transparent = (control.flags & 1) != 0;
    frame.transparentIndex = control.transparentIndex;
    return true;
}

bool ReadFramePixels(GifBytes& in, bool infoOnly, std::vector<std::uint8_t>& scratch, GifFrame& frame) {
    if (!in.Has(1)) return false;
    const int codeSize = in.Byte();
    if (!LzwCodeSizeAllowed(codeSize)) return false;
    scratch.clear();
    // The sub-blocks are read even for info reads, to move past the pixel data. Data cut short
    // still decodes whatever arrived.
    in.ReadSubBlocks(infoOnly ? nullptr : &scratch);
    in.SkipZeros();
    if (infoOnly) return true;

    const std::size_t pixels = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
    // Pixels the LZW data does not reach get the transparent index when there is one, so they show
    // what lies below. Otherwise they get index 0.
    const std::uint8_t unreached = frame.transparent ? frame.transparentIndex : 0;
    frame.indices.assign(pixels, unreached);
    if (pixels == 0) return true;
    if (!frame.interlaced) {
        DecodeLzw(scratch, codeSize, frame.indices);
        return true;
    }
    // Interlaced data is decoded in stream order first, then its rows are moved to their places.
    std::vector<std::uint8_t> stream(pixels, unreached);
    DecodeLzw(scratch, codeSize, stream);
    Deinterlace(stream, frame.width, frame.height, frame.indices);
    return true;
}

}  // namespace quillery::gif

/*
 * Turns a bitmap file into an RGBA image. ReadLayout checks the headers and the picture's size
 * first. Uncompressed data then goes row by row through ConvertRow into the row PictureRow maps it
 * to. Run-length data goes to DecodeRle, over an image preset to palette colour 0. A failed
 * allocation gives none instead of an exception.
 */
#include "platform/core/codecs/bmp_decoder.h"

#include <cstring>
#include <new>

#include "platform/core/codecs/bmp_layout.h"
#include "platform/core/codecs/byte_reader.h"

namespace quillery::platform {
namespace {

using bmp::Layout;

void PutColour(std::uint8_t* out, const bmp::Colour& colour) { std::memcpy(out, colour.data(), 4); }

void ConvertIndexedRow(const unsigned char* row, const Layout& layout, std::uint8_t* out) {
    const int bits = layout.bitsPerPixel;
    // Pixels per byte: 8 at 1 bit, 2 at 4 bits, 1 at 8 bits.
    const int perByte = 8 / bits;
    const unsigned indexMask = (1u << bits) - 1;
    for (int x = 0; x < layout.width; ++x, out += 4) {
        // Pixels are packed from the high bits down: at 4 bits, x = 0 uses shift 4 and x = 1 shift
        // 0, and x = 2 moves on to the next byte.
        const int shift = 8 - bits * (x % perByte + 1);
        const unsigned index = (row[x / perByte] >> shift) & indexMask;
        PutColour(out, layout.palette[index]);
    }
}

void ConvertMaskedPixel(std::uint32_t pixel, const Layout& layout, std::uint8_t* out) {
    out[0] = layout.channels[0].Scale(pixel);
    out[1] = layout.channels[1].Scale(pixel);
    out[2] = layout.channels[2].Scale(pixel);
    out[3] = 255;
}

void ConvertRow(const unsigned char* row, const Layout& layout, std::uint8_t* out) {
    switch (layout.bitsPerPixel) {
    case 16:
        for (int x = 0; x < layout.width; ++x, row += 2, out += 4) {
            // 16-bit pixels are little-endian; the channels are the 5-5-5 default or the file's
            // masks.
            ConvertMaskedPixel(static_cast<std::uint32_t>(row[0] | row[1] << 8), layout, out);
        }
        return;
    case 24:
        // The file stores blue, green, red; they are reordered to red, green, blue with alpha 255.
        for (int x = 0; x < layout.width; ++x, row += 3, out += 4) PutColour(out, {row[2], row[1], row[0], 255});
        return;
    case 32:
        for (int x = 0; x < layout.width; ++x, row += 4, out += 4) {
            if (layout.maskedPixels) {
                ConvertMaskedPixel(static_cast<std::uint32_t>(row[0] | row[1] << 8 | row[2] << 16) |
                                       static_cast<std::uint32_t>(row[3]) << 24,
                                   layout, out);
            } else {
                // Without bit-field masks the fourth byte is ignored and the pixel is opaque.
                PutColour(out, {row[2], row[1], row[0], 255});
            }
        }
        return;
    default: ConvertIndexedRow(row, layout, out);
    }
}

// Rows are padded to four bytes; the last row may lack its padding.
std::optional<RgbaImage> DecodeRows(std::string_view file, const Layout& layout) {
    const std::size_t rowBits = static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.bitsPerPixel);
    const std::size_t stride = (rowBits + 31) / 32 * 4;
    // The last row needs only its own bytes, not its padding. At width 3 and 24 bits, rowBits is
    // 72, the stride 12 and the last row 9 bytes, so height 2 needs 21 bytes.
    const std::size_t needed = stride * static_cast<std::size_t>(layout.height - 1) + (rowBits + 7) / 8;
    if (!bytes::Has(file, layout.pixelOffset, needed)) return std::nullopt;
    RgbaImage image(layout.width, layout.height);
    const unsigned char* row = bytes::Data(file) + layout.pixelOffset;
    for (int fileRow = 0; fileRow < layout.height; ++fileRow, row += stride) {
        ConvertRow(row, layout, image.Pixel(0, layout.PictureRow(fileRow)));
    }
    return image;
}

std::optional<RgbaImage> DecodeRunLengths(std::string_view file, const Layout& layout) {
    RgbaImage image(layout.width, layout.height);
    // Presetting to palette colour 0 means pixels the stream skips, by delta or early end, keep
    // that colour.
    for (std::size_t at = 0; at < image.pixels.size(); at += 4) PutColour(image.pixels.data() + at, layout.palette[0]);
    bmp::DecodeRle(file, layout, image);
    return image;
}

}  // namespace

std::optional<RgbaImage> DecodeBmp(std::string_view file, std::int64_t maxPixels) {
    const std::optional<Layout> layout = bmp::ReadLayout(file, maxPixels);
    if (!layout) return std::nullopt;
    try {
        if (layout->compression == bmp::Compression::None) return DecodeRows(file, *layout);
        return DecodeRunLengths(file, *layout);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace quillery::platform

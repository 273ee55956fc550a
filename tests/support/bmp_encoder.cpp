// The bitmap-file writer for tests.
#include "support/bmp_encoder.h"

#include <algorithm>

namespace quillery::test {
namespace {

// Writes the low 16 bits little-endian, low byte first, the byte order of every bitmap field.
void Put16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The 12-byte core header holds a 16-bit width and height, one plane and the depth; headerSize
// replaces only the size field, not the bytes written.
std::string CoreHeader(const BmpRecipe& recipe) {
    std::string out;
    Put32(out, recipe.headerSize.value_or(12));
    Put16(out, static_cast<std::uint32_t>(recipe.width));
    Put16(out, static_cast<std::uint32_t>(recipe.height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(recipe.bitsPerPixel));
    return out;
}

std::string InfoHeader(const BmpRecipe& recipe) {
    const bool v4 = recipe.header == BmpRecipe::Header::V4;
    std::string out;
    // 40 bytes for an info header and 108 for V4, unless the recipe overrides the written size;
    // the bytes actually written do not change with the override.
    Put32(out, recipe.headerSize.value_or(v4 ? 108 : 40));
    Put32(out, static_cast<std::uint32_t>(recipe.width));
    Put32(out, static_cast<std::uint32_t>(recipe.height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(recipe.bitsPerPixel));
    Put32(out, recipe.compression);
    // The image-size field is the exact length of the pixel bytes given, whether or not they are
    // padded.
    Put32(out, static_cast<std::uint32_t>(recipe.pixels.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, recipe.coloursUsed);
    Put32(out, 0);
    // The three masks follow the basic fields for V4 and for compression 3. With an info header
    // the string grows to 52 bytes while its size field still reads 40, and the pixel offset
    // counts all 52.
    if (v4 || recipe.compression == 3) {
        for (std::uint32_t mask : recipe.masks) Put32(out, mask);
    }
    // V4 has 40 + 12 = 52 bytes written so far, padded with zeros to 108.
    if (v4) out.resize(108, '\0');  // alpha mask, colour space and end points: zero
    return out;
}

std::string Palette(const BmpRecipe& recipe) {
    std::string out;
    for (const auto& colour : recipe.palette) {
        // Palette entries are stored blue, green, red; core headers use 3-byte entries, the other
        // kinds 4 with a zero byte.
        out.push_back(static_cast<char>(colour[2]));
        out.push_back(static_cast<char>(colour[1]));
        out.push_back(static_cast<char>(colour[0]));
        if (recipe.header != BmpRecipe::Header::Core) out.push_back('\0');
    }
    return out;
}

// Packs one row at the given depth, then pads it to a multiple of four bytes, counted from where
// the row started.
void PackRow(std::string& out, const std::vector<std::uint32_t>& row, int bits) {
    const std::size_t start = out.size();
    if (bits < 8) {
        std::uint32_t byte = 0;
        int used = 0;
        for (std::uint32_t value : row) {
            // Below 8 bits, pixels fill each byte from the high bits down: at 4 bits, values 1
            // then 2 give 0x12. A partly filled last byte is written with zeros in its low bits.
            byte |= value << (8 - bits - used);
            used += bits;
            if (used == 8) out.push_back(static_cast<char>(byte)), byte = 0, used = 0;
        }
        if (used > 0) out.push_back(static_cast<char>(byte));
    } else {
        for (std::uint32_t value : row) {
            // At 8 bits and above, each value is written little-endian in bits/8 bytes, so
            // 0xRRGGBB at 24 bits becomes the bytes BB, GG, RR.
            for (int shift = 0; shift < bits; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
        }
    }
    while ((out.size() - start) % 4 != 0) out.push_back('\0');
}

}  // namespace

std::string EncodeBmp(const BmpRecipe& recipe) {
    const std::string header = recipe.header == BmpRecipe::Header::Core ? CoreHeader(recipe) : InfoHeader(recipe);
    const std::string palette = Palette(recipe);
    // The 14 bytes are the file header: "BM", the file size, a zero reserved word and the pixel
    // offset.
    const std::uint32_t offset = static_cast<std::uint32_t>(14 + header.size() + palette.size());
    std::string out = "BM";
    Put32(out, static_cast<std::uint32_t>(offset + recipe.pixels.size()));
    Put32(out, 0);
    // pixelOffset changes only the stored offset; the pixels still follow the palette directly.
    Put32(out, recipe.pixelOffset.value_or(offset));
    return out + header + palette + recipe.pixels;
}

std::string PackBmpRows(const std::vector<std::vector<std::uint32_t>>& rows, int bitsPerPixel, bool topDown) {
    std::string out;
    // Rows are stored bottom row first unless the image is top-down, so by default the given rows
    // are reversed.
    if (topDown) {
        for (const auto& row : rows) PackRow(out, row, bitsPerPixel);
    } else {
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) PackRow(out, *row, bitsPerPixel);
    }
    return out;
}

}  // namespace quillery::test

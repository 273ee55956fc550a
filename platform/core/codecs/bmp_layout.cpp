/*
 * Reads a bitmap file's headers into a Layout. ReadRawHeader picks the 12-byte core header or an
 * info header by the size stored at offset 14, and gathers their shared fields into a RawHeader.
 * ReadLayout then checks the depth against the compression and the picture's size, reads the
 * colour masks, finds where the pixels start, and reads the palette lying before them. All offsets
 * are absolute in the file, and header reads rely on the Has check of their header.
 */
#include "platform/core/codecs/bmp_layout.h"

#include <bit>

#include "platform/core/codecs/byte_reader.h"

namespace quillery::platform::bmp {
namespace {

using bytes::Has;
using bytes::Le16;
using bytes::Le32;
using bytes::U8;

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

bool IsInfoHeaderSize(std::uint32_t size) {
    return size == kInfoHeaderSize || size == 52 || size == 56 || size == 108 || size == 124;
}

// The fields the two header families share, before they are checked.
struct RawHeader {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t coloursUsed = 0;
    std::size_t paletteAt = 0;
    std::size_t paletteEntrySize = 4;
};

std::optional<RawHeader> ReadCoreHeader(std::string_view file) {
    if (!Has(file, kFileHeaderSize, kCoreHeaderSize)) return std::nullopt;
    RawHeader raw;
    // The core header holds unsigned 16-bit sizes, so a core bitmap is never top-down.
    raw.width = Le16(file, 18);
    raw.height = Le16(file, 20);
    raw.bitsPerPixel = Le16(file, 24);
    raw.paletteAt = kFileHeaderSize + kCoreHeaderSize;
    raw.paletteEntrySize = 3;
    return raw;
}

std::optional<RawHeader> ReadInfoHeader(std::string_view file, std::uint32_t headerSize) {
    if (!Has(file, kFileHeaderSize, headerSize)) return std::nullopt;
    RawHeader raw;
    // Cast to a signed 32-bit value so a negative, top-down height stays negative in the 64-bit
    // field.
    raw.width = static_cast<std::int32_t>(Le32(file, 18));
    raw.height = static_cast<std::int32_t>(Le32(file, 22));
    raw.bitsPerPixel = Le16(file, 28);
    raw.compression = Le32(file, 30);
    raw.coloursUsed = Le32(file, 46);
    raw.paletteAt = kFileHeaderSize + headerSize;
    // A 40-byte header is followed by the three masks of a bit-fields file;
    // the longer headers hold them at the same place.
    if (headerSize == kInfoHeaderSize && raw.compression == kBitFields) raw.paletteAt += 12;
    return raw;
}

bool ValidDepth(const RawHeader& raw, bool core) {
    const std::uint32_t bits = raw.bitsPerPixel;
    switch (raw.compression) {
    // Core headers only allow uncompressed data, and only at 1, 4, 8 or 24 bits.
    case kRgb: return bits == 1 || bits == 4 || bits == 8 || bits == 24 || (!core && (bits == 16 || bits == 32));
    case kRle8: return bits == 8;
    case kRle4: return bits == 4;
    case kBitFields: return bits == 16 || bits == 32;
    default: return false;
    }
}

bool ReadChannels(std::string_view file, const RawHeader& raw, Layout& layout) {
    if (raw.compression == kBitFields) {
        // The masks are read at offset 54, right after a 40-byte information header.
        if (!Has(file, 54, 12)) return false;
        for (std::size_t i = 0; i < 3; ++i) layout.channels[i] = Channel::FromMask(Le32(file, 54 + 4 * i));
        layout.maskedPixels = true;
    } else if (raw.bitsPerPixel == 16) {  // 5-5-5
        // Plain 16-bit pixels use five bits per channel, with bit 15 unused. Plain 32-bit pixels
        // leave maskedPixels false.
        layout.channels = {Channel::FromMask(0x7C00), Channel::FromMask(0x03E0), Channel::FromMask(0x001F)};
    }
    return true;
}

// Where the pixels start: the file header's offset when it points past the
// headers; right after the palette when it points into them (some writers
// leave it 0).  None when that lies beyond the end of the file.
std::optional<std::size_t> PixelOffset(std::string_view file, const RawHeader& raw, std::size_t paletteSize) {
    std::size_t offset = Le32(file, 10);
    // When the stored offset points into the headers, such as 0, it is computed instead: an 8-bit
    // file with a 40-byte header gives 54 + 256 * 4 = 1078.
    if (offset < raw.paletteAt) offset = raw.paletteAt + paletteSize * raw.paletteEntrySize;
    // An offset equal to the file size passes here; the pixel data itself is checked by the
    // decoder.
    if (offset > file.size()) return std::nullopt;
    return offset;
}

std::size_t PaletteSize(const RawHeader& raw) {
    if (raw.bitsPerPixel > 8) return 0;
    const std::size_t full = std::size_t{1} << raw.bitsPerPixel;
    // A zero or oversized count means a full palette: a 4-bit file that lists 20 colours gets 16.
    return raw.coloursUsed == 0 || raw.coloursUsed > full ? full : raw.coloursUsed;
}

// Reads the listed colours that lie between the headers and the pixels;
// missing ones stay black.
void ReadPalette(std::string_view file, const RawHeader& raw, std::size_t count, Layout& layout) {
    // All 256 entries are reset, so indexes beyond the listed colours read as opaque black.
    for (auto& colour : layout.palette) colour = {0, 0, 0, 255};
    const std::size_t end = layout.pixelOffset;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = raw.paletteAt + i * raw.paletteEntrySize;
        // An entry must end before pixelOffset, so the palette never overlaps the pixels; reading
        // stops at the first entry that does not fit.
        if (at + raw.paletteEntrySize > end || !Has(file, at, raw.paletteEntrySize)) break;
        // Entries are stored blue, green, red, followed by a reserved byte when four bytes long.
        layout.palette[i] = {static_cast<std::uint8_t>(U8(file, at + 2)), static_cast<std::uint8_t>(U8(file, at + 1)),
                             static_cast<std::uint8_t>(U8(file, at)), 255};
    }
}

Compression CompressionOf(std::uint32_t code) {
    // Both plain and bit-fields data map to None; the channels and maskedPixels tell them apart.
    return code == kRle8 ? Compression::Rle8 : code == kRle4 ? Compression::Rle4 : Compression::None;
}

std::optional<RawHeader> ReadRawHeader(std::string_view file, bool& core) {
    // Eighteen bytes are needed: the file header and the header-size field.
    if (!file.starts_with("BM") || !Has(file, 0, kFileHeaderSize + 4)) return std::nullopt;
    const std::uint32_t headerSize = Le32(file, kFileHeaderSize);
    core = headerSize == kCoreHeaderSize;
    if (core) return ReadCoreHeader(file);
    if (IsInfoHeaderSize(headerSize)) return ReadInfoHeader(file, headerSize);
    return std::nullopt;
}

}  // namespace

Channel Channel::FromMask(std::uint32_t mask) {
    Channel channel;
    channel.mask = mask;
    // With mask 0x03E0, shift is 5 and maximum 31.
    channel.shift = mask == 0 ? 0 : std::countr_zero(mask);
    channel.maximum = mask >> channel.shift;
    return channel;
}

std::uint8_t Channel::Scale(std::uint32_t pixel) const {
    if (maximum == 0) return 0;
    const std::uint64_t value = (pixel & mask) >> shift;
    // Scales to 0..255, rounded to nearest: 16 of 31 gives (16 * 255 + 15) / 31 = 132. The 64-bit
    // product cannot overflow even with a full 32-bit mask.
    return static_cast<std::uint8_t>((value * 255 + maximum / 2) / maximum);
}

std::optional<Layout> ReadLayout(std::string_view file, std::int64_t maxPixels) {
    bool core = false;
    const std::optional<RawHeader> raw = ReadRawHeader(file, core);
    if (!raw || !ValidDepth(*raw, core)) return std::nullopt;
    const bool topDown = raw->height < 0;
    const std::int64_t height = topDown ? -raw->height : raw->height;
    // The height is checked after negation; both sizes fit in 32 bits, so their 64-bit product
    // cannot overflow.
    if (!ImageSizeAllowed(raw->width, height) || raw->width * height > maxPixels) return std::nullopt;
    Layout layout;
    layout.width = static_cast<int>(raw->width);
    layout.height = static_cast<int>(height);
    layout.topDown = topDown;
    layout.bitsPerPixel = static_cast<int>(raw->bitsPerPixel);
    layout.compression = CompressionOf(raw->compression);
    if (!ReadChannels(file, *raw, layout)) return std::nullopt;
    const std::size_t paletteSize = PaletteSize(*raw);
    const std::optional<std::size_t> offset = PixelOffset(file, *raw, paletteSize);
    if (!offset) return std::nullopt;
    layout.pixelOffset = *offset;
    // The palette is read after pixelOffset is known, because ReadPalette stops at it.
    ReadPalette(file, *raw, paletteSize, layout);
    return layout;
}

}  // namespace quillery::platform::bmp

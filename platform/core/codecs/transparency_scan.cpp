/*
 * Finds, without decoding pixels, the colour a GIF or palette PNG marks transparent near its
 * start. The GIF check reads fixed offsets after the logical screen. The PNG check walks chunks
 * from the signature, remembers the first palette entry and answers at the first transparency
 * chunk.
 */
#include "platform/core/codecs/transparency_scan.h"

#include <cstddef>
#include <cstdint>

#include "platform/core/codecs/byte_reader.h"

namespace quillery::platform {
namespace {

using bytes::Be32;
using bytes::Has;
using bytes::U8;

constexpr std::size_t kGifScreenEnd = 13;  // header (6) and logical screen descriptor (7)
constexpr std::size_t kPngSignatureSize = 8;
constexpr std::uint32_t kPaletteColourType = 3;

Rgb ColourAt(std::string_view data, std::size_t at) {
    return Rgb{static_cast<std::uint8_t>(U8(data, at)), static_cast<std::uint8_t>(U8(data, at + 1)),
               static_cast<std::uint8_t>(U8(data, at + 2))};
}

}  // namespace

std::optional<Rgb> GifLeadingTransparentColour(std::string_view gif) {
    if (!gif.starts_with("GIF") || !Has(gif, 0, kGifScreenEnd)) return std::nullopt;
    const std::uint32_t flags = U8(gif, 10);
    if ((flags & 0x80) == 0) return std::nullopt;
    // The low three bits n give 2^(n+1) colours of three bytes each; example: flags 0x87 give 3 <<
    // 8 = 768 bytes.
    const std::size_t tableSize = std::size_t{3} << ((flags & 7) + 1);
    const std::size_t extension = kGifScreenEnd + tableSize;
    // 21 F9, block size, flags, delay (2), transparent index, terminator
    if (!Has(gif, extension, 8) || U8(gif, extension) != 0x21 || U8(gif, extension + 1) != 0xF9) {
        return std::nullopt;
    }
    // Bit 0 of the extension's packed flags says whether the transparent index is used.
    if ((U8(gif, extension + 3) & 1) == 0) return std::nullopt;
    const std::size_t index = U8(gif, extension + 6);
    if (3 * index >= tableSize) return Rgb{};  // past the listed colours: the table reads as zeros
    return ColourAt(gif, kGifScreenEnd + 3 * index);
}

std::optional<Rgb> PngFirstPaletteTransparentColour(std::string_view png) {
    if (!png.starts_with("\x89PNG\r\n\x1a\n")) return std::nullopt;
    std::optional<Rgb> firstColour;
    std::size_t at = kPngSignatureSize;
    while (Has(png, at, 8)) {
        // A chunk is a big-endian length, a four-byte type, the body and a CRC, which is skipped
        // without being checked.
        const std::size_t length = Be32(png, at);
        const std::string_view type = png.substr(at + 4, 4);
        const std::size_t body = at + 8;
        if (type == "IDAT" || type == "IEND" || !Has(png, body, length)) return std::nullopt;
        if (type == "IHDR" && (length < 13 || U8(png, body + 9) != kPaletteColourType)) return std::nullopt;
        if (type == "PLTE" && length >= 3) firstColour = ColourAt(png, body);
        if (type == "tRNS") {
            // The first tRNS byte is palette entry 0's alpha: 0 returns that colour and 200 gives
            // none. A tRNS chunk before any PLTE also gives none.
            if (firstColour && length >= 1 && U8(png, body) < 127) return firstColour;
            return std::nullopt;
        }
        at = body + length + 4;  // past the CRC
    }
    return std::nullopt;
}

}  // namespace quillery::platform

// The PNG writer for tests.
#include "support/png_encoder.h"

#include <csetjmp>
#include <stdexcept>

#include <png.h>
#include <zlib.h>

namespace quillery::test {
namespace {

// Samples per pixel for each PNG colour type: RGB 3, grey+alpha 2, RGBA 4. Grey (0) and palette
// (3) use 1.
int Channels(int colourType) {
    switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

// Rows packed as the file holds them: samples below 8 bits share bytes (most
// significant first), 16-bit samples are big-endian.
std::vector<std::string> PackRows(const PngRecipe& recipe) {
    // Samples per row are width times channels. samples.at throws std::out_of_range when the
    // recipe holds too few samples.
    const std::size_t perRow = static_cast<std::size_t>(recipe.width * Channels(recipe.colourType));
    std::vector<std::string> rows(static_cast<std::size_t>(recipe.height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        unsigned byte = 0;
        int used = 0;
        for (std::size_t i = 0; i < perRow; ++i) {
            const unsigned value = recipe.samples.at(y * perRow + i);
            if (recipe.bitDepth == 16) {
                rows[y] += static_cast<char>(value >> 8);
                rows[y] += static_cast<char>(value & 0xFF);
            } else if (recipe.bitDepth == 8) {
                rows[y] += static_cast<char>(value);
            } else {
                // Packs samples below 8 bits from the high end. For example, at depth 2 the values
                // 3 0 1 2 shift by 6 4 2 0: 0xC0|0x00|0x04|0x02 = 0xC6.
                byte |= value << (8 - recipe.bitDepth - used);
                used += recipe.bitDepth;
                if (used == 8) rows[y] += static_cast<char>(byte), byte = 0, used = 0;
            }
        }
        // A row whose bits do not fill its last byte still gets that byte, with the low bits zero,
        // so every row starts on a byte boundary. For example, 3 pixels at 1 bit make one byte.
        if (used > 0) rows[y] += static_cast<char>(byte);
    }
    return rows;
}

// libpng's write callback appends each piece to the std::string that Write registers as the io
// pointer.
void Append(png_structp png, png_bytep data, std::size_t size) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}
// The output is a string, so there is nothing to flush.
void Flush(png_structp) {}

void SetTransparency(png_structp png, png_infop info, const PngRecipe& recipe) {
    // Palette alpha wins over a key colour. A one-value key sets only gray; a three-value key also
    // fills red, green and blue.
    if (!recipe.paletteAlpha.empty()) {
        png_set_tRNS(png, info, recipe.paletteAlpha.data(), static_cast<int>(recipe.paletteAlpha.size()), nullptr);
    } else if (!recipe.keyColour.empty()) {
        png_color_16 key{};
        key.gray = recipe.keyColour[0];
        if (recipe.keyColour.size() == 3) key.red = recipe.keyColour[0], key.green = recipe.keyColour[1], key.blue = recipe.keyColour[2];
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
}

// Errors only come from a wrong recipe in a test: they jump back and throw.
bool Write(png_structp png, png_infop info, const PngRecipe& recipe, const std::vector<png_color>& palette,
           png_bytepp rows, std::string* out) {
    // libpng's default error handler longjmps back here, and setjmp then returns nonzero. Write's
    // own frame holds no objects with destructors, so the jump skips none.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, Append, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(recipe.width), static_cast<png_uint_32>(recipe.height), recipe.bitDepth,
                 recipe.colourType, recipe.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // PLTE is written only when the recipe gives a palette; palette pictures (type 3) need one.
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    SetTransparency(png, info, recipe);
    png_write_info(png, info);
    // rows points into strings owned by EncodePngForTest, which outlive this call.
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::string EncodePngForTest(const PngRecipe& recipe) {
    std::vector<std::string> packed = PackRows(recipe);
    std::vector<png_bytep> rows;
    for (std::string& row : packed) rows.push_back(reinterpret_cast<png_bytep>(row.data()));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_color> palette;
    for (const auto& c : recipe.palette) palette.push_back(png_color{c[0], c[1], c[2]});
    std::string out;
    // The write structs are destroyed on both outcomes before a failure is turned into an
    // exception.
    const bool written = Write(png, info, recipe, palette, rows.data(), &out);
    png_destroy_write_struct(&png, &info);
    if (!written) throw std::runtime_error("test PNG could not be written");
    return out;
}

std::string PngChunk(std::string_view type, std::string_view data) {
    std::string out;
    const auto length = static_cast<std::uint32_t>(data.size());
    // Writes the chunk length as 4 big-endian bytes. The CRC below covers the type and data but
    // not the length.
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((length >> shift) & 0xFF);
    const std::string body = std::string(type) + std::string(data);
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    out += body;
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((crc >> shift) & 0xFF);
    return out;
}

// Writes 13 bytes: width and height as 4 big-endian bytes each, then depth, colour type,
// compression 0, filter 0 and interlace. No value is checked, so any header can be made.
std::string PngHeaderBody(std::uint32_t width, std::uint32_t height, int bitDepth, int colourType, int interlace) {
    std::string out;
    for (std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
    }
    out += static_cast<char>(bitDepth);
    out += static_cast<char>(colourType);
    out += '\0';
    out += '\0';
    out += static_cast<char>(interlace);
    return out;
}

}  // namespace quillery::test

/*
 * Decodes PNG bytes held in memory into an 8-bit RGBA image through libpng. DecodePng points a
 * PngReadSession's PngSource at the data, then calls ReadHeader and ReadRows in that order. Each
 * of those sets its own setjmp, so libpng errors raised through JumpOut come back there as false.
 * RequestRgba sets the transformations between the two, so libpng writes every row straight into
 * the image buffer at four bytes a pixel.
 */
#include "platform/core/codecs/png_decoder.h"

#include <cstring>
#include <new>
#include <vector>

#include <png.h>

namespace quillery::platform {
namespace {

// libpng jumps back (png_longjmp) to the setjmp of the small functions below
// on every error: they hold no C++ object with a destructor, and what must be
// freed lives in PngReadSession, one frame further out.
struct PngSource {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
};

void ReadFromSource(png_structp png, png_bytep out, std::size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // at only grows by counts that passed this test, so size - at never wraps; a read past the end
    // becomes a libpng error and jumps to the caller's setjmp.
    if (count > source->size - source->at) png_error(png, "data ends early");
    std::memcpy(out, source->data + source->at, count);
    source->at += count;
}

[[noreturn]] void JumpOut(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

struct PngReadSession {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngSource source;

    PngReadSession() {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOut, IgnoreWarning);
        if (png) info = png_create_info_struct(png);
    }
    ~PngReadSession() { png_destroy_read_struct(&png, &info, nullptr); }
    PngReadSession(const PngReadSession&) = delete;
    PngReadSession& operator=(const PngReadSession&) = delete;
};

// Asks libpng for 8-bit RGBA rows whatever the file holds.
void RequestRgba(png_structp png, png_infop info) {
    const int colourType = png_get_color_type(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    // Read before any transformation is set; a palette or grey file with a transparency chunk gets
    // its alpha from that chunk, so no filler is added for it below.
    const bool transparencyChunk = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparencyChunk) png_set_tRNS_to_alpha(png);
    if (png_get_bit_depth(png, info) == 16) png_set_scale_16(png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if ((colourType & PNG_COLOR_MASK_ALPHA) == 0 && !transparencyChunk) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // png_read_update_info must come last, so the channel count and depth that ReadHeader checks
    // reflect every transformation set above.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

bool ReadHeader(PngReadSession* session) {
    if (setjmp(png_jmpbuf(session->png))) return false;
    png_set_read_fn(session->png, &session->source, ReadFromSource);
    png_set_user_limits(session->png, kMaxImageSide, kMaxImageSide);
    png_read_info(session->png, session->info);
    RequestRgba(session->png, session->info);
    // Anything but 4 channels of 8 bits is refused, so each row fits the width * 4 bytes the image
    // gives it.
    return png_get_channels(session->png, session->info) == 4 && png_get_bit_depth(session->png, session->info) == 8;
}

bool ReadRows(PngReadSession* session, png_bytepp rows) {
    if (setjmp(png_jmpbuf(session->png))) return false;
    png_read_image(session->png, rows);
    return true;
}

}  // namespace

std::optional<RgbaImage> DecodePng(std::string_view data, std::int64_t maxPixels) {
    try {
        PngReadSession session;
        if (!session.info) return std::nullopt;
        session.source = {reinterpret_cast<const unsigned char*>(data.data()), data.size(), 0};
        if (!ReadHeader(&session)) return std::nullopt;
        const std::int64_t width = png_get_image_width(session.png, session.info);
        const std::int64_t height = png_get_image_height(session.png, session.info);
        if (!ImageSizeAllowed(width, height) || width * height > maxPixels) return std::nullopt;
        RgbaImage image(static_cast<int>(width), static_cast<int>(height));
        std::vector<png_bytep> rows(static_cast<std::size_t>(height));
        // Row pointers into the image itself: libpng fills it in place, revisiting rows on each
        // pass of an interlaced file.
        for (int y = 0; y < image.height; ++y) rows[static_cast<std::size_t>(y)] = image.Pixel(0, y);
        if (!ReadRows(&session, rows.data())) return std::nullopt;
        return image;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace quillery::platform

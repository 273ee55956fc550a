#include "platform/core/codecs/jpeg_decoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <new>

#include <jpeglib.h>

namespace quillery::platform {
namespace {

// libjpeg's error manager and where its errors jump to.  The jumps land in
// the small functions below that call setjmp: they hold no C++ object with a
// destructor, and everything that must be freed lives in JpegSession, one
// frame further out, where no jump lands.
struct JpegErrorTrap {
    jpeg_error_mgr manager;  // first: libjpeg only sees this part
    std::jmp_buf jump;
};

// More scans than any real progressive picture has; hostile files repeat
// scans to burn time.
constexpr int kMaxScans = 500;

[[noreturn]] void JumpOut(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrorTrap*>(info->err)->jump, 1);
}

void IgnoreMessage(j_common_ptr, int) {}
void IgnoreOutput(j_common_ptr) {}

void LimitScans(j_common_ptr info) {
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) {
        info->err->error_exit(info);
    }
}

struct JpegSession {
    jpeg_decompress_struct info{};
    JpegErrorTrap trap{};
    jpeg_progress_mgr progress{};

    JpegSession() {
        jpeg_std_error(&trap.manager);
        trap.manager.error_exit = JumpOut;
        trap.manager.emit_message = IgnoreMessage;
        trap.manager.output_message = IgnoreOutput;
        progress.progress_monitor = LimitScans;
        info.err = &trap.manager;
    }
    ~JpegSession() { jpeg_destroy_decompress(&info); }  // safe on a zeroed or half-made struct
    JpegSession(const JpegSession&) = delete;
    JpegSession& operator=(const JpegSession&) = delete;
};

bool IsCmyk(J_COLOR_SPACE space) { return space == JCS_CMYK || space == JCS_YCCK; }

// Reads the header and chooses the output: four bytes a pixel, RGBA for
// grey and colour pictures, CMYK for CMYK and YCCK ones.
bool ReadHeader(JpegSession* session, const unsigned char* data, unsigned long size) {
    if (setjmp(session->trap.jump)) return false;
    jpeg_create_decompress(&session->info);
    session->info.progress = &session->progress;
    jpeg_mem_src(&session->info, data, size);
    if (jpeg_read_header(&session->info, TRUE) != JPEG_HEADER_OK) return false;
    const J_COLOR_SPACE space = session->info.jpeg_color_space;
    if (space != JCS_GRAYSCALE && space != JCS_YCbCr && space != JCS_RGB && !IsCmyk(space)) return false;
    session->info.out_color_space = IsCmyk(space) ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_calc_output_dimensions(&session->info);
    return session->info.output_components == 4;
}

bool ReadPixels(JpegSession* session, unsigned char* pixels, std::size_t stride) {
    if (setjmp(session->trap.jump)) return false;
    jpeg_decompress_struct* info = &session->info;
    jpeg_start_decompress(info);
    JSAMPROW rows[16];
    while (info->output_scanline < info->output_height) {
        const JDIMENSION first = info->output_scanline;
        JDIMENSION count = info->output_height - first;
        if (count > 16) count = 16;
        for (JDIMENSION i = 0; i < count; ++i) rows[i] = pixels + (first + i) * stride;
        if (jpeg_read_scanlines(info, rows, count) == 0) return false;
    }
    return true;
}

// C, M, Y and K to red, green and blue in place; Adobe's files store the
// inks inverted (255 = no ink).
void CmykToRgba(RgbaImage& image, bool inverted) {
    for (std::size_t at = 0; at < image.pixels.size(); at += 4) {
        std::uint8_t* pixel = image.pixels.data() + at;
        const unsigned k = inverted ? pixel[3] : 255u - pixel[3];
        for (int i = 0; i < 3; ++i) {
            const unsigned c = inverted ? pixel[i] : 255u - pixel[i];
            pixel[i] = static_cast<std::uint8_t>((c * k + 127) / 255);
        }
        pixel[3] = 255;
    }
}

}  // namespace

std::optional<RgbaImage> DecodeJpeg(std::string_view data, std::int64_t maxPixels) {
    try {
        JpegSession session;
        if (!ReadHeader(&session, reinterpret_cast<const unsigned char*>(data.data()),
                        static_cast<unsigned long>(data.size()))) {
            return std::nullopt;
        }
        const std::int64_t width = session.info.output_width;
        const std::int64_t height = session.info.output_height;
        if (!ImageSizeAllowed(width, height) || width * height > maxPixels) return std::nullopt;
        RgbaImage image(static_cast<int>(width), static_cast<int>(height));
        if (!ReadPixels(&session, image.pixels.data(), static_cast<std::size_t>(width) * 4)) return std::nullopt;
        if (session.info.out_color_space == JCS_CMYK) CmykToRgba(image, session.info.saw_Adobe_marker);
        return image;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace quillery::platform

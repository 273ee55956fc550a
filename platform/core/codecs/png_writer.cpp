#include "platform/core/codecs/png_writer.h"

#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include <png.h>

namespace quillery::platform {
namespace {

// As in the decoder: libpng's errors jump to the setjmp in WriteAll, which
// holds no C++ object with a destructor.
bool AppendNoThrow(std::string& sink, const unsigned char* data, std::size_t count) {
    try {
        sink.append(reinterpret_cast<const char*>(data), count);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void WriteToSink(png_structp png, png_bytep data, std::size_t count) {
    if (!AppendNoThrow(*static_cast<std::string*>(png_get_io_ptr(png)), data, count)) png_error(png, "out of memory");
}

void FlushNothing(png_structp) {}
[[noreturn]] void JumpOut(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

struct PngWriteSession {
    png_structp png = nullptr;
    png_infop info = nullptr;

    PngWriteSession() {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOut, IgnoreWarning);
        if (png) info = png_create_info_struct(png);
    }
    ~PngWriteSession() { png_destroy_write_struct(&png, &info); }
    PngWriteSession(const PngWriteSession&) = delete;
    PngWriteSession& operator=(const PngWriteSession&) = delete;
};

bool WriteAll(PngWriteSession* session, const RgbaImage* image, png_bytepp rows, std::string* sink) {
    if (setjmp(png_jmpbuf(session->png))) return false;
    png_set_write_fn(session->png, sink, WriteToSink, FlushNothing);
    png_set_IHDR(session->png, session->info, static_cast<png_uint_32>(image->width),
                 static_cast<png_uint_32>(image->height), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(session->png, session->info);
    png_write_image(session->png, rows);
    png_write_end(session->png, nullptr);
    return true;
}

bool WellFormed(const RgbaImage& image) {
    return !image.Empty() &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

}  // namespace

std::optional<std::string> EncodePng(const RgbaImage& image) {
    if (!WellFormed(image)) return std::nullopt;
    try {
        PngWriteSession session;
        if (!session.info) return std::nullopt;
        std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
        for (int y = 0; y < image.height; ++y) {
            rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(image.Pixel(0, y));  // libpng only reads them
        }
        std::string sink;
        if (!WriteAll(&session, &image, rows.data(), &sink)) return std::nullopt;
        return sink;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

bool WritePngFile(const RgbaImage& image, const std::string& path) {
    const std::optional<std::string> bytes = EncodePng(image);
    if (!bytes) return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    const bool written = std::fwrite(bytes->data(), 1, bytes->size(), file.get()) == bytes->size();
    return std::fclose(file.release()) == 0 && written;
}

}  // namespace quillery::platform

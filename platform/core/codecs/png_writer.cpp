/*
 * Encodes 8-bit RGBA images as non-interlaced PNG through libpng, into a string (EncodePng) or a
 * file (WritePngFile, PngRowWriter). Both drive a PngWriteSession through StartNoThrow,
 * RowsNoThrow and EndNoThrow in that order; they differ only in the write callback and the sink it
 * gets. PngRowWriter's Stream holds the file, the session and the count of rows written. Once
 * failed is set, every later call returns false, and a file that Finish did not close is removed
 * by the destructor.
 */
#include "platform/core/codecs/png_writer.h"

#include <cstdio>
#include <new>

#include <png.h>

namespace quillery::platform {
namespace {

// As in the decoder: libpng's errors jump to the setjmp in the *NoThrow
// functions below, which hold no C++ object with a destructor.
bool AppendNoThrow(std::string& sink, const unsigned char* data, std::size_t count) {
    // bad_alloc is caught here so no C++ exception crosses libpng's C frames; WriteToString turns
    // the false into a libpng error instead.
    try {
        sink.append(reinterpret_cast<const char*>(data), count);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void WriteToString(png_structp png, png_bytep data, std::size_t count) {
    if (!AppendNoThrow(*static_cast<std::string*>(png_get_io_ptr(png)), data, count)) png_error(png, "out of memory");
}

void WriteToFile(png_structp png, png_bytep data, std::size_t count) {
    // A short write, such as on a full disk, becomes a libpng error and lands in the session's
    // setjmp.
    if (std::fwrite(data, 1, count, static_cast<std::FILE*>(png_get_io_ptr(png))) != count) {
        png_error(png, "write failed");
    }
}

void FlushNothing(png_structp) {}
[[noreturn]] void JumpOut(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

struct PngWriteSession {
    png_structp png = nullptr;
    png_infop info = nullptr;

    PngWriteSession() {
        // A failed create leaves info null; EncodePng and the PngRowWriter constructor check it
        // before any other libpng call.
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOut, IgnoreWarning);
        if (png) info = png_create_info_struct(png);
    }
    ~PngWriteSession() { png_destroy_write_struct(&png, &info); }
    PngWriteSession(const PngWriteSession&) = delete;
    PngWriteSession& operator=(const PngWriteSession&) = delete;
};

bool StartNoThrow(PngWriteSession* session, void* sink, png_rw_ptr write, int width, int height) {
    if (setjmp(png_jmpbuf(session->png))) return false;
    png_set_write_fn(session->png, sink, write, FlushNothing);
    // libpng's default limit is a million rows on each side; this writer
    // takes what the format takes.
    png_set_user_limits(session->png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_IHDR(session->png, session->info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Pages are mostly runs of rows like the one above: the "up" filter
    // alone and light compression write them three to four times faster
    // than the adaptive filter search at zlib's default level, for files
    // about a tenth larger.
    png_set_filter(session->png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(session->png, 3);
    png_write_info(session->png, session->info);
    return true;
}

bool RowsNoThrow(PngWriteSession* session, const RgbaImage* band, int rows) {
    if (setjmp(png_jmpbuf(session->png))) return false;
    // Each row is width * 4 bytes read from Pixel(0, y), with the width taken from the header, so
    // the band must be as wide as the file, which WriteRows checks first.
    for (int y = 0; y < rows; ++y) png_write_row(session->png, band->Pixel(0, y));
    return true;
}

bool EndNoThrow(PngWriteSession* session) {
    if (setjmp(png_jmpbuf(session->png))) return false;
    png_write_end(session->png, nullptr);
    return true;
}

bool WellFormed(const RgbaImage& image) {
    // Example: a 3 x 2 picture must hold exactly 24 bytes, so every row that Pixel gives lies
    // inside the buffer.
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
        std::string sink;
        if (!StartNoThrow(&session, &sink, WriteToString, image.width, image.height) ||
            !RowsNoThrow(&session, &image, image.height) || !EndNoThrow(&session)) {
            return std::nullopt;
        }
        return sink;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

// When any step fails, Finish is either not reached or fails itself, and the file is removed, by
// Finish or by the writer's destructor.
bool WritePngFile(const RgbaImage& image, const std::string& path) {
    if (!WellFormed(image)) return false;
    PngRowWriter writer(path, image.width, image.height);
    return writer.WriteRows(image, image.height) && writer.Finish();
}

struct PngRowWriter::Stream {
    std::string path;
    std::unique_ptr<std::FILE, FileCloser> file;
    PngWriteSession session;
    int width = 0;
    int height = 0;
    int written = 0;
    bool failed = false;
};

PngRowWriter::PngRowWriter(const std::string& path, int width, int height) : stream_(std::make_unique<Stream>()) {
    Stream& s = *stream_;
    s.path = path;
    s.width = width;
    s.height = height;
    s.failed = width <= 0 || height <= 0 || !s.session.info;
    if (s.failed) return;
    s.file.reset(std::fopen(path.c_str(), "wb"));
    // A file that opened but whose header failed stays held, so the destructor deletes it.
    s.failed = !s.file || !StartNoThrow(&s.session, s.file.get(), WriteToFile, width, height);
}

// The file is still held only when Finish did not close it, so whatever is found here is
// unfinished.
PngRowWriter::~PngRowWriter() {
    if (stream_->file) {
        stream_->file.reset();
        std::remove(stream_->path.c_str());
    }
}

bool PngRowWriter::Ok() const { return !stream_->failed; }

bool PngRowWriter::WriteRows(const RgbaImage& band, int rows) {
    Stream& s = *stream_;
    if (s.failed) return false;
    // Checked before any row reaches libpng. Example: with height 100 and 90 rows written, at most
    // 10 more rows are taken; asking for 11 sets failed for good.
    s.failed = !WellFormed(band) || band.width != s.width || rows < 0 || rows > band.height ||
               rows > s.height - s.written || !RowsNoThrow(&s.session, &band, rows);
    if (!s.failed) s.written += rows;
    return !s.failed;
}

bool PngRowWriter::Finish() {
    Stream& s = *stream_;
    // Refuses a short file before EndNoThrow writes the closing chunk.
    if (s.failed || !s.file || s.written != s.height || !EndNoThrow(&s.session)) {
        s.failed = true;
        return false;
    }
    // Closed here, so a failed close (a full disk) is seen; the destructor
    // then has nothing to remove.
    const bool closed = std::fclose(s.file.release()) == 0;
    if (!closed) {
        s.failed = true;
        std::remove(s.path.c_str());
    }
    return closed;
}

}  // namespace quillery::platform

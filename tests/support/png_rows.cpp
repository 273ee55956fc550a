/*
 * Streams an 8-bit RGBA PNG through libpng one row at a time. ReadSession owns the read and info
 * structs for one file. The two NoThrow helpers each set their own setjmp, so JumpOut's longjmp
 * lands in a frame with no C++ objects and becomes a false return. ForEachPngRow reads the header
 * once, then one row per call, passing each row to the callback before reading the next.
 */
#include "support/png_rows.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <png.h>

namespace quillery::test {
namespace {

// Replaces libpng's error handler. It jumps to the jmpbuf set by whichever helper is running,
// since libpng requires an error handler not to return.
[[noreturn]] void JumpOut(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

struct ReadSession {
    // The info struct is created only when the read struct was. The members are initialised in
    // declaration order, so png exists first.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOut, IgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;

    ReadSession() = default;
    ~ReadSession() { png_destroy_read_struct(&png, &info, nullptr); }
    // Copying would destroy the libpng structs twice, so it is deleted.
    ReadSession(const ReadSession&) = delete;
    ReadSession& operator=(const ReadSession&) = delete;
};

// libpng's errors jump to the setjmp here, past no C++ destructor.
bool ReadHeaderNoThrow(ReadSession* session, std::FILE* file, png_uint_32* width, png_uint_32* height,
                       int* depth, int* colourType) {
    if (setjmp(png_jmpbuf(session->png))) return false;
    png_init_io(session->png, file);
    // Raises libpng's width and height limits to the 31-bit maximum, so very tall pictures are not
    // refused.
    png_set_user_limits(session->png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_read_info(session->png, session->info);
    png_get_IHDR(session->png, session->info, width, height, depth, colourType, nullptr, nullptr, nullptr);
    return true;
}

bool ReadRowNoThrow(ReadSession* session, png_bytep row) {
    if (setjmp(png_jmpbuf(session->png))) return false;
    png_read_row(session->png, row, nullptr);
    return true;
}

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

}  // namespace

bool ForEachPngRow(const std::string& path, int& width, int& height,
                   const std::function<void(int y, const std::uint8_t* rgba)>& row) {
    // The file is declared before the session, so the session is destroyed before the file closes.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    ReadSession session;
    png_uint_32 w = 0;
    png_uint_32 h = 0;
    int depth = 0;
    int colourType = 0;
    // Short-circuit order: the header is read only when the file opened and the info struct
    // exists. Any depth or colour type other than 8-bit RGBA is refused without conversion.
    if (!file || !session.info || !ReadHeaderNoThrow(&session, file.get(), &w, &h, &depth, &colourType) ||
        depth != 8 || colourType != PNG_COLOR_TYPE_RGB_ALPHA) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    // Holds one row: w pixels of 4 bytes at 8 bits per sample.
    std::vector<png_byte> buffer(static_cast<std::size_t>(w) * 4);
    for (int y = 0; y < height; ++y) {
        // A bad row stops the walk with false. Earlier rows have already reached the callback, and
        // width and height are already set.
        if (!ReadRowNoThrow(&session, buffer.data())) return false;
        row(y, buffer.data());
    }
    return true;
}

}  // namespace quillery::test

#pragma once
// RGBA pictures to PNG files (8-bit RGBA, not interlaced), through libpng:
// what the viewer's --render option writes.  PngRowWriter writes a file a
// band of rows at a time, so a picture far taller than memory could hold
// whole is written with only one band in memory.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/rgba_image.h"

namespace quillery::platform {

// The PNG file's bytes; none for an empty or malformed picture.
std::optional<std::string> EncodePng(const RgbaImage& image);

// Writes the picture to `path` (replacing the file); false when it could not
// be encoded or written.
bool WritePngFile(const RgbaImage& image, const std::string& path);

// A PNG file of `width` x `height` pixels written top to bottom in bands.
// A file that was opened but not finished (an error, missing rows, or the
// writer dropped early) is removed, so no half picture is left behind.
class PngRowWriter {
public:
    // Opens `path` (replacing the file) and writes the header; Ok() says
    // whether that worked.  Sizes up to PNG's 2^31 - 1 on each side.
    PngRowWriter(const std::string& path, int width, int height);
    ~PngRowWriter();
    PngRowWriter(const PngRowWriter&) = delete;
    PngRowWriter& operator=(const PngRowWriter&) = delete;

    bool Ok() const;
    // Appends the top `rows` rows of `band`, which is as wide as the file;
    // false (and the writer fails) when it is not, when that would pass the
    // file's height, or when writing fails.
    bool WriteRows(const RgbaImage& band, int rows);
    // Ends the file after its last row; false when any step failed or rows
    // are missing (the file is then removed).
    bool Finish();

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
};

}  // namespace quillery::platform

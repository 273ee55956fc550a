#pragma once
// Small pictures for the GIF tests written as letters, one per pixel, rows
// separated by '/': R red, G green, B blue, W white, Y yellow, k opaque
// black, '.' transparent (alpha 0, black), '?' anything else.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/rgba_image.h"

namespace quillery::test {

// The colour table behind the letters: 0 R, 1 G, 2 B, 3 W, 4 Y (8 entries,
// the rest black).  Tests use 4 (yellow) as the transparent index, so a
// transparent pixel that gets drawn shows up as Y.
std::vector<std::uint8_t> LetterTable();
// Indices for letters of LetterTable (R G B W Y, and t for 4); '/' is skipped.
std::vector<std::uint8_t> LetterIndices(std::string_view letters);
std::string PictureText(const platform::RgbaImage& picture);

}  // namespace quillery::test

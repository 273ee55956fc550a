#pragma once
// Reads a PNG file one row at a time, for pictures too tall to decode whole
// (the decoder under test stops at the largest picture it keeps in memory).
#include <cstdint>
#include <functional>
#include <string>

namespace quillery::test {

// Hands each row of an 8-bit RGBA PNG file, top to bottom, to `row` (its
// index and width * 4 bytes), after setting `width` and `height`; false
// when the file cannot be read or is another kind of PNG.
bool ForEachPngRow(const std::string& path, int& width, int& height,
                   const std::function<void(int y, const std::uint8_t* rgba)>& row);

}  // namespace quillery::test

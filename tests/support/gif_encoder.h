#pragma once
// A small GIF writer for tests: real LZW compression, every block the
// decoder reads, and ways to put hand-made or broken data in any place.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillery::test {

struct GifFrameRecipe {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // Pixel indices in data order: for an interlaced frame the rows are given
    // as the passes send them (the writer only sets the flag).
    std::vector<std::uint8_t> indices;
    std::vector<std::uint8_t> localTable;  // RGB triples; empty: none
    bool interlaced = false;
    bool control = false;  // write a Graphic Control Extension before the frame
    int disposal = 0;
    int delay = 0;  // hundredths of a second
    int transparentIndex = -1;  // -1: none
    std::string comment;  // written as a Comment Extension when not empty
    int codeSize = -1;    // LZW minimum code size; -1: from the colour table
    bool clearWhenFull = true;  // else the table stays full (a "deferred clear")
    std::optional<std::string> codes;  // replaces the encoded indices (sub-blocks still added)
};

struct GifRecipe {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> globalTable;  // RGB triples; empty: none
    int loopCount = -1;                     // -1: no NETSCAPE2.0 block
    std::vector<GifFrameRecipe> frames;
    std::string end = ";";  // what follows the last frame
};

std::string EncodeGif(const GifRecipe& gif);

// A GIF of `frames` 2 x 2 frames at the top-left corner, each with indices
// 0 1 / 1 0 in the global table (10 20 30, 40 50 60) and a 100 ms delay, on a
// logical screen of the size given; transparentIndex -1: none.
std::string SmallFramesGif(int screenWidth, int screenHeight, int frames, int transparentIndex = -1);

// The LZW code stream of `indices` (starting with a clear code, ending with
// the end code), compressed for real.
std::string LzwEncode(std::span<const std::uint8_t> indices, int codeSize, bool clearWhenFull = true);

// A hand-made code stream: each code written with the width given.
struct LzwCode {
    unsigned value;
    unsigned width;
};
std::string PackCodes(const std::vector<LzwCode>& codes);

// Data cut into sub-blocks of at most `blockSize` bytes, with the terminator.
std::string SubBlocks(std::string_view data, std::size_t blockSize = 255);

// The colour table field for `entries` colours: 2^(bits) entries, bits 1 to 8.
int TableBits(std::size_t entries);

}  // namespace quillery::test

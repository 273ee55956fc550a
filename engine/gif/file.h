#pragma once
// A GIF file as read: the logical screen, the global colour table, the
// NETSCAPE2.0 loop count and up to 256 frames with their pixel indices.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/rgba_image.h"

namespace quillery::gif {

constexpr int kMaxFrames = 256;
// All frames of one image together hold at most this many pixel indices (one
// byte each), whatever their number.
constexpr std::int64_t kMaxTotalFramePixels = 4 * platform::kMaxImagePixels;

// 256 RGB triples; entries a file does not give stay zero (black).
using ColourTable = std::array<std::uint8_t, 768>;

enum class Disposal : std::uint8_t { kNone = 0, kKeep = 1, kBackground = 2, kPrevious = 3 };

struct GifFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;  // of the local colour table; 0 with the global one
    bool interlaced = false;
    int delayMs = 0;
    Disposal disposal = Disposal::kNone;
    bool transparent = false;
    std::uint8_t transparentIndex = 0;
    std::string comment;
    ColourTable palette{};              // the local table, or a copy of the global one
    std::vector<std::uint8_t> indices;  // width * height, rows top to bottom; empty in info reads
};

struct GifFile {
    int width = 0;  // the logical screen grown to hold every frame
    int height = 0;
    int bitsPerPixel = 0;  // the global table's, raised to the largest local one's
    int loopCount = 1;
    bool transparent = false;  // some frame is
    std::vector<GifFrame> frames;
};

// Reads a whole GIF.  `infoOnly` reads the structure and skips the pixel
// data.  False when the data is no GIF, its header or logical screen is cut
// short or too large, or it gives no frame; a frame that cannot be read ends
// the reading and the frames before it are kept.
bool ParseGif(std::string_view data, bool infoOnly, GifFile& file);

}  // namespace quillery::gif

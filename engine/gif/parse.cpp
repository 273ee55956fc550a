// Reading the block structure of a GIF file: header, logical screen, global
// colour table, extensions and image descriptors up to the trailer.
#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/gif/bytes.h"
#include "engine/gif/file.h"
#include "engine/gif/frame.h"

namespace quillery::gif {
namespace {

// The bytes that begin each top-level block, and the labels that follow the extension introducer;
// Run and ReadExtension stop at any other value.
constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kPlainTextLabel = 0x01;
constexpr std::uint8_t kGraphicControlLabel = 0xF9;
constexpr std::uint8_t kCommentLabel = 0xFE;
constexpr std::uint8_t kApplicationLabel = 0xFF;

// Sizes up to the largest picture; zero is allowed while frames may grow it.
bool ScreenSizeAllowed(std::int64_t width, std::int64_t height) {
    // The sides arrive as 64-bit values, so width * height cannot overflow even for a frame whose
    // left + width exceeds 16 bits.
    return width <= platform::kMaxImageSide && height <= platform::kMaxImageSide &&
           width * height <= platform::kMaxImagePixels;
}

// Keeps the state that carries from block to block: the global table, the Graphic Control and
// comment waiting for the next image, and the pixel budget left for all frames.
class Parser {
public:
    Parser(std::string_view data, bool infoOnly, GifFile& file) : in_(data), infoOnly_(infoOnly), file_(file) {}

    // Frames read before a failure are kept, so a truncated file still loads if at least one frame
    // was read and the final screen passes platform::ImageSizeAllowed.
    bool Run() {
        if (!ReadScreen()) return false;
        while (in_.Has(1)) {
            const std::uint8_t block = in_.Byte();
            if (block == kTrailer) break;
            const bool goOn = block == kExtension ? ReadExtension() : block == kImageSeparator ? ReadImage() : false;
            if (!goOn) break;  // an unknown byte or label, a frame that failed, the end of the data
        }
        return !file_.frames.empty() && platform::ImageSizeAllowed(file_.width, file_.height);
    }

private:
    bool ReadScreen() {
        // The 13 bytes are the signature, version, two screen words, flags, background index and
        // aspect byte. Only the signature is checked, so every version is read the same way.
        if (!in_.Has(13) || in_.Take(3) != "GIF") return false;
        in_.Take(3);  // version
        file_.width = in_.Word();
        file_.height = in_.Word();
        const std::uint8_t flags = in_.Byte();
        in_.Take(2);  // background colour index, pixel proportions
        if (!ScreenSizeAllowed(file_.width, file_.height)) return false;
        // Bit 7 announces a global table of 2^(n+1) three-byte entries, where n is the low three
        // bits: flags 0x87 give 8 bits per pixel and 3 << 8 = 768 bytes.
        if (flags & 0x80) {
            file_.bitsPerPixel = (flags & 7) + 1;
            const std::size_t tableBytes = std::size_t{3} << file_.bitsPerPixel;
            if (!in_.Has(tableBytes)) return false;
            const std::string_view table = in_.Take(tableBytes);
            std::memcpy(global_.data(), table.data(), table.size());
        }
        return true;
    }

    bool ReadExtension() {
        if (!in_.Has(1)) return false;
        switch (in_.Byte()) {
            case kPlainTextLabel: return in_.SkipSubBlocks();
            case kGraphicControlLabel: return ReadGraphicControl();
            case kCommentLabel: return in_.ReadSubBlocks(&comment_);
            case kApplicationLabel: return ReadApplication();
            default: return false;
        }
    }

    // Block size, flags, delay (2 bytes), transparent index, terminator.
    bool ReadGraphicControl() {
        // All six bytes are checked at once, so the fields can then be read without further
        // checks. The block size and terminator bytes are read but not compared.
        if (!in_.Has(6)) return false;
        in_.Byte();
        control_.flags = in_.Byte();
        control_.delay = in_.Word();
        control_.transparentIndex = in_.Byte();
        in_.Byte();
        return true;
    }

    // Only NETSCAPE2.0 is interpreted: its first sub-block holds a sub-id byte and a little-endian
    // loop count, so bytes 01 05 00 give loopCount 5. Any other application, and the rest of its
    // sub-blocks, is skipped.
    bool ReadApplication() {
        if (!in_.Has(1)) return false;
        const std::size_t idSize = in_.Byte();
        const std::string_view id = in_.Take(idSize);
        if (id.size() < idSize) return false;
        if (id == "NETSCAPE2.0" && in_.Has(1)) {
            const std::size_t size = in_.Byte();
            const std::string_view data = in_.Take(size);
            if (data.size() < size) return false;
            // A zero size is the block terminator itself, so no sub-blocks remain to skip.
            if (size == 0) return true;
            if (size >= 3) file_.loopCount = static_cast<std::uint8_t>(data[1]) | static_cast<std::uint8_t>(data[2]) << 8;
        }
        return in_.SkipSubBlocks();
    }

    bool ReadImage() {
        // Once kMaxFrames frames are held, the next image descriptor ends reading like a failed
        // frame, and the earlier frames are kept.
        if (std::ssize(file_.frames) >= kMaxFrames) return false;
        GifFrame frame;
        if (!ReadFrameHeader(in_, control_, global_, frame)) return false;
        // A frame reaching past the logical screen grows it: a 100-wide screen with a 40-wide
        // frame at left 80 becomes 120 wide, and the grown size must still pass ScreenSizeAllowed.
        const int width = std::max(file_.width, frame.left + frame.width);
        const int height = std::max(file_.height, frame.top + frame.height);
        const std::int64_t pixels = std::int64_t{frame.width} * frame.height;
        // The budget is checked before decoding but charged only after ReadFramePixels succeeds,
        // so a failing frame consumes none of it.
        if (!ScreenSizeAllowed(width, height) || pixels > pixelBudget_) return false;
        if (!ReadFramePixels(in_, infoOnly_, scratch_, frame)) return false;
        pixelBudget_ -= pixels;
        file_.width = width;
        file_.height = height;
        file_.bitsPerPixel = std::max(file_.bitsPerPixel, frame.bitsPerPixel);
        file_.transparent = file_.transparent || frame.transparent;
        // The comment and Graphic Control gathered since the previous image belong to this frame.
        // Both are reset so that they never carry over to the next frame.
        frame.comment = std::exchange(comment_, std::string());
        control_ = GraphicControl{};
        file_.frames.push_back(std::move(frame));
        return true;
    }

    GifBytes in_;
    const bool infoOnly_;
    GifFile& file_;
    ColourTable global_{};
    GraphicControl control_;
    std::string comment_;
    std::int64_t pixelBudget_ = kMaxTotalFramePixels;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace

// The file is reset before parsing and again on failure, so after false the caller never sees a
// partly filled GifFile.
bool ParseGif(std::string_view data, bool infoOnly, GifFile& file) {
    file = GifFile{};
    Parser parser(data, infoOnly, file);
    if (parser.Run()) return true;
    file = GifFile{};
    return false;
}

}  // namespace quillery::gif

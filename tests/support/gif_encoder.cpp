// The GIF writer for tests.
#include "support/gif_encoder.h"

#include <algorithm>
#include <unordered_map>

namespace quillery::test {
namespace {

// Packs values of any width into bytes, least significant bit first, the bit order of a GIF code
// stream.
class BitWriter {
public:
    void Put(unsigned value, unsigned width) {
        // Pending bits sit below count_. At most 7 bits are left over after each call, so a 32-bit
        // value still fits in the 64-bit buffer.
        bits_ |= static_cast<std::uint64_t>(value) << count_;
        count_ += width;
        while (count_ >= 8) {
            bytes_.push_back(static_cast<char>(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    std::string Finish() {
        // Flushes a partly filled last byte, with zeros in its unused high bits.
        if (count_ > 0) bytes_.push_back(static_cast<char>(bits_ & 0xFF));
        return bytes_;
    }

private:
    std::string bytes_;
    std::uint64_t bits_ = 0;
    unsigned count_ = 0;
};

// A 16-bit little-endian word, the form of every GIF size and position field.
void PutWord(std::string& out, int value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// The table padded with zeros to its 2^bits entries.
void PutTable(std::string& out, const std::vector<std::uint8_t>& table) {
    // Each entry takes 3 bytes and the table size is a power of two: 5 entries (15 bytes) give 3
    // bits and are padded to 24 bytes.
    const std::size_t bytes = std::size_t{3} << TableBits(table.size() / 3);
    for (std::size_t i = 0; i < bytes; ++i) out.push_back(static_cast<char>(i < table.size() ? table[i] : 0));
}

int DefaultCodeSize(const GifFrameRecipe& frame, const std::vector<std::uint8_t>& global) {
    const std::vector<std::uint8_t>& table = frame.localTable.empty() ? global : frame.localTable;
    // With a table (the local one first, else the global one) the code size is its bit count, but
    // at least 2. Without a table it is the bits needed for the largest index, so indices up to 5
    // give 3.
    if (!table.empty()) return std::max(2, TableBits(table.size() / 3));
    const std::uint8_t top = frame.indices.empty() ? 0 : *std::max_element(frame.indices.begin(), frame.indices.end());
    return std::max(2, TableBits(std::size_t{top} + 1));
}

void PutFrame(std::string& out, const GifFrameRecipe& frame, const std::vector<std::uint8_t>& global) {
    // A non-empty comment is written as an extension block ahead of the frame, with its text in
    // sub-blocks.
    if (!frame.comment.empty()) out += "\x21\xFE" + SubBlocks(frame.comment);
    if (frame.control) {
        out += "\x21\xF9\x04";
        // The disposal method goes in bits 2 to 4, and bit 0 is set only for a non-negative
        // transparent index; a negative index writes 0 as the index byte.
        out.push_back(static_cast<char>((frame.disposal & 7) << 2 | (frame.transparentIndex >= 0 ? 1 : 0)));
        PutWord(out, frame.delay);
        out.push_back(static_cast<char>(std::max(frame.transparentIndex, 0)));
        out.push_back('\0');
    }
    out.push_back(',');
    PutWord(out, frame.left);
    PutWord(out, frame.top);
    PutWord(out, frame.width);
    PutWord(out, frame.height);
    // 0x40 marks interlacing; a local table adds 0x80 and its size as its bit count minus one.
    int flags = frame.interlaced ? 0x40 : 0;
    if (!frame.localTable.empty()) flags |= 0x80 | (TableBits(frame.localTable.size() / 3) - 1);
    out.push_back(static_cast<char>(flags));
    if (!frame.localTable.empty()) PutTable(out, frame.localTable);
    // codeSize and codes let a test write any code size or any raw code stream; otherwise the
    // indices are LZW-encoded here.
    const int codeSize = frame.codeSize >= 0 ? frame.codeSize : DefaultCodeSize(frame, global);
    out.push_back(static_cast<char>(codeSize));
    out += SubBlocks(frame.codes ? *frame.codes : LzwEncode(frame.indices, codeSize, frame.clearWhenFull));
}

}  // namespace

// The smallest bit count from 1 to 8 whose power of two holds the entries: 2 entries give 1, 3
// give 2, and 256 or more give 8.
int TableBits(std::size_t entries) {
    int bits = 1;
    while (bits < 8 && (std::size_t{1} << bits) < entries) ++bits;
    return bits;
}

std::string SubBlocks(std::string_view data, std::size_t blockSize) {
    std::string out;
    // Splits the data into length-prefixed blocks of at most blockSize bytes, then adds a
    // zero-length block; empty data gives only that block.
    for (std::size_t pos = 0; pos < data.size(); pos += blockSize) {
        const std::string_view block = data.substr(pos, blockSize);
        out.push_back(static_cast<char>(block.size()));
        out += block;
    }
    out.push_back('\0');
    return out;
}

// Writes each code at its own stated width, so tests can build streams that LzwEncode would not
// produce.
std::string PackCodes(const std::vector<LzwCode>& codes) {
    BitWriter writer;
    for (const LzwCode& code : codes) writer.Put(code.value, code.width);
    return writer.Finish();
}

// The code width follows the decoder's table: it grows when the decoder's
// next free entry (one behind the writer's own) reaches 2^width (for the
// minimum code size 1 that happens at once, at the first entry).
std::string LzwEncode(std::span<const std::uint8_t> indices, int codeSize, bool clearWhenFull) {
    // The clear code is 2^codeSize and the end code is one above it. New entries start at clear +
    // 2, and codes start one bit wider than codeSize.
    const unsigned clear = 1u << codeSize;
    BitWriter writer;
    std::unordered_map<std::uint32_t, unsigned> table;
    unsigned width = 0, next = 0, decoderNext = 0;
    bool firstCode = true;
    const auto reset = [&] {
        table.clear();
        width = static_cast<unsigned>(codeSize) + 1;
        next = decoderNext = clear + 2;
        firstCode = true;
    };
    const auto emit = [&](unsigned code) {
        writer.Put(code, width);
        // The first code after a clear adds no decoder entry. Every later code advances
        // decoderNext, and the width grows, up to 12, once decoderNext reaches 2^width. With
        // codeSize 2 the width goes from 3 to 4 when decoderNext reaches 8.
        if (!firstCode && decoderNext < 4096 && ++decoderNext >= (1u << width) && width < 12) ++width;
        firstCode = false;
    };
    reset();
    writer.Put(clear, width);
    if (!indices.empty()) {
        unsigned prefix = indices[0];
        for (std::size_t i = 1; i < indices.size(); ++i) {
            // The key is the prefix code shifted past the next 8-bit index, so each prefix and
            // index pair has its own key.
            const std::uint32_t key = prefix << 8 | indices[i];
            if (const auto found = table.find(key); found != table.end()) {
                prefix = found->second;
                continue;
            }
            emit(prefix);
            // At 4096 entries the table stops growing. With clearWhenFull, a clear code is written
            // at the current width and both counters restart.
            if (next < 4096) table[key] = next++;
            if (next == 4096 && clearWhenFull) {
                writer.Put(clear, width);
                reset();
            }
            prefix = indices[i];
        }
        emit(prefix);
    }
    // The end code is written at the current width, then the last partial byte is flushed.
    writer.Put(clear + 1, width);
    return writer.Finish();
}

std::string EncodeGif(const GifRecipe& gif) {
    std::string out = "GIF89a";
    PutWord(out, gif.width);
    PutWord(out, gif.height);
    const int bits = TableBits(gif.globalTable.size() / 3);
    // 0x80 marks a global table; the colour resolution and the table size are each written as bits
    // minus one. No table gives a zero field.
    out.push_back(static_cast<char>(gif.globalTable.empty() ? 0 : 0x80 | (bits - 1) << 4 | (bits - 1)));
    out += std::string(2, '\0');
    if (!gif.globalTable.empty()) PutTable(out, gif.globalTable);
    // A non-negative loopCount adds the looping application extension carrying that count.
    if (gif.loopCount >= 0) {
        out += "\x21\xFF\x0BNETSCAPE2.0\x03\x01";
        PutWord(out, gif.loopCount);
        out.push_back('\0');
    }
    for (const GifFrameRecipe& frame : gif.frames) PutFrame(out, frame, gif.globalTable);
    // gif.end is appended as given, so a test can choose the trailer or leave it off.
    return out + gif.end;
}

// Each frame is a 2-by-2 checkerboard of the two global colours at the screen's top left, with a
// delay of 10 and the given transparent index.
std::string SmallFramesGif(int screenWidth, int screenHeight, int frames, int transparentIndex) {
    GifRecipe gif;
    gif.width = screenWidth;
    gif.height = screenHeight;
    gif.globalTable = {10, 20, 30, 40, 50, 60};
    for (int i = 0; i < frames; ++i) {
        GifFrameRecipe frame;
        frame.width = 2;
        frame.height = 2;
        frame.indices = {0, 1, 1, 0};
        frame.control = true;
        frame.delay = 10;
        frame.transparentIndex = transparentIndex;
        gif.frames.push_back(frame);
    }
    return EncodeGif(gif);
}

}  // namespace quillery::test

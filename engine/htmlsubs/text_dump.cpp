#include "engine/htmlsubs/text_dump.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <span>

#include "engine/htmlsubs/section_list.h"
#include "engine/latin1/byte_scan.h"
#include "engine/latin1/utf8.h"

namespace quillery {
namespace {

// Text is encoded a chunk of this many characters at a time: the places of
// the characters that need more than copying are one 64-bit mask.
constexpr std::size_t kChunk = 64;
// Four bytes a character at most, and a run's copy may reach past the last.
constexpr std::size_t kEncodedRoom = 4 * kChunk + kRunCopy;

// A selection buffer that keeps everything it is given, in the form asked.
// A first pass with no output only adds up the size, so that the text is
// then collected into a string of exactly that size: a long page's text is
// held once, not in a buffer that doubled past it.
class TextCollector : public SelTextCount {
public:
    // With `stream`, the output string is a buffer handed on whenever it
    // holds kStreamChunk bytes.
    TextCollector(TextForm form, std::string* output, std::ostream* stream = nullptr)
        : form_(form), output_(output), stream_(stream) {}
    ~TextCollector() override { Flush(); }
    TextCollector(const TextCollector&) = delete;
    TextCollector& operator=(const TextCollector&) = delete;

    void AddText(std::string_view latin1) override { AddBytes(latin1, {}); }
    void AddCodePoints(std::u32string_view text) override {
        for (const char32_t c : text) Add(c);
    }
    void AddNarrowText(const NarrowText& text, std::size_t from, std::size_t count) override {
        const std::string_view bytes = text.Slice(from, count);
        const std::span<const char32_t> wide = text.WideFrom(from);
        text.WideReadTo(from + bytes.size(), wide.subspan(AddBytes(bytes, wide)));
    }
    std::size_t size = 0;  // the bytes the text takes, counted when there is no output

private:
    // The bytes of engine text, the k-th kWideByte among them standing for
    // wide[k], a chunk at a time; returns how many of `wide` it took.
    // Chunks of printable ASCII, most of any text, go out as they stand,
    // together.
    std::size_t AddBytes(std::string_view bytes, std::span<const char32_t> wide) {
        std::size_t next = 0;       // the next listed character
        std::size_t plainFrom = 0;  // where the plain chunks not added yet start
        char padded[kChunk + kRunCopy];
        for (std::size_t i = 0; i < bytes.size(); i += kChunk) {
            const std::string_view chunk = bytes.substr(i, kChunk);
            const std::uint64_t special = SpecialCharacters(chunk);
            if (special == 0) continue;
            const char* readable = chunk.data();
            if (i + kChunk + kRunCopy > bytes.size()) {
                // Copies of runs read past the chunk.
                std::memset(padded, 0, sizeof padded);
                std::memcpy(padded, chunk.data(), chunk.size());
                readable = padded;
            }
            if (i > plainFrom) AddEncoded(bytes.substr(plainFrom, i - plainFrom), i - plainFrom);
            AddChunk(readable, chunk.size(), special, wide, next);
            plainFrom = i + chunk.size();
        }
        if (bytes.size() > plainFrom) AddEncoded(bytes.substr(plainFrom), bytes.size() - plainFrom);
        return next;
    }
    // The `count` characters from chunk[0] (readable for kRunCopy bytes
    // more), `special` marking those that are not printable ASCII.  These
    // are taken in turn from the mask, each after a copy of the plain run
    // before it: where each goes depends on bit counts, not on reading the
    // last, and no branch depends on which script a character is from.
    // Control characters go out one by one.
    void AddChunk(const char* chunk, std::size_t count, std::uint64_t special, std::span<const char32_t> wide,
                  std::size_t& next) {
        static constexpr char32_t kNoneListed = 0;
        const char32_t* const listed = wide.empty() ? &kNoneListed : wide.data();
        const std::size_t lastListed = wide.empty() ? 0 : wide.size() - 1;
        char encoded[kEncodedRoom];
        char* out = encoded;
        std::size_t run = 0;       // where the plain run before the next special character starts
        std::size_t collected = 0;  // where the characters in `encoded` start
        while (special != 0) {
            const auto at = static_cast<std::size_t>(std::countr_zero(special));
            special &= special - 1;
            CopyRun(chunk + run, out, at - run);
            out += at - run;
            run = at + 1;
            const char32_t byte = static_cast<unsigned char>(chunk[at]);
            const bool isListed = (byte == static_cast<unsigned char>(kWideByte)) & (next < wide.size());
            if (!isListed && byte < 0x20) {
                AddEncoded(std::string_view(encoded, static_cast<std::size_t>(out - encoded)), at - collected);
                Add(byte);
                out = encoded;
                collected = at + 1;
                continue;
            }
            const char32_t c = isListed ? listed[std::min(next, lastListed)] : byte;
            next += isListed ? 1 : 0;
            char one[4];
            const std::size_t length = EncodeUtf8(c, one);
            std::memcpy(out, one, sizeof one);  // room for it: at most 4 bytes a character
            out += length;
        }
        CopyRun(chunk + run, out, count - run);
        out += count - run;
        AddEncoded(std::string_view(encoded, static_cast<std::size_t>(out - encoded)), count - collected);
    }
    // A bit for each character of `chunk` (at most kChunk) that is not
    // printable ASCII (0x20 to 0x7F): a control character, a listed one, or
    // one beyond ASCII.
    static std::uint64_t SpecialCharacters(std::string_view chunk) {
        constexpr std::uint64_t kUpFromSpace = kEachByte * (0x80 - 0x20);  // sets the high bit from 0x20 up
        std::uint64_t special = 0;
        for (std::size_t at = 0; at < chunk.size(); at += 8) {
            std::uint64_t eight = 0;
            if (at + 8 <= chunk.size()) {
                eight = LoadEight(chunk.data() + at);
            } else {
                char last[8];
                std::memset(last, ' ', sizeof last);  // a short last word is filled with plain bytes
                std::memcpy(last, chunk.data() + at, chunk.size() - at);
                eight = LoadEight(last);
            }
            const std::uint64_t flags = (eight | ~((eight & kLowBits) + kUpFromSpace)) & kHighBits;
            special |= ByteMask(flags) << at;
        }
        return special;
    }
    // UTF-8 that holds `characters` characters, none of them skipped or a
    // line end.
    void AddEncoded(std::string_view utf8, std::size_t characters) {
        length_ += characters;
        if (output_ == nullptr) {
            size += utf8.size();
            return;
        }
        output_->append(utf8);
        if (stream_ != nullptr && output_->size() >= kStreamChunk) Flush();
    }

    void Add(char32_t c) {
        if (Skipped(c)) return;
        ++length_;
        if (c == U'\r' && form_ == TextForm::Terminal) return;  // line ends arrive as CR LF
        if (output_ != nullptr) {
            AppendUtf8(*output_, c);
            if (stream_ != nullptr && output_->size() >= kStreamChunk) Flush();
        } else {
            size += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        }
    }

    void Flush() {
        if (stream_ == nullptr || output_ == nullptr) return;
        stream_->write(output_->data(), static_cast<std::streamsize>(output_->size()));
        output_->clear();
    }

    static constexpr std::size_t kStreamChunk = 64 * 1024;
    TextForm form_;
    std::string* output_;
    std::ostream* stream_;
};

// Lays the whole document out and selects all of it for the collector; the
// selection is left as it was.
template <typename Collect>
void CollectDocumentText(TSectionList& root, platform::TextMeasurer& measurer, int width, Collect&& collect) {
    int maxWidth = 0;
    int cursor = 0;
    root.LayoutDocument(measurer, 0, width, maxWidth, cursor);
    const int selStart = root.SelStart;
    const int selEnd = root.SelEnd;
    root.SelStart = 0;
    root.SelEnd = cursor + 1;
    collect();
    root.SelStart = selStart;
    root.SelEnd = selEnd;
}

}  // namespace

std::string DocumentText(TSectionList& root, platform::TextMeasurer& measurer, int width, TextForm form) {
    std::string text;
    CollectDocumentText(root, measurer, width, [&] {
        TextCollector sizing(form, nullptr);
        root.TCell::CopySelection(sizing);
        text.reserve(sizing.size);
        TextCollector collector(form, &text);
        root.TCell::CopySelection(collector);
    });
    return text;
}

void WriteDocumentText(TSectionList& root, platform::TextMeasurer& measurer, int width, TextForm form,
                       std::ostream& out) {
    CollectDocumentText(root, measurer, width, [&] {
        std::string buffer;
        TextCollector collector(form, &buffer, &out);
        root.TCell::CopySelection(collector);
    });
}

}  // namespace quillery

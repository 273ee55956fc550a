#include "engine/htmlsubs/text_dump.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <span>

#include "engine/htmlsubs/section_list.h"
#include "engine/latin1/byte_scan.h"
#include "engine/latin1/utf8.h"

namespace quillery {
namespace {

// Characters encoded into a buffer on the stack before they go out.
constexpr std::size_t kEncodedAtOnce = 64;
// Four bytes a character at most, and a copy of eight bytes may reach past
// the last character.
constexpr std::size_t kEncodedRoom = 4 * kEncodedAtOnce + 8;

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
        AddBytes(text.Slice(from, count), text.WideIn(from, count));
    }
    std::size_t size = 0;  // the bytes the text takes, counted when there is no output

private:
    // The bytes of engine text, the k-th kWideByte among them standing for
    // wide[k].  A run of printable ASCII that ends the text or a control
    // character, most of any text, goes out as it stands; text mixing in
    // other characters goes out encoded a stretch at a time; control
    // characters one by one.
    void AddBytes(std::string_view bytes, std::span<const char32_t> wide) {
        std::size_t next = 0;  // the next listed character
        std::size_t i = 0;
        while (i < bytes.size()) {
            const std::size_t runEnd = PrintableAsciiEnd(bytes, i);
            if (runEnd == bytes.size() || !EncodedHere(bytes[runEnd], next < wide.size())) {
                if (runEnd > i) AddEncoded(bytes.substr(i, runEnd - i), runEnd - i);
                i = runEnd;
                if (i < bytes.size()) Add(static_cast<unsigned char>(bytes[i++]));
                continue;
            }
            char encoded[kEncodedRoom];
            const std::size_t from = i;
            const std::size_t length = EncodeStretch(bytes, wide, i, next, encoded);
            AddEncoded(std::string_view(encoded, length), i - from);
        }
    }
    // Encodes characters from bytes[i] into `encoded` up to a control
    // character or kEncodedAtOnce characters, moving `i` and `next` past
    // them; returns the length.  Each step copies up to eight bytes of
    // printable ASCII at once (all eight written, as many as are printable
    // kept), then encodes one character, whichever it is, with no branch on
    // what it is.
    static std::size_t EncodeStretch(std::string_view bytes, std::span<const char32_t> wide, std::size_t& i,
                                     std::size_t& next, char (&encoded)[kEncodedRoom]) {
        const std::size_t end = std::min(bytes.size(), i + kEncodedAtOnce);
        std::size_t length = 0;
        while (i < end) {
            if (i + 8 <= end) {
                const std::uint64_t special = NotPrintableAscii(LoadEight(bytes.data() + i));
                std::memcpy(encoded + length, bytes.data() + i, 8);
                const std::size_t plain = FirstFlaggedByte(special);
                i += plain;
                length += plain;
                if (i == end) break;
            }
            const char32_t byte = static_cast<unsigned char>(bytes[i]);
            const bool listed = (byte == static_cast<unsigned char>(kWideByte)) & (next < wide.size());
            if (!listed && byte < 0x20) break;
            char one[4];
            const std::size_t bytesOfOne = EncodeUtf8(*(listed ? wide.data() + next : &byte), one);
            std::memcpy(encoded + length, one, sizeof one);  // room for it: at most 4 bytes a character
            length += bytesOfOne;
            next += listed ? 1 : 0;
            ++i;
        }
        return length;
    }
    // True when the byte goes out in an encoded stretch: any but a control
    // character (a kWideByte with a listed character is not one).
    static bool EncodedHere(char byte, bool listedLeft) {
        const auto value = static_cast<unsigned char>(byte);
        return value >= 0x20 || (value == static_cast<unsigned char>(kWideByte) && listedLeft);
    }
    // The high bit of each byte of `eight` that is not printable ASCII
    // (0x20 to 0x7F): a control character or one beyond ASCII.
    static std::uint64_t NotPrintableAscii(std::uint64_t eight) {
        constexpr std::uint64_t kUpFromSpace = kEachByte * (0x80 - 0x20);  // sets the high bit from 0x20 up
        return (eight | ~((eight & kLowBits) + kUpFromSpace)) & kHighBits;
    }
    static std::size_t PrintableAsciiEnd(std::string_view bytes, std::size_t from) {
        std::size_t i = from;
        for (; i + 8 <= bytes.size(); i += 8) {
            if (const std::uint64_t special = NotPrintableAscii(LoadEight(bytes.data() + i))) {
                return i + FirstFlaggedByte(special);
            }
        }
        while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) - 0x20u < 0x60u) ++i;
        return i;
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

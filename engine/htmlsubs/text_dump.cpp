#include "engine/htmlsubs/text_dump.h"

#include <cstring>
#include <ostream>
#include <span>

#include "engine/htmlsubs/section_list.h"
#include "engine/latin1/utf8.h"

namespace quillery {
namespace {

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

    void AddText(std::string_view latin1) override { AddBytes(latin1, {}, 0); }
    void AddCodePoints(std::u32string_view text) override {
        for (const char32_t c : text) Add(c);
    }
    void AddNarrowText(const NarrowText& text, std::size_t from, std::size_t count) override {
        AddBytes(text.Slice(from, count), text.WideIn(from, count), from);
    }
    std::size_t size = 0;  // the bytes the text takes, counted when there is no output

private:
    // The bytes of engine text, with its wide characters listed aside (`base`
    // is the index the list gives bytes[0]).  Printable ASCII, most of any
    // text, goes out in whole runs, and so does a run of characters beyond
    // ASCII once encoded; control characters one by one.
    void AddBytes(std::string_view bytes, std::span<const NarrowText::WideCharacter> wide, std::size_t base) {
        auto next = wide.begin();
        std::size_t i = 0;
        while (i < bytes.size()) {
            const std::size_t runEnd = PrintableAsciiEnd(bytes, i);
            if (runEnd > i) {
                AddEncoded(bytes.substr(i, runEnd - i), runEnd - i);
                i = runEnd;
                continue;
            }
            char encoded[4 * kEncodedAtOnce];
            std::size_t length = 0;
            std::size_t characters = 0;
            for (; i < bytes.size() && characters < kEncodedAtOnce; ++i, ++characters) {
                char32_t c = static_cast<unsigned char>(bytes[i]);
                if (c == static_cast<unsigned char>(kWideByte) && next != wide.end() && next->first == base + i) {
                    c = (next++)->second;
                } else if (c < 0x80) {
                    break;
                }
                char one[4];
                const std::size_t bytesOfOne = EncodeUtf8(c, one);
                std::memcpy(encoded + length, one, sizeof one);  // room for it: at most 4 bytes a character
                length += bytesOfOne;
            }
            if (characters > 0) {
                AddEncoded(std::string_view(encoded, length), characters);
            } else {
                Add(static_cast<unsigned char>(bytes[i++]));
            }
        }
    }
    static std::size_t PrintableAsciiEnd(std::string_view bytes, std::size_t from) {
        std::size_t i = from;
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
    static constexpr std::size_t kEncodedAtOnce = 64;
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

#include "engine/htmlsubs/text_dump.h"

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
    TextCollector(TextForm form, std::string* output) : form_(form), output_(output) {}

    void AddText(std::string_view latin1) override {
        for (const char c : latin1) Add(static_cast<unsigned char>(c));
    }
    void AddCodePoints(std::u32string_view text) override {
        for (const char32_t c : text) Add(c);
    }
    std::size_t size = 0;  // the bytes the text takes, counted when there is no output

private:
    void Add(char32_t c) {
        if (Skipped(c)) return;
        ++length_;
        if (c == U'\r' && form_ == TextForm::Terminal) return;  // line ends arrive as CR LF
        if (output_ != nullptr) {
            AppendUtf8(*output_, c);
        } else {
            size += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        }
    }

    TextForm form_;
    std::string* output_;
};

}  // namespace

std::string DocumentText(TSectionList& root, platform::TextMeasurer& measurer, int width, TextForm form) {
    int maxWidth = 0;
    int cursor = 0;
    root.LayoutDocument(measurer, 0, width, maxWidth, cursor);
    const int selStart = root.SelStart;
    const int selEnd = root.SelEnd;
    root.SelStart = 0;
    root.SelEnd = cursor + 1;
    TextCollector sizing(form, nullptr);
    root.TCell::CopySelection(sizing);
    std::string text;
    text.reserve(sizing.size);
    TextCollector collector(form, &text);
    root.TCell::CopySelection(collector);
    root.SelStart = selStart;
    root.SelEnd = selEnd;
    return text;
}

}  // namespace quillery

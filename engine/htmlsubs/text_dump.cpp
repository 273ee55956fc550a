#include "engine/htmlsubs/text_dump.h"

#include "engine/htmlsubs/section_list.h"

namespace quillery {
namespace {

// A selection buffer that keeps everything it is given, in the form asked.
class TextCollector : public SelTextCount {
public:
    explicit TextCollector(TextForm form) : form_(form) {}

    void AddText(std::string_view text) override {
        SelTextCount::AddText(text);
        for (const char c : text) {
            if (Skipped(c)) continue;
            if (form_ == TextForm::Clipboard) {
                collected.push_back(c);
            } else {
                AddForTerminal(static_cast<unsigned char>(c));
            }
        }
    }
    // Straight from the section text, in one pass.
    void AddCodePoints(std::u32string_view text) override {
        for (const char32_t point : text) {
            const auto c = static_cast<unsigned char>(point < 256 ? point : U'?');
            if (Skipped(static_cast<char>(c))) continue;
            ++length_;
            if (form_ == TextForm::Clipboard) {
                collected.push_back(static_cast<char>(c));
            } else {
                AddForTerminal(c);
            }
        }
    }
    std::string collected;

private:
    void AddForTerminal(unsigned char c) {
        // Line ends arrive as CR LF: the CR is dropped.
        if (c == '\r') return;
        if (c < 0x80) {
            collected.push_back(static_cast<char>(c));
        } else {
            collected.push_back(static_cast<char>(0xC0 | (c >> 6)));
            collected.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }

    TextForm form_;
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
    TextCollector collector(form);
    // One character a position, and some room for indents and line ends.
    collector.collected.reserve(static_cast<std::size_t>(cursor) + static_cast<std::size_t>(cursor) / 8);
    root.TCell::CopySelection(collector);
    root.SelStart = selStart;
    root.SelEnd = selEnd;
    return collector.collected;
}

}  // namespace quillery

/*
 * Produces a document's whole text. It lays the document out, stretches the selection over
 * everything and copies it into a collector that keeps each byte Skipped does not flag. The
 * earlier selection bounds are restored afterwards.
 */
#include "engine/htmlsubs_text_dump.h"

#include "engine/htmlsubs_section_list.h"

namespace quillery {
namespace {

// A selection buffer that keeps everything it is given.
class TextCollector : public SelTextCount {
public:
    void AddText(std::string_view text) override {
        // The base call is kept, so the base class's own handling of the text still takes place.
        SelTextCount::AddText(text);
        for (const char c : text) {
            if (!Skipped(c)) collected.push_back(c);
        }
    }
    std::string collected;
};

}  // namespace

std::string DocumentText(TSectionList& root, platform::TextMeasurer& measurer, int width) {
    int maxWidth = 0;
    int cursor = 0;
    root.LayoutDocument(measurer, 0, width, maxWidth, cursor);
    const int selStart = root.SelStart;
    const int selEnd = root.SelEnd;
    root.SelStart = 0;
    root.SelEnd = cursor + 1;
    TextCollector collector;
    root.TCell::CopySelection(collector);
    root.SelStart = selStart;
    root.SelEnd = selEnd;
    return collector.collected;
}

}  // namespace quillery

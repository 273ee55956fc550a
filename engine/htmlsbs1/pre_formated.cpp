#include "engine/htmlsbs1/pre_formated.h"

#include <algorithm>

namespace quillery {
namespace {

// Gives the indent manager another width until the end of the scope.
class WidthOverride {
public:
    WidthOverride(IndentManager& indents, int width) : indents_(indents), saved_(indents.Width) { indents.Width = width; }
    WidthOverride(const WidthOverride&) = delete;
    WidthOverride& operator=(const WidthOverride&) = delete;
    ~WidthOverride() { indents_.Width = saved_; }

private:
    IndentManager& indents_;
    int saved_;
};

}  // namespace

std::unique_ptr<TSectionBase> TPreFormated::Clone(TSectionList& root) const {
    return std::make_unique<TPreFormated>(root, *this);
}

int TPreFormated::Layout(platform::TextMeasurer& measurer, int y, IndentManager& indents, int& maxWidth, int& cursor) {
    int height = 0;
    {
        const WidthOverride unbounded(indents, kUnboundedWidth);
        height = TSection::Layout(measurer, y, indents, maxWidth, cursor);
    }
    maxWidth = PiecesWidth(0, TextLength()) + Indent;
    return height;
}

void TPreFormated::MeasureWidths(platform::TextMeasurer& measurer, int& minWidth, int& maxWidth) {
    // The text section's pass prepares the fonts and sizes the images.
    TSection::MeasureWidths(measurer, minWidth, maxWidth);
    maxWidth = PiecesWidth(0, TextLength()) + Indent;
    minWidth = std::min(kMaxMinimumWidth, maxWidth);
}

}  // namespace quillery

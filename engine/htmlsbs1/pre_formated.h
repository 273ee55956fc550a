#pragma once
// TPreFormated: one line of pre-formatted text.  Every space is kept, the
// line never wraps (a long one widens the document instead), and it is
// clipped to its own line when painted.
#include <memory>

#include "engine/htmlsubs/section.h"

namespace quillery {

class TPreFormated : public TSection {
public:
    // A pre-formatted line is never narrower than this in a table, unless
    // its text is.
    static constexpr int kMaxMinimumWidth = 500;
    static constexpr int kUnboundedWidth = 32000;

    using TSection::TSection;
    TPreFormated(TSectionList& root, const TPreFormated& source) : TSection(root, source) {}

    std::unique_ptr<TSectionBase> Clone(TSectionList& root) const override;
    int Layout(platform::TextMeasurer& measurer, int y, IndentManager& indents, int& maxWidth, int& cursor) override;
    void MeasureWidths(platform::TextMeasurer& measurer, int& minWidth, int& maxWidth) override;
    bool Wraps() const override { return false; }
    bool KeepsSpaces() const override { return true; }
};

}  // namespace quillery

#pragma once
// Vertical spacers the reader puts between blocks: the gap after a
// paragraph and the gap around a heading (by heading level).  They hold no
// cursor positions; a selection across one gets a line break.
#include <memory>

#include "engine/htmlsubs/section_base.h"

namespace quillery {

class TParagraphSpace : public TSectionBase {
public:
    TParagraphSpace() = default;

    std::unique_ptr<TSectionBase> Clone(TSectionList& root) const override;
    void CopySelection(SelTextCount& buffer) override;
    void UpdateMetrics() override;
};

class THeadingSpace : public TSectionBase {
public:
    explicit THeadingSpace(int level) : HeadingLevel(level) {}

    int HeadingLevel;

    std::unique_ptr<TSectionBase> Clone(TSectionList& root) const override;
    void CopySelection(SelTextCount& buffer) override;
    void UpdateMetrics() override;
    // The gap for a heading level at font size 12.
    static int GapForLevel(int level);
};

}  // namespace quillery

/*
 * Gives paragraph and heading spacers their height and their copied text. UpdateMetrics sets
 * FlowHeight from a gap given for font size 12, scaled to the root's font size. CopySelection adds
 * a CRLF. Clones copy the base fields, plus the level for a heading.
 */
#include "engine/htmlsbs1/spacers.h"

#include "engine/htmlsbs1/scaled.h"

namespace quillery {
namespace {

constexpr int kParagraphGap = 14;

}  // namespace

std::unique_ptr<TSectionBase> TParagraphSpace::Clone(TSectionList&) const {
    auto copy = std::make_unique<TParagraphSpace>();
    copy->CopyBaseFrom(*this);
    return copy;
}

void TParagraphSpace::CopySelection(SelTextCount& buffer) { buffer.AddText("\r\n"); }

// At FontSize 18 this is 14 * 18 / 12 = 21 pixels.
void TParagraphSpace::UpdateMetrics() { FlowHeight = ScaledToFontSize(ParentList, kParagraphGap); }

std::unique_ptr<TSectionBase> THeadingSpace::Clone(TSectionList&) const {
    auto copy = std::make_unique<THeadingSpace>(HeadingLevel);
    copy->CopyBaseFrom(*this);
    return copy;
}

void THeadingSpace::CopySelection(SelTextCount& buffer) { buffer.AddText("\r\n"); }

// Level 1 gets 16 at font size 12; any level outside 1..6 gets level 4's 8.
int THeadingSpace::GapForLevel(int level) {
    switch (level) {
        case 1: return 16;
        case 2: return 12;
        case 3: return 10;
        case 5: return 6;
        case 6: return 4;
        default: return 8;  // level 4 and anything the reader did not number
    }
}

void THeadingSpace::UpdateMetrics() { FlowHeight = ScaledToFontSize(ParentList, GapForLevel(HeadingLevel)); }

}  // namespace quillery

#pragma once
// THorzLine: the horizontal rule.  A band of 20 pixels (more for a thicker
// rule) with the rule centred in it: a filled bar of its colour, or a groove
// (dark top and left, light bottom and right), or a black outline when
// shading is off.
#include <cstdint>
#include <memory>

#include "engine/htmlsubs/section_base.h"
#include "engine/htmlun2/attributes.h"

namespace quillery {

enum class RuleAlignment : std::uint8_t { Left = 1, Center = 2, Right = 3 };

class THorzLine : public TSectionBase {
public:
    static constexpr int kDefaultHeight = 2;
    static constexpr int kMaxHeight = 20;
    static constexpr int kNoWidth = -1;

    explicit THorzLine(const TAttributeList& attributes);

    int RuleHeight = kDefaultHeight;
    int RuleWidth = kNoWidth;   // pixels, or a percentage when PercentWidth
    bool PercentWidth = false;
    RuleAlignment RuleAlign = RuleAlignment::Center;
    bool HasColor = false;
    platform::Color RuleColor = 0;
    bool NoShade = false;

    std::unique_ptr<TSectionBase> Clone(TSectionList& root) const override;
    void CopySelection(SelTextCount& buffer) override;
    int Layout(platform::TextMeasurer& measurer, int y, IndentManager& indents, int& maxWidth, int& cursor) override;
    int Paint(platform::Canvas& canvas, const platform::Rect& clip, IndentManager& indents, int x, int y) override;
    void UpdateMetrics() override;

    // The rule's rectangle between the margins `left` and `right` for a band
    // whose top is `top`.
    platform::Rect RuleRect(int left, int right, int top) const;

private:
    void ReadAttribute(const TAttribute& attribute);

    // The margins layout found at the rule's y, as offsets from the
    // container's left and right edges (so painting at another x agrees).
    int leftOffset_ = 0;
    int rightOffset_ = 0;
};

}  // namespace quillery

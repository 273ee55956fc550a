/*
 * Draws a horizontal rule as one section of the document flow. The constructor reads the align,
 * width, size, color and noshade attributes, and later ones override earlier ones. UpdateMetrics
 * turns the rule height into the band height FlowHeight. Layout records how far the indents at the
 * rule's y reach in from the indent edges. Paint adds those offsets back to the edges it is given
 * and draws the rule centred in the band.
 */
#include "engine/htmlsbs1/horz_line.h"

#include <algorithm>
#include <string_view>

#include "engine/htmlsbs1/scaled.h"
#include "engine/htmlsubs/frame_colors.h"
#include "engine/latin1/case.h"
#include "engine/readhtml/colors.h"

namespace quillery {
namespace {

// The band height at the default rule height; UpdateMetrics adds RuleHeight - kDefaultHeight, so a
// rule 4 pixels thicker than the default gets a band of kBandHeight + 4 before font scaling.
constexpr int kBandHeight = 20;   // at the default rule height
constexpr int kSideGap = 10;      // a rule without width stays this far from each margin
constexpr platform::Color kBlack = 0x000000;

}  // namespace

THorzLine::THorzLine(const TAttributeList& attributes) {
    for (const auto& attribute : attributes) ReadAttribute(*attribute);
}

void THorzLine::ReadAttribute(const TAttribute& attribute) {
    if (attribute.Which == AlignSy) {
        if (IsWordIgnoringCase(attribute.Name, "LEFT")) RuleAlign = RuleAlignment::Left;
        else if (IsWordIgnoringCase(attribute.Name, "RIGHT")) RuleAlign = RuleAlignment::Right;
    } else if (attribute.Which == WidthSy) {
        // A value ending in % is a percentage. A width of 0 or less, or a percentage above 100,
        // leaves RuleWidth at kNoWidth, and pixel widths are capped at kMaxAttributePixels.
        PercentWidth = !attribute.Name.empty() && attribute.Name.back() == '%';
        RuleWidth = kNoWidth;
        if (attribute.Value > 0 && !(PercentWidth && attribute.Value > 100)) {
            RuleWidth = std::min(attribute.Value, kMaxAttributePixels);
        }
    } else if (attribute.Which == SizeSy) {
        // Sizes outside 1..kMaxHeight are ignored, keeping the height from an earlier attribute or
        // the default.
        if (attribute.Value >= 1 && attribute.Value <= kMaxHeight) RuleHeight = attribute.Value;
    } else if (attribute.Which == ColorSy) {
        // Once any colour has parsed, HasColor stays true even if a later colour attribute cannot
        // be read.
        HasColor = ColorFromText(attribute.Name, RuleColor) || HasColor;
    } else if (attribute.Which == NoShadeSy) {
        NoShade = true;
    }
}

// The copy starts from an empty attribute list and takes every field, including the layout
// offsets, so it paints where the original was last laid out.
std::unique_ptr<TSectionBase> THorzLine::Clone(TSectionList&) const {
    auto copy = std::make_unique<THorzLine>(TAttributeList{});
    copy->CopyBaseFrom(*this);
    copy->RuleHeight = RuleHeight;
    copy->RuleWidth = RuleWidth;
    copy->PercentWidth = PercentWidth;
    copy->RuleAlign = RuleAlign;
    copy->HasColor = HasColor;
    copy->RuleColor = RuleColor;
    copy->NoShade = NoShade;
    copy->leftOffset_ = leftOffset_;
    copy->rightOffset_ = rightOffset_;
    return copy;
}

void THorzLine::CopySelection(SelTextCount& buffer) { buffer.AddText("\r\n"); }

void THorzLine::UpdateMetrics() { FlowHeight = ScaledToFontSize(ParentList, kBandHeight + RuleHeight - kDefaultHeight); }

int THorzLine::Layout(platform::TextMeasurer& measurer, int y, IndentManager& indents, int& maxWidth, int& cursor) {
    TopY = y;
    // The offsets are relative to LeftEdge and RightEdge, because Paint rebuilds the margins from
    // the edges it receives.
    leftOffset_ = indents.LeftAt(y) - indents.LeftEdge;
    rightOffset_ = indents.RightAt(y) - indents.RightEdge;
    return TSectionBase::Layout(measurer, y, indents, maxWidth, cursor);
}

platform::Rect THorzLine::RuleRect(int left, int right, int top) const {
    platform::Rect rect;
    // The rule is never taller than its band and is centred vertically in it.
    rect.height = std::min(RuleHeight, FlowHeight);
    rect.y = top + (FlowHeight - rect.height) / 2;
    // Without a width, the rule spans the margins less kSideGap on each side: margins 0 and 600
    // give x 10 and width 580.
    if (RuleWidth < 0) {
        rect.x = left + kSideGap;
        rect.width = right - kSideGap - rect.x;
        return rect;
    }
    // A percentage width is computed in 64 bits: 50% of margins 0..600 gives width 300, and
    // centred alignment puts x at 150.
    rect.width = PercentWidth ? static_cast<int>(static_cast<long long>(right - left) * RuleWidth / 100) : RuleWidth;
    if (RuleAlign == RuleAlignment::Left) {
        rect.x = left;
    } else if (RuleAlign == RuleAlignment::Right) {
        rect.x = right - rect.width;
    } else {
        rect.x = left + (right - left - rect.width) / 2;
    }
    return rect;
}

int THorzLine::Paint(platform::Canvas& canvas, const platform::Rect& clip, IndentManager& indents, int, int y) {
    TopY = y;
    const TSectionList& root = *ParentList;
    const int top = y - root.YOffset;
    // A band wholly outside the clip is not drawn, but the returned y still advances by
    // FlowHeight, just as after drawing.
    if (top + FlowHeight <= clip.y || top >= clip.Bottom()) return y + FlowHeight;
    const platform::Rect rect = RuleRect(indents.LeftEdge + leftOffset_, indents.RightEdge + rightOffset_, top);
    if (rect.Empty()) return y + FlowHeight;
    // An explicit colour fills the rectangle. A noshade rule, or a canvas with a colour depth
    // below 2, gets a black outline. Otherwise the rule is a sunken 3D frame in the document's
    // frame colours.
    if (HasColor) {
        canvas.FillRect(rect, RuleColor);
    } else if (NoShade || canvas.ColorDepth() < 2) {
        canvas.FrameRect(rect, kBlack);
    } else {
        const FrameColors colors = FrameColorsFor(root, canvas);
        canvas.Frame3D(rect, platform::FrameStyle::Sunken, colors.light, colors.dark);
    }
    return y + FlowHeight;
}

}  // namespace quillery

#pragma once
// Point sizes of text: HTML sizes 1 to 7 for normal and pre-formatted text,
// and the sizes of headings.  The builder scales every size by the viewer's
// default font size when it sets it.
#include <array>

namespace quillery {

inline constexpr int kMinHtmlSize = 1;
inline constexpr int kMaxHtmlSize = 7;
inline constexpr int kDefaultBaseFontSize = 3;  // the HTML size of unmarked text

// Indexed by HTML size - 1.
inline constexpr std::array<int, 7> kNormalFontSizes = {8, 10, 12, 14, 18, 24, 36};
inline constexpr std::array<int, 7> kPreFontSizes = {7, 8, 10, 12, 15, 20, 30};

// Teletype text and PRE use the pre-formatted face at this normal size.
inline constexpr int kFixedFontSize = 10;
// The base font's size before any BASEFONT.
inline constexpr int kBaseFontPoints = 12;

// Point size of an HTML size (limited to 1..7) in normal or pre-formatted text.
constexpr int FontSizeForHtmlSize(int htmlSize, bool preformatted) {
    const int clamped = htmlSize < kMinHtmlSize ? kMinHtmlSize : htmlSize > kMaxHtmlSize ? kMaxHtmlSize : htmlSize;
    const auto& table = preformatted ? kPreFontSizes : kNormalFontSizes;
    return table[static_cast<std::size_t>(clamped - 1)];
}

// Point size of a heading: H1 24 down to H6 8; level 0 (H without a digit) 12.
constexpr int HeadingFontSize(int level) {
    constexpr std::array<int, 7> sizes = {12, 24, 18, 15, 12, 10, 8};
    return level >= 1 && level <= 6 ? sizes[static_cast<std::size_t>(level)] : sizes[0];
}

}  // namespace quillery

// List markers: the number of an ordered item or the bullet of a bulleted
// one, drawn left of the item's first line.
#include "engine/htmlsbs1/list_marker.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/htmlsbs1/list_items.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/latin1/case.h"

namespace quillery {
namespace {

constexpr int kLastLetter = 26;
constexpr int kLastNumeral = 20;
constexpr int kTextGap = 5;       // the number ends this far left of the text
constexpr int kBulletCentre = 8;  // the bullet's centre is this far left of the text

constexpr platform::Color kNavy = 0x000080;
constexpr platform::Color kMaroon = 0x800000;
constexpr platform::Color kRed = 0xFF0000;
constexpr platform::Color kButtonFace = 0xC0C0C0;  // also silver
constexpr platform::Color kWhite = 0xFFFFFF;

// The numeral is a tens part followed by a units part, so number must lie in 0..29; ListMarkerText
// clamps it to 1..20 first. For 14 this gives kTens[1] "X" plus kUnits[4] "IV", which is "XIV",
// lowered letter by letter when asked.
std::u32string RomanNumeral(int number, bool lower) {
    static constexpr std::array<std::u32string_view, 10> kUnits = {
        U"", U"I", U"II", U"III", U"IV", U"V", U"VI", U"VII", U"VIII", U"IX"};
    static constexpr std::array<std::u32string_view, 3> kTens = {U"", U"X", U"XX"};
    std::u32string text(kTens[static_cast<std::size_t>(number / 10)]);
    text += kUnits[static_cast<std::size_t>(number % 10)];
    if (lower) std::transform(text.begin(), text.end(), text.begin(), Latin1Lower);
    return text;
}

// std::to_string gives ASCII digits and a leading '-' for negatives, and each char is widened to
// char32_t.
std::u32string DecimalText(int number) {
    const std::string digits = std::to_string(number);
    return std::u32string(digits.begin(), digits.end());
}

// The rows of a 5-pixel circle: for each row from the top, how far it
// reaches left and right of the centre column.
constexpr std::array<int, 5> kDiscReach = {1, 2, 2, 2, 1};

// Each of the five rows is a one-pixel-high run centred on cx, running from cy-2 down to cy+2; row
// 0 with reach 1 covers cx-1 to cx+1.
void FillDisc(platform::Canvas& canvas, int cx, int cy, platform::Color color) {
    for (int row = 0; row < 5; ++row) {
        const int reach = kDiscReach[static_cast<std::size_t>(row)];
        canvas.FillRect(platform::Rect{cx - reach, cy - 2 + row, 2 * reach + 1, 1}, color);
    }
}

// A 5 by 5 ring without its corners: a three-pixel run on each side, leaving the inside unpainted.
void OutlineCircle(platform::Canvas& canvas, int cx, int cy, platform::Color color) {
    canvas.FillRect(platform::Rect{cx - 1, cy - 2, 3, 1}, color);  // top
    canvas.FillRect(platform::Rect{cx - 1, cy + 2, 3, 1}, color);  // bottom
    canvas.FillRect(platform::Rect{cx - 2, cy - 1, 1, 3}, color);  // left
    canvas.FillRect(platform::Rect{cx + 2, cy - 1, 1, 3}, color);  // right
}

// Levels 1 and 4 are navy, 2 and 5 maroon, and every other level, including 0 and those above 6,
// red.
platform::Color BulletColor(int level) {
    switch (level) {
        case 1:
        case 4: return kNavy;
        case 2:
        case 5: return kMaroon;
        default: return kRed;
    }
}

}  // namespace

std::u32string ListMarkerText(char32_t type, int number) {
    std::u32string text;
    if (type == U'A' || type == U'a') {
        // After the clamp and the -1, the offset runs 0..25 from the type letter: type 'a' with
        // number 3 gives 'c', and number 40 gives 'z'.
        const int c = std::clamp(number, 1, kLastLetter) - 1;
        text.push_back(type + static_cast<char32_t>(c));
    } else if (type == U'I' || type == U'i') {
        text = RomanNumeral(std::clamp(number, 1, kLastNumeral), type == U'i');
    } else {
        text = DecimalText(number);
    }
    text.push_back(U'.');
    return text;
}

// x is the left edge of the item's text. An ordered item's number ends kTextGap left of x on the
// baseline. A bullet is centred kBulletCentre left of x, halfway down the line. Definition items
// and any other kind draw nothing.
void TSection::PaintListMarker(platform::Canvas& canvas, int x, int baseline, int lineTop, const LineRec& line) {
    const TSectionList& root = *ParentList;
    if (ListKind == kListKindOrdered) {
        const auto* item = dynamic_cast<const TOListItem*>(this);
        // ListType and SectionFont exist only on TOListItem, so an ordered kind without one draws
        // nothing.
        if (item == nullptr) return;
        const std::u32string text = ListMarkerText(item->ListType, ListNumber);
        const TMyFont& numberFont = *item->SectionFont;
        const platform::Font& font = canvas.Measurer().GetFont(numberFont.Description());
        canvas.SetFont(font);
        canvas.SetTextColor(numberFont.Color);
        canvas.SetTextBackground(false, numberFont.Color);
        // The number is right-aligned, measured in the same font just set on the canvas: with x
        // 100 and a width of 12 it starts at 83.
        canvas.TextOut(x - kTextGap - font.TextWidth(text), baseline, text);
        return;
    }
    if (ListKind != kListKindBulleted) return;
    // Only a TUListItem marked Plain skips its bullet; a bulleted section of another class still
    // gets one.
    if (const auto* item = dynamic_cast<const TUListItem*>(this); item != nullptr && item->Plain) return;
    const int cx = x - kBulletCentre;
    const int cy = lineTop + line.Height() / 2;
    // Filled coloured discs are drawn only on a button-face or white background. On any other
    // background the bullet is an outline in the document's font colour.
    if (root.Background == kButtonFace || root.Background == kWhite) {
        FillDisc(canvas, cx, cy, BulletColor(Level));
    } else {
        OutlineCircle(canvas, cx, cy, root.FontColor);
    }
}

}  // namespace quillery

// Builds a document of rules, spacers, page breaks, pre-formatted lines and
// list items from arbitrary lines, lays it out, measures it, copies it,
// paints it on screen and page by page as a printed copy.  Each line's
// first byte picks the section:
//   # FONTSIZE WIDTH YOFFSET   document settings (numbers, kept in range)
//   h NAME=VALUE ...           a rule (ALIGN, WIDTH, SIZE, COLOR, NOSHADE)
//   p TEXT                     a pre-formatted line
//   o T N TEXT                 an ordered item of type T numbered N
//   u L TEXT / d L TEXT        a bulleted / definition item at level digit L
//   H L / s / P                a heading space / paragraph space / page break
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/htmlsbs1/horz_line.h"
#include "engine/htmlsbs1/list_items.h"
#include "engine/htmlsbs1/list_marker.h"
#include "engine/htmlsbs1/page.h"
#include "engine/htmlsbs1/pre_formated.h"
#include "engine/htmlsbs1/spacers.h"
#include "engine/htmlsubs/section_list.h"
#include "platform/core/canvas_test_canvas.h"

namespace {

using namespace quillery;

// The settings '#' lines change; each section is added with the settings current at its line, and
// the defaults stand when no '#' line comes first.
struct Settings {
    int fontSize = 12;
    int width = 400;
    int yOffset = 0;
};

// Reads a leading decimal number, with an optional '-', and ignores what follows: "12abc" gives
// 12. Empty text, a leading '+' or space, or an out-of-range number leave the value at 0.
int Number(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Each byte becomes the code point of the same value; the unsigned char cast makes byte 0xE9
// U+00E9 rather than a negative number.
std::u32string Latin1(std::string_view text) {
    std::u32string out;
    for (const char c : text) out.push_back(static_cast<unsigned char>(c));
    return out;
}

// Only ' ' separates words, so a tab stays inside one. The rest is left starting at the space
// after the word: " 12 40" gives "12" and leaves " 40". An empty word means the rest held nothing
// but spaces.
std::string_view NextWord(std::string_view& rest) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    const std::size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

// A word without '=' gets an empty value, and an unknown name gets Symbol{0}. A trailing '%' is
// dropped only for the number: "WIDTH=50%" gives WidthSy, 50, "50%".
std::unique_ptr<TSectionBase> Rule(std::string_view rest) {
    TAttributeList attributes;
    for (std::string_view word = NextWord(rest); !word.empty(); word = NextWord(rest)) {
        const std::size_t equals = word.find('=');
        const std::string_view name = word.substr(0, equals);
        const std::string value(equals == std::string_view::npos ? std::string_view() : word.substr(equals + 1));
        const Symbol which = name == "ALIGN" ? AlignSy : name == "WIDTH" ? WidthSy : name == "SIZE" ? SizeSy
                           : name == "COLOR" ? ColorSy : name == "NOSHADE" ? NoShadeSy : Symbol{0};
        std::string_view digits = value;
        if (!digits.empty() && digits.back() == '%') digits.remove_suffix(1);
        attributes.Emplace(which, Number(digits), value);
    }
    return std::make_unique<THorzLine>(attributes);
}

// The level is the low three bits of the byte right after the kind letter, so it lies in 0..7:
// "u3abc" gives level 3 and text "abc", and a space there gives level 0.
template <typename ItemKind>
std::unique_ptr<TSection> MakeItem(std::string_view rest, const TMyFont& font) {
    const int level = rest.empty() ? 0 : (rest.front() & 7);
    auto item = std::make_unique<ItemKind>(level, TUrlTarget{}, font, StyleFlags{});
    if (!rest.empty()) rest.remove_prefix(1);
    item->AddText(Latin1(rest));
    return item;
}

// The '#' case and unknown kinds return nullptr rather than a section.
std::unique_ptr<TSectionBase> Section(char kind, std::string_view rest, const TMyFont& font, Settings& settings) {
    switch (kind) {
        case '#':
            // Missing numbers read as 0: "#20" sets the font size to 20, the width to 0 and the
            // offset to 0.
            settings.fontSize = std::clamp(Number(NextWord(rest)), -50, 500);
            settings.width = std::clamp(Number(NextWord(rest)), 0, 20000);
            settings.yOffset = std::clamp(Number(NextWord(rest)), -100000, 100000);
            return nullptr;
        case 'h': return Rule(rest);
        case 'p': {
            auto pre = std::make_unique<TPreFormated>(0, Justification::Left, TUrlTarget{}, font, StyleFlags{});
            pre->AddText(Latin1(rest));
            return pre;
        }
        case 'o': {
            // Type defaults to '1' when the line stops after 'o'. "oa 5 hi" gives type 'a', number
            // 5 and text " hi", the space kept because NextWord leaves it.
            const char32_t type = rest.empty() ? U'1' : static_cast<unsigned char>(rest.front());
            if (!rest.empty()) rest.remove_prefix(1);
            const int number = Number(NextWord(rest));
            auto item = std::make_unique<TOListItem>(1, TUrlTarget{}, font, StyleFlags{}, type, number);
            item->AddText(Latin1(rest));
            (void)ListMarkerText(type, number);
            return item;
        }
        case 'u': return MakeItem<TUListItem>(rest, font);
        case 'd': return MakeItem<TDListItem>(rest, font);
        // A non-digit byte gives a level outside 0..9, even a negative one.
        case 'H': return std::make_unique<THeadingSpace>(rest.empty() ? 0 : rest.front() - '0');
        case 's': return std::make_unique<TParagraphSpace>();
        case 'P': return std::make_unique<TPage>();
        default: return nullptr;
    }
}

// Works on a copy so the printing flags and offsets never touch the screen document. Each page is
// painted from the current top, and the next top comes from PageBottom after painting.
void PrintPages(const TSectionList& source, platform::TestCanvas& canvas, int width, int pageHeight) {
    TSectionList copy(source);
    copy.Printing = true;
    copy.PageHeight = pageHeight;
    copy.SetYOffset(0);
    int maxWidth = 0;
    int cursor = 0;
    const int documentHeight = copy.LayoutDocument(canvas.Measurer(), 0, width, maxWidth, cursor);
    int top = 0;
    // At most 50 pages are painted, so a page bottom that barely advances cannot loop long.
    for (int page = 0; page < 50 && top <= documentHeight; ++page) {
        copy.PaintDocument(canvas, platform::Rect{0, top, width, pageHeight}, width, 0, 0);
        // A page always moves the print on, as the printer does.
        top = std::max(copy.PageBottom, top + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    DocumentHost host;
    TSectionList root(host);
    TMyFont font;
    Settings settings;
    std::size_t start = 0;
    // At most 300 lines are read, empty ones included. A last line without '\n' is still used, and
    // start then passes the end, which ends the loop.
    for (int count = 0; start < input.size() && count < 300; ++count) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        // Set before each section is added, so each section sees the font size from the latest '#'
        // line.
        root.FontSize = settings.fontSize;
        root.AddSection(Section(line.front(), line.substr(1), font, settings));
    }
    root.FontSize = settings.fontSize;
    root.RefreshFonts();
    platform::TestCanvas canvas(false, 24);
    int maxWidth = 0;
    int cursor = 0;
    // The cursor value returned here becomes the end of the select-all range below.
    const int height = root.LayoutDocument(canvas.Measurer(), 0, settings.width, maxWidth, cursor);
    int minWidth = 0;
    root.MeasureWidths(canvas.Measurer(), minWidth, maxWidth);
    root.SelStart = 0;
    root.SelEnd = cursor;
    (void)root.SelectionLength();
    root.SetYOffset(settings.yOffset);
    // The height is kept at least 1, so an empty document still gets a non-empty paint area.
    root.PaintDocument(canvas, platform::Rect{0, 0, settings.width, std::max(1, height)}, settings.width, 3, 0);
    canvas.Clear();
    platform::TestCanvas printer(true, 1);
    // Page height is 50..177: the font size 12 gives 62, and -1 gives 177 because only the low
    // seven bits count.
    PrintPages(root, printer, settings.width, 50 + (settings.fontSize & 127));
    return 0;
}

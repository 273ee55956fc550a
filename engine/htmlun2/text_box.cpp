// Breaking ALT text into the lines that fit a placeholder's box.
#include "engine/htmlun2/text_box.h"

namespace quillery {
namespace {

// Splits on spaces only; each view points into `text`, so the caller's string must outlive the
// words. Empty or all-space text gives no words.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        const std::size_t end = text.find(' ');
        words.push_back(text.substr(0, end));
        // With no space after the word, the rest of the text is consumed and the loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    }
    return words;
}

}  // namespace

std::vector<std::string> WrapTextInBox(std::string_view text, const TextBox& box, const MeasureText& measure) {
    std::vector<std::string> lines;
    // A zero or negative line height would divide by zero below.
    if (box.lineHeight <= 0 || box.lineHeight > box.height) return lines;
    // Integer division, e.g. height 50 and lineHeight 16 allow 3 lines.
    const int maxLines = box.height / box.lineHeight;
    const int spaceWidth = measure(" ");
    int x = 0;
    for (const std::string_view word : SplitWords(text)) {
        const int wordWidth = measure(word);
        // The first word always opens a line. E.g. width 100, space 4, x 60: a 40-pixel word needs
        // 104 and wraps.
        const bool wraps = !lines.empty() && x + spaceWidth + wordWidth > box.width;
        if (lines.empty() || wraps) {
            // The first word that needs a line past maxLines ends the layout; it and every later
            // word are dropped.
            if (static_cast<int>(lines.size()) == maxLines) break;
            lines.emplace_back(word);
            x = wordWidth;
            continue;
        }
        lines.back().append(" ").append(word);
        x += spaceWidth + wordWidth;
    }
    return lines;
}

}  // namespace quillery

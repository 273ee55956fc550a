#pragma once
// Text in a box: how an image placeholder's ALT text is broken into lines.
// Words are laid out left to right; a word that would run past the box's
// width starts a new line; lines stop when the next one would not fit the
// box's height.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// The width in pixels that a piece of text takes in the box's font.
using MeasureText = std::function<int(std::string_view)>;

struct TextBox {
    int width = 0;
    int height = 0;
    int lineHeight = 0;  // the font's line height; lines stack without gaps
};

// The lines, top to bottom; the caller draws line i at top + i * lineHeight.
// Words are what the spaces separate (runs of spaces count as one); on a
// line they stand one space apart.  A word wider than the box is not broken:
// it stands alone on its line and the box clips it.  A line is kept only
// when it fits the height whole, so a box lower than one line shows none.
std::vector<std::string> WrapTextInBox(std::string_view text, const TextBox& box, const MeasureText& measure);

}  // namespace quillery

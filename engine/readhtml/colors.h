#pragma once
// Colour values in attributes: one of 16 names, or hexadecimal as in
// "#RRGGBB".
#include <span>
#include <string_view>

#include "platform/core/canvas_font.h"

namespace quillery {

struct ColorName {
    std::string_view name;  // upper case, as matched
    platform::Color color;  // 0xRRGGBB
};

// The 16 names in table order.
std::span<const ColorName> ColorNames();

// Sets `color` and returns true when the text is a colour: its first 10
// characters, in upper case, are one of the names; or, with its first '#'
// removed, it is 1 to 8 hexadecimal digits (red, green, blue as written; the
// bits above blue, green and red are dropped).  Any other text is no colour
// and leaves `color` as it was.
bool ColorFromText(std::string_view text, platform::Color& color);

}  // namespace quillery

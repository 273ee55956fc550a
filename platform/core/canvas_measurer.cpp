#include "platform/core/canvas_measurer.h"

namespace quillery::platform {

const Font& TextMeasurer::GetFont(const FontDescription& description) {
    auto found = fonts_.find(description);
    if (found == fonts_.end()) {
        found = fonts_.emplace(description, std::make_unique<const Font>(MakeFont(description))).first;
    }
    return *found->second;
}

std::size_t TextMeasurer::CharactersThatFit(const Font& font, std::u32string_view text, int width) {
    std::size_t count = 0;
    int used = 0;
    for (const char32_t c : text) {
        used += font.Advance(c);
        if (used > width) break;
        ++count;
    }
    return count;
}

}  // namespace quillery::platform

#include "platform/core/canvas_measurer.h"

namespace quillery::platform {

const Font& TextMeasurer::GetFont(const FontDescription& description) {
    auto found = fonts_.find(description);
    if (found == fonts_.end()) {
        found = fonts_.emplace(description, std::make_unique<const Font>(MakeFont(description))).first;
    }
    return *found->second;
}

namespace {

// The longest prefix of the text whose advances add up to at most `width`.
TextMeasurer::Fit FitPrefix(const Font& font, std::u32string_view text, int width) {
    TextMeasurer::Fit fit;
    for (const char32_t c : text) {
        const int advance = font.Advance(c);
        if (fit.width + advance > width) break;
        fit.width += advance;
        ++fit.count;
    }
    return fit;
}

}  // namespace

std::size_t TextMeasurer::CharactersThatFit(const Font& font, std::u32string_view text, int width) {
    return FitPrefix(font, text, width).count;
}

TextMeasurer::Fit TextMeasurer::FitText(const Font& font, std::u32string_view text, int width) {
    return FitPrefix(font, text, width);
}

}  // namespace quillery::platform

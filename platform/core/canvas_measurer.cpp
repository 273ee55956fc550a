#include "platform/core/canvas_measurer.h"

#include <atomic>
#include <type_traits>

namespace quillery::platform {

namespace {
std::atomic<std::uint64_t> lastMeasurerSerial{0};
}  // namespace

TextMeasurer::TextMeasurer() : serial_(++lastMeasurerSerial) {}

const Font& TextMeasurer::GetFont(const FontDescription& description) {
    auto found = fonts_.find(description);
    if (found == fonts_.end()) {
        found = fonts_.emplace(description, std::make_unique<const Font>(MakeFont(description))).first;
    }
    return *found->second;
}

namespace {

// The longest prefix of the text whose advances add up to at most `width`.
template <typename Character>
TextMeasurer::Fit FitPrefix(const Font& font, std::basic_string_view<Character> text, int width) {
    TextMeasurer::Fit fit;
    for (const Character c : text) {
        const int advance = font.Advance(static_cast<char32_t>(static_cast<std::make_unsigned_t<Character>>(c)));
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

TextMeasurer::Fit TextMeasurer::FitText(const Font& font, std::string_view latin1, int width) {
    return FitPrefix(font, latin1, width);
}

TextMeasurer::Fit TextMeasurer::FitText(const Font& font, std::u32string_view text, int width) {
    return FitPrefix(font, text, width);
}

// Most stretches fit whole, and the width of one is two sums with no
// branch between its characters: the bytes as Latin-1, then each listed
// character in place of its marker (advances are never negative, so the
// whole fitting means every start of it fits).  Only a stretch that does not
// fit is walked a character at a time.
TextMeasurer::Fit TextMeasurer::FitText(const Font& font, const SparseText& text, int width) {
    const int whole = font.TextWidth(text);
    if (whole <= width) return {text.size(), whole};
    Fit fit;
    std::size_t next = 0;  // the next listed character
    for (const char byte : text.bytes) {
        const auto stored = static_cast<unsigned char>(byte);
        const char32_t c = stored == kWideMarker && next < text.wide.size() ? text.wide[next++] : stored;
        const int advance = font.Advance(c);
        if (fit.width + advance > width) break;
        fit.width += advance;
        ++fit.count;
    }
    return fit;
}

}  // namespace quillery::platform

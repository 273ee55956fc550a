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

// The bytes between the listed characters are fitted as Latin-1, a stretch
// at a time; each listed character then on its own.
TextMeasurer::Fit TextMeasurer::FitText(const Font& font, const SparseText& text, int width) {
    Fit fit;
    std::size_t next = 0;  // the first byte not fitted yet
    const auto fitBytes = [&](std::size_t end) {
        const Fit bytes = FitPrefix(font, text.bytes.substr(next, end - next), width - fit.width);
        fit.count += bytes.count;
        fit.width += bytes.width;
        next += bytes.count;
        return next == end;
    };
    for (const SparseText::Wide& wide : text.wide) {
        const std::size_t marker = wide.first - text.base;
        if (marker >= text.bytes.size()) break;
        if (!fitBytes(marker)) return fit;
        const int advance = font.Advance(wide.second);
        if (fit.width + advance > width) return fit;
        fit.width += advance;
        ++fit.count;
        next = marker + 1;
    }
    fitBytes(text.bytes.size());
    return fit;
}

}  // namespace quillery::platform

#pragma once
// The measuring half of the canvas: what layout needs, with no drawing
// surface.  Fonts are made once per description and kept for the
// measurer's lifetime, so a `const Font&` it hands out stays valid as long
// as the measurer does.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "platform/core/canvas_font.h"

namespace quillery::platform {

class TextMeasurer {
public:
    TextMeasurer();
    TextMeasurer(const TextMeasurer&) = delete;
    TextMeasurer& operator=(const TextMeasurer&) = delete;
    virtual ~TextMeasurer() = default;

    // The font for the description, made on first use.
    const Font& GetFont(const FontDescription& description);

    static const FontMetrics& Metrics(const Font& font) { return font.Metrics(); }
    static int TextWidth(const Font& font, std::u32string_view text) { return font.TextWidth(text); }

    // How many characters from the start of the text fit in `width` pixels
    // (whole glyphs only; 0 when even the first does not).
    static std::size_t CharactersThatFit(const Font& font, std::u32string_view text, int width);

    // What fitting a stretch of text into a width gives: the characters
    // that fit and the width they take.
    struct Fit {
        std::size_t count = 0;
        int width = 0;
    };
    // Line layout fits its text (Latin-1 bytes) through here, a stretch at a
    // time, so that a measurer can see how much text a layout hands it.
    virtual Fit FitText(const Font& font, std::string_view latin1, int width);
    // The same for text beyond Latin-1.
    Fit FitText(const Font& font, std::u32string_view text, int width);
    // The same for bytes with their wide characters listed aside.
    Fit FitText(const Font& font, const SparseText& text, int width);

    std::size_t FontCount() const { return fonts_.size(); }

    // A number no other measurer of this process has, not even one made
    // later at the same address: what holds on to this measurer's fonts
    // tells by it whether they are still this measurer's.
    std::uint64_t Serial() const { return serial_; }

protected:
    // Asks the font system once for the font's metrics and advances.
    virtual Font MakeFont(const FontDescription& description) = 0;

private:
    std::uint64_t serial_;
    std::map<FontDescription, std::unique_ptr<const Font>> fonts_;
};

}  // namespace quillery::platform

#pragma once
// A font as the canvas measures and draws with it: what was asked for (the
// description), the metrics the font system answered, and the advance of
// every Latin-1 glyph in an array, so that measuring a string is an array
// sum; a screen font measures each Latin-1 character the first time it is
// met.  Characters beyond Latin-1 are looked up a page of 256 code points at
// a time, the first time a character of the page is met, from the font's
// advance source (the measurer that made it, which falls back to another
// face for characters the font lacks); after that they cost an array
// look-up too.  A font without a source measures them as '?'.
//
// Units: a description's size is in POINTS (what pages and settings give);
// every metric and advance is in PIXELS of the surface, at 96 pixels per
// inch (PointsToPixels).
#include <array>
#include <compare>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/sparse_text.h"

namespace quillery::platform {

// 0xRRGGBB.
using Color = unsigned int;

inline constexpr int kPixelsPerInch = 96;

// Points to pixels at kPixelsPerInch, rounded to nearest (12 pt = 16 px).
constexpr int PointsToPixels(int points) { return (points * kPixelsPerInch + 36) / 72; }

struct FontDescription {
    std::string face = "Times New Roman";  // a face name, looked up through fontconfig
    int points = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    auto operator<=>(const FontDescription&) const = default;
};

// All in pixels.  Height = ascent + descent; a line of text takes height +
// external leading.  Overhang is the extra width slanted (italic) glyphs
// reach past their advance.  The underline is drawn underlineOffset rows
// below the baseline, the strike-out line strikeoutOffset rows above it,
// both lineThickness rows thick.
struct FontMetrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int externalLeading = 0;
    int overhang = 0;
    int averageCharWidth = 0;
    int underlineOffset = 1;
    int strikeoutOffset = 0;
    int lineThickness = 1;

    bool operator==(const FontMetrics&) const = default;
};

using GlyphAdvances = std::array<int, 256>;

inline constexpr char32_t kAdvancePageSize = 256;
// An advance measured only when a text first has its character.  A screen
// font leaves its Latin-1 advances so, and a font's pages beyond Latin-1 may
// leave entries so: measuring a character loads its glyph, and a page uses
// a few dozen of each 256.
inline constexpr int kAdvanceNotMeasured = std::numeric_limits<int>::min();

inline GlyphAdvances UnmeasuredAdvances() {
    GlyphAdvances advances;
    advances.fill(kAdvanceNotMeasured);
    return advances;
}

class Font;

// Where a font's advances come from when it does not hold them all from the
// start: characters beyond Latin-1 a page of 256 at a time, and any entry
// left kAdvanceNotMeasured one character at a time.
class AdvanceSource {
public:
    virtual ~AdvanceSource() = default;
    // The advances of the 256 code points from `pageStart` (a multiple of
    // kAdvancePageSize, at least 256) in `font`; an entry may be left
    // kAdvanceNotMeasured, for MeasureAdvance to give when it is needed.
    virtual void FillAdvances(const Font& font, char32_t pageStart, GlyphAdvances& advances) = 0;
    // The advance of `c` in `font`, for an entry left unmeasured.
    virtual int MeasureAdvance(const Font& font, char32_t c) = 0;
};

class Font {
public:
    // `nativeId` is whatever the canvas that made the font needs to select
    // it again (a toolkit font number); 0 when it needs nothing.  `source`
    // (none: wide characters measure as '?', and no Latin-1 advance may be
    // left kAdvanceNotMeasured) outlives the font.  No advance is negative:
    // one given so, here or by the source, is taken as 0, so that text
    // whose whole width fits has every start of it fit too.
    Font(FontDescription description, FontMetrics metrics, const GlyphAdvances& advances, int nativeId = 0,
         AdvanceSource* source = nullptr)
        : description_(std::move(description)), metrics_(metrics), advances_(advances), nativeId_(nativeId),
          source_(source) {
        NoNegativeAdvances(advances_);
    }

    const FontDescription& Description() const { return description_; }
    const FontMetrics& Metrics() const { return metrics_; }
    int NativeId() const { return nativeId_; }

    int Advance(char32_t c) const {
        if (c < 256) return NarrowAdvance(static_cast<unsigned char>(c));
        const std::size_t page = c / kAdvancePageSize;
        if (page < widePages_.size() && widePages_[page] != nullptr) {
            const int advance = (*widePages_[page])[c % kAdvancePageSize];
            if (advance != kAdvanceNotMeasured) return advance;
        }
        return WideAdvance(c);
    }

    // The width of the text: the sum of its advances (overhang not added).
    int TextWidth(std::u32string_view text) const {
        int width = 0;
        for (const char32_t c : text) width += Advance(c);
        return width;
    }
    // The same for text given as Latin-1 bytes.
    int TextWidth(std::string_view latin1) const {
        int width = 0;
        for (const char c : latin1) width += NarrowAdvance(static_cast<unsigned char>(c));
        return width;
    }
    // The same for bytes with their wide characters listed aside: the bytes
    // as Latin-1, each listed character then put in place of its marker.
    int TextWidth(const SparseText& text) const {
        int width = TextWidth(text.bytes);
        if (text.wide.empty()) return width;
        const int marker = NarrowAdvance(kWideMarker);
        for (const char32_t c : text.wide) width += Advance(c) - marker;
        return width;
    }

private:
    int NarrowAdvance(unsigned char c) const {
        const int advance = advances_[c];
        return advance != kAdvanceNotMeasured ? advance : MeasureNarrow(c);
    }
    static void NoNegativeAdvances(GlyphAdvances& advances) {
        for (int& advance : advances) {
            if (advance < 0 && advance != kAdvanceNotMeasured) advance = 0;
        }
    }
    // The advance of a Latin-1 character not measured yet.
    int MeasureNarrow(unsigned char c) const;
    // The advance of a character beyond Latin-1 whose page is not filled
    // yet, or whose entry is not measured yet.
    int WideAdvance(char32_t c) const;

    FontDescription description_;
    FontMetrics metrics_;
    mutable GlyphAdvances advances_;
    int nativeId_;
    AdvanceSource* source_;
    // Pages met so far, indexed by page number (code point / 256) up to the
    // highest page met: a look-up is two array reads whichever scripts a
    // text mixes.
    mutable std::vector<std::unique_ptr<GlyphAdvances>> widePages_;
};

}  // namespace quillery::platform

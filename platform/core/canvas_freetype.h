#pragma once
// A measurer with real fonts and no display: fontconfig finds the face
// file (the common page faces mapped by InstalledFaceFor), FreeType loads
// it at PointsToPixels(points) pixels, and the off-screen canvas draws its
// glyphs, anti-aliased, from images this measurer renders and keeps.
//
// Measuring and drawing agree exactly: every advance is FreeType's hinted
// advance rounded to whole pixels, loaded with the same flags the glyphs
// are rendered with, and the canvas moves its pen by these advances.
// A character beyond Latin-1 that the face lacks is measured and drawn with
// the glyph of another installed face in the same style that has it
// (FontFallback); a character no face has, and a Latin-1 one the face
// lacks, measure and draw as the face's '?'.  For the Liberation faces the advances, ascent and descent
// are the ones the screen canvas gets from Xft; the screen measures the
// control characters (0-31, 127-159) otherwise.
//
// Metrics, in whole pixels:
//   ascent, descent      the size's ascender and descender, rounded up
//   height               ascent + descent
//   externalLeading      the face's line height less `height`, at least 0
//   overhang             0 (an italic asked of a face without one comes out
//                        upright: nothing is slanted by hand)
//   averageCharWidth     the advance of 'x'
//   underline            the face's underline position and thickness, kept
//                        inside the descent
//   strikeoutOffset      ascent * 0.3, rounded
// Sizes are kept to 1 .. kMaxPixelSize pixels.
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "platform/core/canvas_font_fallback.h"
#include "platform/core/canvas_measurer.h"
#include "platform/core/canvas_raster_glyph.h"

namespace quillery::platform {

class FreeTypeFaces;

class FreeTypeMeasurer : public TextMeasurer, public AdvanceSource {
public:
    static constexpr int kMaxPixelSize = 1000;

    // Throws std::runtime_error when FreeType or fontconfig cannot start.
    FreeTypeMeasurer();
    ~FreeTypeMeasurer() override;

    // The image the canvas draws for `c` in `font`, which must come from
    // this measurer (any other font gets an empty image).  Rendered on first
    // use and kept as long as the measurer.
    const GlyphImage& Glyph(const Font& font, char32_t c);

    // Glyph images rendered so far: each character of each face once.
    std::size_t RenderedGlyphCount() const { return rendered_; }

    // Finds where each character of the page comes from (the fallback faces
    // are searched in page order) but loads a glyph only for MeasureAdvance:
    // a page of text uses a few of its 256 characters.
    void FillAdvances(const Font& font, char32_t pageStart, GlyphAdvances& advances) override;
    int MeasureAdvance(const Font& font, char32_t c) override;

protected:
    // Throws std::runtime_error when no font file at all can be loaded.
    Font MakeFont(const FontDescription& description) override;

private:
    using GlyphCache = std::array<std::unique_ptr<const GlyphImage>, 256>;
    // A face number and a glyph index in it.
    using GlyphSlot = std::pair<int, unsigned>;

    // Where the glyph of a character beyond Latin-1 comes from in `font`.
    GlyphSlot WideSlot(const Font& font, char32_t c);
    static std::uint64_t WideKey(int faceNumber, char32_t c) {
        return (static_cast<std::uint64_t>(static_cast<unsigned>(faceNumber)) << 21) | c;
    }

    std::unique_ptr<FreeTypeFaces> faces_;
    FontFallback fallback_;
    std::vector<std::unique_ptr<GlyphCache>> glyphs_;  // by face number (the font's NativeId)
    std::unordered_map<std::uint64_t, GlyphSlot> wideSlots_;  // by WideKey of the font's face
    std::unordered_map<std::uint64_t, std::unique_ptr<const GlyphImage>> wideGlyphs_;
    std::size_t rendered_ = 0;
};

}  // namespace quillery::platform

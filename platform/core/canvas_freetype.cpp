/*
 * Measures and renders text with FreeType for the canvas. MakeFont loads a face at the font's
 * pixel size, fills all 256 Latin-1 advances and the metrics up front, and makes itself the font's
 * advance source. A character beyond Latin-1 goes through WideSlot, which picks and caches a face
 * number and glyph index, falling back through fontconfig to another installed face when the
 * font's own face lacks the glyph. Glyph renders coverage bitmaps and caches them, per face number
 * for Latin-1 and in a map for the other characters.
 */
#include "platform/core/canvas_freetype.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/canvas_freetype_faces.h"

namespace quillery::platform {
namespace {

// Hinted outlines, anti-aliased: one set of flags for advances and images.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

// 26.6 fixed point to whole pixels.
int RoundPixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }
// Rounds up, so that ascent and descent do not cut glyphs: 65 (one pixel and 1/64) gives 2, and 64
// gives 1.
int CeilPixels(FT_Pos value) { return static_cast<int>((value + 63) >> 6); }

// The glyph drawn for `c` from this face alone: its own, else its '?'
// (which may be the face's "missing" glyph, index 0, when it has no '?'
// either).
FT_UInt GlyphIndexFor(FT_Face face, char32_t c) {
    const FT_UInt index = FT_Get_Char_Index(face, c);
    return index != 0 ? index : FT_Get_Char_Index(face, U'?');
}

int AdvanceOf(FT_Face face, FT_UInt index) {
    // A glyph that fails to load measures 0.
    if (FT_Load_Glyph(face, index, kLoadFlags) != 0) return 0;
    return RoundPixels(face->glyph->advance.x);
}

GlyphAdvances AdvancesOf(FT_Face face) {
    GlyphAdvances advances;
    for (char32_t c = 0; c < 256; ++c) advances[c] = AdvanceOf(face, GlyphIndexFor(face, c));
    return advances;
}

void SetLines(FT_Face face, FontMetrics& m) {
    const FT_Fixed scale = face->size->metrics.y_scale;
    const bool outlined = FT_IS_SCALABLE(face) && face->underline_thickness > 0;
    // FreeType gives the middle of the underline; the canvas wants its top row.
    const FT_Pos middle = outlined ? -FT_MulFix(face->underline_position, scale) : 64 * (m.descent / 2);
    // Bitmap-only faces, and faces without an underline thickness, get a one-row line whose middle
    // is at half the descent.
    m.lineThickness = outlined ? std::max(1, RoundPixels(FT_MulFix(face->underline_thickness, scale))) : 1;
    // The top row is the middle less half the thickness, in 26.6 units: a middle of 128 (2 px)
    // with thickness 2 gives 128 - 64 = 64, one row below the baseline.
    const int top = RoundPixels(middle - 32 * m.lineThickness);
    // Kept at least one row below the baseline and, where the descent allows it, with the whole
    // line inside the descent.
    m.underlineOffset = std::clamp(top, 1, std::max(1, m.descent - m.lineThickness));
    // The strike-out sits at 30% of the ascent, rounded: an ascent of 13 gives (39 + 5) / 10 = 4.
    m.strikeoutOffset = (m.ascent * 3 + 5) / 10;
}

FontMetrics MetricsOf(FT_Face face, const GlyphAdvances& advances) {
    const FT_Size_Metrics& size = face->size->metrics;
    FontMetrics m;
    m.ascent = CeilPixels(size.ascender);
    m.descent = CeilPixels(-size.descender);
    m.height = m.ascent + m.descent;
    // Line spacing beyond ascent plus descent becomes external leading, never negative.
    m.externalLeading = std::max(0, RoundPixels(size.height) - m.height);
    m.overhang = 0;
    m.averageCharWidth = advances[U'x'];  // as the screen canvas has it
    SetLines(face, m);
    return m;
}

// Coverage of pixel x of a row: 8-bit grey scaled to 0..255, or 1 bit.
std::uint8_t CoverageAt(const FT_Bitmap& bitmap, const unsigned char* row, unsigned x) {
    // A mono bitmap packs 8 pixels per byte, high bit first.
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (row[x / 8] & (0x80 >> (x % 8))) != 0 ? 255 : 0;
    const unsigned levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1u : 255u;
    // Grey levels are stretched to 0..255; with num_grays 256, level 255 stays 255.
    return static_cast<std::uint8_t>(std::min(255u, row[x] * 255u / levels));
}

GlyphImage ImageOf(const FT_GlyphSlot slot) {
    const FT_Bitmap& bitmap = slot->bitmap;
    GlyphImage image;
    // Any other pixel mode yields an empty image.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return image;
    image.left = slot->bitmap_left;
    image.top = slot->bitmap_top;
    image.width = static_cast<int>(bitmap.width);
    image.height = static_cast<int>(bitmap.rows);
    image.coverage.resize(static_cast<std::size_t>(bitmap.width) * bitmap.rows);
    // A negative pitch stores the rows bottom up; the pitch still steps down one row.
    const unsigned char* top = bitmap.buffer;
    // Moves to the first byte of the top row: with pitch -4 and 3 rows, that is buffer + 8.
    if (bitmap.pitch < 0) top -= static_cast<std::ptrdiff_t>(bitmap.pitch) * (bitmap.rows - 1);
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        const unsigned char* row = top + static_cast<std::ptrdiff_t>(bitmap.pitch) * y;
        for (unsigned x = 0; x < bitmap.width; ++x) image.coverage[y * bitmap.width + x] = CoverageAt(bitmap, row, x);
    }
    return image;
}

GlyphImage RenderGlyph(FT_Face face, FT_UInt index) {
    if (FT_Load_Glyph(face, index, kLoadFlags | FT_LOAD_RENDER) != 0) return GlyphImage{};
    return ImageOf(face->glyph);
}

}  // namespace

FreeTypeMeasurer::FreeTypeMeasurer() : faces_(std::make_unique<FreeTypeFaces>()) {}

FreeTypeMeasurer::~FreeTypeMeasurer() = default;

Font FreeTypeMeasurer::MakeFont(const FontDescription& description) {
    // 12 pt gives 16 px, clamped to 1..kMaxPixelSize.
    const int pixelSize = std::clamp(PointsToPixels(description.points), 1, kMaxPixelSize);
    // The number Load returns becomes the font's native id; a GlyphCache is then added for each
    // face loaded since the last call, so that Glyph can index glyphs_ by face number.
    const int number = faces_->Load(description, pixelSize);
    while (glyphs_.size() < faces_->Count()) glyphs_.push_back(std::make_unique<GlyphCache>());
    const FT_Face face = faces_->Face(number);
    const GlyphAdvances advances = AdvancesOf(face);
    return Font(description, MetricsOf(face, advances), advances, number, this);
}

FreeTypeMeasurer::GlyphSlot FreeTypeMeasurer::WideSlot(const Font& font, char32_t c) {
    const int number = font.NativeId();
    // One slot per face number and character, worked out once; try_emplace tells a cached slot
    // from a fresh one.
    const auto [cached, added] = wideSlots_.try_emplace(WideKey(number, c));
    if (!added) return cached->second;
    const FT_Face face = faces_->Face(number);
    GlyphSlot slot{number, FT_Get_Char_Index(face, c)};
    if (slot.second == 0) {
        // The face's own '?' is the default, replaced only when a fallback face loads and has the
        // character.
        slot.second = GlyphIndexFor(face, U'?');
        if (const auto other = fallback_.FaceFor(font.Description(), c)) {
            // The fallback face is loaded at the same pixel size as the font's face.
            const int otherNumber = faces_->LoadFile(other->file, other->index, faces_->PixelSize(number));
            const FT_UInt index = otherNumber >= 0 ? FT_Get_Char_Index(faces_->Face(otherNumber), c) : 0;
            if (index != 0) slot = {otherNumber, index};
        }
    }
    cached->second = slot;
    return slot;
}

void FreeTypeMeasurer::FillAdvances(const Font& font, char32_t pageStart, GlyphAdvances& advances) {
    // Resolves every slot of the page now but leaves each advance unmeasured, so that
    // MeasureAdvance loads a glyph only for the characters a text uses.
    for (char32_t i = 0; i < kAdvancePageSize; ++i) WideSlot(font, pageStart + i);
    advances.fill(kAdvanceNotMeasured);
}

// Its fonts hold every Latin-1 advance from the start; asked for one
// anyway, it measures the font's own glyph.
int FreeTypeMeasurer::MeasureAdvance(const Font& font, char32_t c) {
    if (c < 256) {
        const FT_Face face = faces_->Face(font.NativeId());
        return AdvanceOf(face, GlyphIndexFor(face, c));
    }
    const GlyphSlot slot = WideSlot(font, c);
    return AdvanceOf(faces_->Face(slot.first), slot.second);
}

const GlyphImage& FreeTypeMeasurer::Glyph(const Font& font, char32_t c) {
    static const GlyphImage kNone;
    const int number = font.NativeId();
    // A native id with no glyph cache gives an empty image.
    if (number < 0 || static_cast<std::size_t>(number) >= glyphs_.size()) return kNone;
    // Code points beyond Unicode draw as '?'.
    if (c > 0x10FFFF) c = U'?';
    if (c >= 256) {
        // Wide glyphs are cached by face number and character and rendered from the slot WideSlot
        // picked.
        std::unique_ptr<const GlyphImage>& cached = wideGlyphs_[WideKey(number, c)];
        if (!cached) {
            const GlyphSlot slot = WideSlot(font, c);
            cached = std::make_unique<const GlyphImage>(RenderGlyph(faces_->Face(slot.first), slot.second));
            ++rendered_;
        }
        return *cached;
    }
    std::unique_ptr<const GlyphImage>& cached = (*glyphs_[static_cast<std::size_t>(number)])[c];
    if (!cached) {
        const FT_Face face = faces_->Face(number);
        cached = std::make_unique<const GlyphImage>(RenderGlyph(face, GlyphIndexFor(face, c)));
        ++rendered_;
    }
    return *cached;
}

}  // namespace quillery::platform

#pragma once
// The canvas: one interface for the screen, an off-screen picture and a
// printer page, so that the engine has one paint path, told apart only by
// IsPrinting() and ColorDepth().  Measuring lives in its own half
// (TextMeasurer, canvas_measurer.h): layout needs only that, and every
// canvas hands out the measurer whose fonts it draws with.
//
// Conventions:
// - coordinates and sizes are pixels of the surface; colours are 0xRRGGBB;
// - TextOut's y is the BASELINE; text starts at x (no overhang shift);
// - a rectangle covers x .. x+width-1, y .. y+height-1 (canvas_rect.h);
// - a line runs from its start point up to, NOT including, its end point;
// - every call is clipped to the innermost pushed clip rectangle (each push
//   intersects with the one before).
#include <string_view>

#include "platform/core/canvas_font.h"
#include "platform/core/canvas_measurer.h"
#include "platform/core/canvas_rect.h"
#include "platform/core/rgba_image.h"

namespace quillery::platform {

enum class FrameStyle { Raised, Sunken };

class Canvas {
public:
    Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    virtual ~Canvas() = default;

    // The measurer whose fonts this canvas draws with.
    virtual TextMeasurer& Measurer() = 0;

    // --- text -------------------------------------------------------------
    // `font` must come from Measurer() and outlive its use here.
    virtual void SetFont(const Font& font) = 0;
    virtual void SetTextColor(Color color) = 0;
    // Opaque: text first fills its box (advance sum x font height, from the
    // ascent line down) with `background`.  Transparent (the default):
    // only the glyphs are drawn.
    virtual void SetTextBackground(bool opaque, Color background) = 0;
    // Draws in the current font and colour, with its underline and
    // strike-out when the font's description asks for them.
    virtual void TextOut(int x, int baseline, std::u32string_view text) = 0;

    // --- shapes -----------------------------------------------------------
    virtual void FillRect(const Rect& rect, Color color) = 0;
    // A one-pixel outline along the inside of the rectangle.
    virtual void FrameRect(const Rect& rect, Color color) = 0;
    virtual void Line(int x1, int y1, int x2, int y2, Color color) = 0;
    // A bevel `thickness` pixels wide inside the rectangle: raised has the
    // light colour on the top and left edges and the dark colour on the
    // bottom and right ones; sunken the other way round.  Drawn with
    // FillRect unless a canvas overrides it.
    virtual void Frame3D(const Rect& rect, FrameStyle style, Color light, Color dark, int thickness = 1);

    // --- pictures ---------------------------------------------------------
    // The picture scaled (nearest pixel) to fill `dest`, blended over what
    // is there by its alpha.
    virtual void DrawImage(const RgbaImage& image, const Rect& dest) = 0;

    // --- clipping ---------------------------------------------------------
    virtual void PushClip(const Rect& rect) = 0;
    virtual void PopClip() = 0;

    // --- the kind of surface ----------------------------------------------
    virtual bool IsPrinting() const { return false; }
    // Bits per pixel of the surface: 24 for true colour, 1 for monochrome.
    virtual int ColorDepth() const { return 24; }
};

}  // namespace quillery::platform

/*
 * Draws the logo as a custom FLTK widget. draw fits the largest square into the widget and fills
 * it as a navy rounded tile. It paints the book and then the quill over it, both scaled from the
 * square's side, so the picture keeps its proportions at any size.
 */
#include "tool/product_logo.h"

#include <FL/fl_draw.H>

#include <algorithm>

#include "tool/form_style.h"

namespace quillery {

TProductLogo::TProductLogo(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) {}

void TProductLogo::draw() {
    const int size = std::min(w(), h());
    const int left = x() + (w() - size) / 2;
    const int top = y() + (h() - size) / 2;
    fl_draw_box(FL_ROUNDED_BOX, left, top, size, size, NavyColor());
    const int cx = left + size / 2;
    const int cy = top + size / 2;
    // The book sits an eighth of the side below centre, 12 px lower on a 96 px tile, leaving room
    // above for the quill.
    DrawBook(cx, cy + size / 8, size);
    DrawQuill(cx, cy, size);
}

// Two pages as slanted quadrilaterals meeting at the spine.
void TProductLogo::DrawBook(int cx, int cy, int size) const {
    const int half = size * 3 / 8;
    const int rise = size / 10;
    const int height = size / 3;
    fl_color(FL_WHITE);
    fl_polygon(cx, cy, cx - half, cy - rise, cx - half, cy - rise + height, cx, cy + height);
    fl_polygon(cx, cy, cx + half, cy - rise, cx + half, cy - rise + height, cx, cy + height);
    fl_color(NavyColor());
    fl_line(cx, cy, cx, cy + height);
    for (int line = 1; line <= 3; ++line) {
        const int dy = line * height / 5;
        fl_line(cx - half + 4, cy - rise + dy, cx - 4, cy + dy);
        fl_line(cx + 4, cy + dy, cx + half - 4, cy - rise + dy);
    }
}

// A golden feather leaning over the right page.
void TProductLogo::DrawQuill(int cx, int cy, int size) const {
    const int tipX = cx + size / 16;
    const int tipY = cy + size / 6;
    const int topX = cx + size * 5 / 16;
    const int topY = cy - size * 3 / 8;
    // At least 2 px so the feather stays visible on small tiles; 96 / 14 gives 6.
    const int width = std::max(2, size / 14);
    fl_color(fl_rgb_color(240, 200, 60));
    fl_polygon(tipX, tipY, topX - width, topY + width * 2, topX, topY, topX + width / 2, topY + width * 3);
    fl_color(fl_rgb_color(150, 110, 20));
    fl_line(tipX, tipY, topX, topY);
}

}  // namespace quillery

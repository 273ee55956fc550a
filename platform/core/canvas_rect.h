#pragma once
// A rectangle in pixels, as every canvas takes it: the top-left corner and a
// size.  It covers columns x .. x + width - 1 and rows y .. y + height - 1;
// a rectangle with a side of 0 or less covers nothing.
#include <algorithm>

namespace quillery::platform {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    int Right() const { return x + width; }    // one past the last column
    int Bottom() const { return y + height; }  // one past the last row
    bool Contains(int px, int py) const { return px >= x && px < Right() && py >= y && py < Bottom(); }
    bool operator==(const Rect&) const = default;
};

// The part two rectangles share (empty when they do not meet).
inline Rect Intersect(const Rect& a, const Rect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.Right(), b.Right());
    const int bottom = std::min(a.Bottom(), b.Bottom());
    if (right <= left || bottom <= top) return Rect{left, top, 0, 0};
    return Rect{left, top, right - left, bottom - top};
}

}  // namespace quillery::platform

// The bevel every canvas draws unless it has its own.
#include "platform/core/canvas.h"

namespace quillery::platform {

void Canvas::Frame3D(const Rect& rect, FrameStyle style, Color light, Color dark, int thickness) {
    const Color topLeft = style == FrameStyle::Raised ? light : dark;
    const Color bottomRight = style == FrameStyle::Raised ? dark : light;
    for (int i = 0; i < thickness; ++i) {
        const Rect r{rect.x + i, rect.y + i, rect.width - 2 * i, rect.height - 2 * i};
        if (r.Empty()) return;
        FillRect(Rect{r.x, r.y, r.width - 1, 1}, topLeft);                 // top, not the last column
        FillRect(Rect{r.x, r.y + 1, 1, r.height - 2}, topLeft);            // left
        FillRect(Rect{r.x, r.Bottom() - 1, r.width, 1}, bottomRight);      // bottom, whole
        FillRect(Rect{r.Right() - 1, r.y, 1, r.height - 1}, bottomRight);  // right
    }
}

}  // namespace quillery::platform

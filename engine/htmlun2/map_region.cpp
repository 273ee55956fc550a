// Hit tests for the rectangles, circles and polygons of image maps.
#include "engine/htmlun2/map_region.h"

#include <cstdlib>

namespace quillery {
namespace {

// Products of doubled coordinates need up to 70 bits.
__extension__ using Wide = __int128;

bool InSpan(std::int64_t v, std::int64_t from, std::int64_t to) {
    return from <= to ? (from <= v && v < to) : (to <= v && v < from);
}

bool RectangleHolds(std::span<const std::int64_t> n, std::int64_t x, std::int64_t y) {
    return InSpan(x, n[0], n[2] + 1) && InSpan(y, n[1], n[3] + 1);
}

bool CircleHolds(std::span<const std::int64_t> n, std::int64_t x, std::int64_t y) {
    const std::int64_t r = std::abs(n[2]);
    const std::int64_t dx = std::abs(x - n[0]);
    const std::int64_t dy = std::abs(y - n[1]);
    if (dx > r || dy > r) return false;
    // Now every value is below 2^32, so the squares fit in 64 unsigned bits.
    const auto ux = static_cast<std::uint64_t>(dx);
    const auto uy = static_cast<std::uint64_t>(dy);
    const auto ur = static_cast<std::uint64_t>(r);
    return ux * ux + uy * uy <= ur * ur;
}

// The winding contribution of the edge a -> b for the pixel centre p; all
// three are doubled so that the centre has whole coordinates.  The centre's
// y is odd and the vertices' even, so no vertex lies on the scan line.
int EdgeWinding(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, std::int64_t px,
                std::int64_t py) {
    if ((ay < py) == (by < py)) return 0;
    // The edge meets the scan line at ax + (py - ay)(bx - ax)/(by - ay); that
    // lies right of px when this has the sign of (by - ay).
    const Wide side = Wide{ax - px} * Wide{by - ay} + Wide{py - ay} * Wide{bx - ax};
    const bool downward = by > ay;
    if (downward ? side <= 0 : side >= 0) return 0;
    return downward ? 1 : -1;
}

bool PolygonHolds(std::span<const std::int64_t> n, std::int64_t x, std::int64_t y) {
    const std::size_t points = n.size() / 2;
    const std::int64_t px = 2 * x + 1;
    const std::int64_t py = 2 * y + 1;
    int winding = 0;
    for (std::size_t i = 0; i < points; ++i) {
        const std::size_t j = (i + 1) % points;
        winding += EdgeWinding(2 * n[2 * i], 2 * n[2 * i + 1], 2 * n[2 * j], 2 * n[2 * j + 1], px, py);
    }
    return winding != 0;
}

}  // namespace

std::size_t MapRegion::NumbersNeeded(AreaShape shape) {
    switch (shape) {
        case AreaShape::Circle: return 3;
        case AreaShape::Polygon: return 6;
        case AreaShape::Rectangle: break;
    }
    return 4;
}

std::optional<MapRegion> MapRegion::Make(AreaShape shape, std::span<const int> numbers) {
    if (numbers.size() < NumbersNeeded(shape)) return std::nullopt;
    std::size_t used = NumbersNeeded(shape);
    if (shape == AreaShape::Polygon) used = numbers.size() - numbers.size() % 2;
    return MapRegion(shape, std::vector<std::int64_t>(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(used)));
}

bool MapRegion::Contains(int x, int y) const {
    switch (shape_) {
        case AreaShape::Circle: return CircleHolds(numbers_, x, y);
        case AreaShape::Polygon: return PolygonHolds(numbers_, x, y);
        case AreaShape::Rectangle: break;
    }
    return RectangleHolds(numbers_, x, y);
}

}  // namespace quillery

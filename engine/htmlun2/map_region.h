#pragma once
// The screen region of one image-map area, and whether a point lies in it.
// Points are whole pixels; a pixel lies in a region as follows:
//   rectangle x1,y1,x2,y2: x1 <= x < x2 + 1 and y1 <= y < y2 + 1 (both edges
//     inclusive).  Corners given the other way round span the same kind of
//     range between x1 and x2 + 1 (x2 + 1 <= x < x1), so a mirrored area still
//     hits;
//   circle cx,cy,r: the disc (x - cx)^2 + (y - cy)^2 <= r^2, so the pixels
//     reach from cx - r to cx + r; a negative radius counts as its size;
//   polygon x1,y1,x2,y2,...: the pixel's centre (x + 0.5, y + 0.5) is inside
//     the outline by the winding (non-zero) rule; a centre exactly on an edge
//     belongs to the pixel when the inside lies to its right, so a square
//     0,0,10,0,10,10,0,10 holds the pixels 0..9 both ways.
// All arithmetic is exact for every int coordinate.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace quillery {

enum class AreaShape { Rectangle, Circle, Polygon };

class MapRegion {
public:
    // The numbers an area of that shape needs at least.
    static std::size_t NumbersNeeded(AreaShape shape);
    // The region from an area's numbers; none when there are too few.  A
    // polygon takes the numbers in pairs and drops an odd last one.
    static std::optional<MapRegion> Make(AreaShape shape, std::span<const int> numbers);

    bool Contains(int x, int y) const;
    AreaShape Shape() const { return shape_; }

private:
    MapRegion(AreaShape shape, std::vector<std::int64_t> numbers) : shape_(shape), numbers_(std::move(numbers)) {}

    AreaShape shape_;
    std::vector<std::int64_t> numbers_;
};

}  // namespace quillery

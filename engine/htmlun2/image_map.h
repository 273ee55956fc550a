#pragma once
// Client-side image maps (MAP with AREA tags, HTML 3.2): each area has a
// link, a target window and a region of the image; a point on the image
// gives the link of the first area that holds it.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/htmlun2/attributes.h"
#include "engine/htmlun2/map_region.h"
#include "engine/htmlun2/url_target.h"

namespace quillery {

// COORDS: the numbers between commas, at most kMaxCoords of them (the rest
// is ignored).  Each is read from at most 20 characters with trailing blanks
// (codes up to 32) removed: leading blanks, then an optional sign and decimal
// digits up to the end.  Anything else, or a value that does not fit an int,
// reads as 0.  Text after the last comma forms a number only when it is not
// empty, so "1,2," gives two numbers and "1,,2" three.
inline constexpr std::size_t kMaxCoords = 201;
std::vector<int> ParseCoords(std::string_view text);

// SHAPE: by its first four letters, ignoring case: "circ" a circle, "poly"
// a polygon, anything else (none included) a rectangle.
AreaShape ShapeFromText(std::string_view text);

class TMapItem {
public:
    explicit TMapItem(std::string_view name);  // kept upper-cased

    // Adds an area from an AREA tag's attributes, taken in the tag's order:
    // HREF sets the link and NOHREF clears it (so the later one wins), TARGET
    // the target, SHAPE the shape, COORDS the numbers.  An area with fewer
    // numbers than its shape needs is dropped.
    void AddArea(const TAttributeList& attributes);

    // The first area whose region holds the point decides: a new link with
    // that area's HREF and TARGET, or none when its HREF is empty.  None
    // when no area holds the point.
    std::unique_ptr<TUrlTarget> UrlAt(int x, int y) const;

    const std::string& MapName() const { return mapName_; }
    std::size_t AreaCount() const { return areas_.size(); }
    const std::string& AreaHref(std::size_t index) const { return areas_.at(index).href; }
    const std::string& AreaTarget(std::size_t index) const { return areas_.at(index).target; }
    AreaShape AreaShapeAt(std::size_t index) const { return areas_.at(index).region.Shape(); }

private:
    struct Area {
        std::string href;
        std::string target;
        MapRegion region;
    };

    std::string mapName_;
    std::vector<Area> areas_;
};

}  // namespace quillery

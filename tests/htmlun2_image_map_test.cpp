// Image maps: reading AREA tags and finding the area under a point.
#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <string>
#include <vector>

#include "engine/htmlun2/image_map.h"

namespace quillery {
namespace {

// One ParseCoords case: the test name shown in listings, the coordinate text, and the numbers
// expected back.
struct CoordsCase {
    const char* name;
    std::string text;
    std::vector<int> numbers;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CoordsCase& c, std::ostream* os) { *os << c.name; }

class ImageMapCoords : public ::testing::TestWithParam<CoordsCase> {};

// ParseCoords turns the COORDS text into a vector of ints, one per comma-separated item.
TEST_P(ImageMapCoords, ReadAsDescribed) { EXPECT_EQ(ParseCoords(GetParam().text), GetParam().numbers); }

// Blanks and tabs around an item are skipped, and an empty or unreadable item reads as 0. A
// trailing comma adds nothing, but a leading one yields a 0 item. Only a single sign is accepted,
// so "+-5" and "--5" read 0. A value outside the int range reads 0, so 2147483648 gives 0. Only
// the first twenty characters are read: 19 blanks then 7 gives 7, 20 blanks then 7 gives 0. Empty
// text gives no items, while blanks alone give one 0.
INSTANTIATE_TEST_SUITE_P(
    ImageMap, ImageMapCoords,
    ::testing::Values(
        CoordsCase{"Plain", "10,20,30,40", {10, 20, 30, 40}},
        CoordsCase{"BlanksAroundNumbers", " 1 , 2 ,\t3 ", {1, 2, 3}},
        CoordsCase{"EmptyItemReadsAsZero", "1,,3", {1, 0, 3}},
        CoordsCase{"TrailingCommaAddsNothing", "1,2,", {1, 2}},
        CoordsCase{"LeadingCommaGivesZero", ",5", {0, 5}},
        CoordsCase{"NoText", "", {}},
        CoordsCase{"Signs", "+5,-5,+-5,--5,-", {5, -5, 0, 0, 0}},
        CoordsCase{"UnreadableReadAsZero", "5x,x5,0x10,1.5,1e3,1 2", {0, 0, 0, 0, 0, 0}},
        CoordsCase{"IntLimits", "2147483647,-2147483648,2147483648,-2147483649", {INT_MAX, INT_MIN, 0, 0}},
        CoordsCase{"TwentyDigitsOverflow", "12345678901234567890", {0}},
        CoordsCase{"NumberWithinTwentyCharacters", std::string(19, ' ') + "7", {7}},
        CoordsCase{"NumberPastTwentyCharactersIsLost", std::string(20, ' ') + "7", {0}},
        CoordsCase{"OnlyTheFirstTwentyCharactersCount", "12" + std::string(18, ' ') + "xyz", {12}},
        CoordsCase{"BlanksOnly", "   ", {0}}),
    [](const ::testing::TestParamInfo<CoordsCase>& test) { return std::string(test.param.name); });

// The text holds the numbers 1 to 300. Reading stops at kMaxCoords items, and the last one kept is
// 201.
TEST(ImageMapCoordsLimit, AtMost201NumbersAreRead) {
    std::string text = "1";
    for (int i = 2; i <= 300; ++i) text += "," + std::to_string(i);
    const std::vector<int> numbers = ParseCoords(text);
    ASSERT_EQ(numbers.size(), kMaxCoords);
    EXPECT_EQ(numbers.back(), 201);
}

// Only the first four letters are compared, ignoring case, against "circ" and "poly". Every other
// text falls back to rectangle, including "cir", empty text and a leading blank.
TEST(ImageMapShape, ChosenByTheFirstFourLettersIgnoringCase) {
    EXPECT_EQ(ShapeFromText("circle"), AreaShape::Circle);
    EXPECT_EQ(ShapeFromText("CIRC"), AreaShape::Circle);
    EXPECT_EQ(ShapeFromText("CircleX"), AreaShape::Circle);
    EXPECT_EQ(ShapeFromText("poly"), AreaShape::Polygon);
    EXPECT_EQ(ShapeFromText("Polygon"), AreaShape::Polygon);
    for (const char* other : {"rect", "rectangle", "default", "cir", "pol", "", " circle"}) {
        EXPECT_EQ(ShapeFromText(other), AreaShape::Rectangle) << other;
    }
}

struct HitCase {
    const char* name;
    const char* shape;
    const char* coords;
    int x;
    int y;
    bool hit;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class ImageMapHit : public ::testing::TestWithParam<HitCase> {};

// Builds one AREA tag with HREF, SHAPE and COORDS and adds it to an otherwise empty map. It then
// checks whether UrlAt at the given point returns a link.
TEST_P(ImageMapHit, OnAndAroundTheEdges) {
    TAttributeList tag;
    tag.Emplace(HrefSy, 0, "hit.htm");
    tag.Emplace(ShapeSy, 0, GetParam().shape);
    tag.Emplace(CoordsSy, 0, GetParam().coords);
    TMapItem map("m");
    map.AddArea(tag);
    ASSERT_EQ(map.AreaCount(), 1u);
    EXPECT_EQ(map.UrlAt(GetParam().x, GetParam().y) != nullptr, GetParam().hit);
}

// A 10 by 10 square. A pixel counts if its centre lies inside, so (9,9) with centre (9.5,9.5)
// hits, while (10,5) with centre (10.5,5.5) misses.
constexpr const char* kSquare = "0,0,10,0,10,10,0,10";
// The same square traced the other way round must give the same hits.
constexpr const char* kSquareBackwards = "0,0,0,10,10,10,10,0";
// The square traced twice winds round its inside twice, and the winding rule still fills it.
constexpr const char* kSquareTwice = "0,0,10,0,10,10,0,10,0,0,10,0,10,10,0,10";
// Right triangle with slope x + y = 10. Pixel (4,4) has its centre sum at 9, inside. Pixel (4,5)
// has its centre sum at 10, on the slope, and does not count.
constexpr const char* kTriangle = "0,0,10,0,0,10";
// Five points joined by skipping every other one. The middle pentagon is wound twice and is
// filled, as are the points, but the gaps between the points are not.
constexpr const char* kStar = "50,0,79,90,2,35,98,35,21,90";
// Spans the full int range, so the corner tests catch any overflow in the rectangle comparison.
constexpr const char* kWhole = "-2147483648,-2147483648,2147483647,2147483647";
// Whole-range square polygon. The centre of pixel INT_MIN lies inside, but the centre of pixel
// INT_MAX is INT_MAX + 0.5, past the right edge, so it misses.
constexpr const char* kWholePolygon =
    "-2147483648,-2147483648,2147483647,-2147483648,2147483647,2147483647,-2147483648,2147483647";

// A rectangle written low corner first includes both corners. Written the other way round, it only
// holds points strictly between them: "30,40,10,20" hits (11,21) but not (10,20). A circle holds
// the points where dx² + dy² ≤ r²: (53,54) gives 9 + 16 = 25, a hit, while (54,54) gives 32 and
// (55,51) gives 26, both misses. A negative radius acts as its absolute value. Radii up to INT_MAX
// must not overflow.
INSTANTIATE_TEST_SUITE_P(
    ImageMap, ImageMapHit,
    ::testing::Values(
        // A rectangle holds both corners it names.
        HitCase{"RectTopLeft", "rect", "10,20,30,40", 10, 20, true},
        HitCase{"RectBottomRight", "rect", "10,20,30,40", 30, 40, true},
        HitCase{"RectLeftOfIt", "rect", "10,20,30,40", 9, 20, false},
        HitCase{"RectAboveIt", "rect", "10,20,30,40", 10, 19, false},
        HitCase{"RectRightOfIt", "rect", "10,20,30,40", 31, 40, false},
        HitCase{"RectBelowIt", "rect", "10,20,30,40", 30, 41, false},
        HitCase{"RectOnePixel", "rect", "5,5,5,5", 5, 5, true},
        HitCase{"RectMirroredInside", "rect", "30,40,10,20", 11, 21, true},
        HitCase{"RectMirroredFarCorner", "rect", "30,40,10,20", 29, 39, true},
        HitCase{"RectMirroredEdgeOut", "rect", "30,40,10,20", 10, 20, false},
        HitCase{"RectMirroredOtherEdgeOut", "rect", "30,40,10,20", 30, 40, false},
        HitCase{"RectWholePlaneLowCorner", "rect", kWhole, INT_MIN, INT_MIN, true},
        HitCase{"RectWholePlaneHighCorner", "rect", kWhole, INT_MAX, INT_MAX, true},
        // A circle is the disc of points at most the radius from the centre.
        HitCase{"CircleCentre", "circle", "50,50,5", 50, 50, true},
        HitCase{"CircleRightEdge", "circle", "50,50,5", 55, 50, true},
        HitCase{"CircleLeftEdge", "circle", "50,50,5", 45, 50, true},
        HitCase{"CircleTopEdge", "circle", "50,50,5", 50, 45, true},
        HitCase{"CircleBottomEdge", "circle", "50,50,5", 50, 55, true},
        HitCase{"CirclePastRightEdge", "circle", "50,50,5", 56, 50, false},
        HitCase{"CircleEdgeOnTheDiagonal", "circle", "50,50,5", 53, 54, true},
        HitCase{"CircleBoxCornerOutside", "circle", "50,50,5", 54, 54, false},
        HitCase{"CircleBesideTheRightEdge", "circle", "50,50,5", 55, 51, false},
        HitCase{"CircleNegativeRadius", "circ", "50,50,-5", 45, 50, true},
        HitCase{"CircleNegativeRadiusOut", "circ", "50,50,-5", 44, 50, false},
        HitCase{"CircleZeroRadiusCentre", "circ", "50,50,0", 50, 50, true},
        HitCase{"CircleZeroRadiusBeside", "circ", "50,50,0", 51, 50, false},
        HitCase{"CircleHugeRadiusFarEdge", "circ", "0,0,2147483647", INT_MAX, 0, true},
        HitCase{"CircleHugeRadiusPastEdge", "circ", "0,0,2147483647", INT_MIN, 0, false},
        HitCase{"CircleHugeRadiusCorner", "circ", "0,0,2147483647", INT_MAX, INT_MAX, false},
        HitCase{"CircleFarCentre", "circ", "-2147483648,-2147483648,2147483647", INT_MAX, INT_MAX, false},
        // A polygon holds the pixels whose centres lie inside; left and top
        // edges hold, right and bottom ones do not.
        HitCase{"SquareTopLeft", "poly", kSquare, 0, 0, true},
        HitCase{"SquareLastPixel", "poly", kSquare, 9, 9, true},
        HitCase{"SquareRightEdge", "poly", kSquare, 10, 5, false},
        HitCase{"SquareBottomEdge", "poly", kSquare, 5, 10, false},
        HitCase{"SquareLeftOfIt", "poly", kSquare, -1, 5, false},
        HitCase{"SquareAboveIt", "poly", kSquare, 5, -1, false},
        HitCase{"SquareBackwardsTopLeft", "poly", kSquareBackwards, 0, 0, true},
        HitCase{"SquareBackwardsRightEdge", "poly", kSquareBackwards, 10, 5, false},
        HitCase{"TriangleCorner", "poly", kTriangle, 0, 0, true},
        HitCase{"TriangleInsideTheSlope", "poly", kTriangle, 4, 4, true},
        HitCase{"TriangleCentreOnTheSlope", "poly", kTriangle, 4, 5, false},
        HitCase{"TriangleOutsideTheSlope", "poly", kTriangle, 5, 5, false},
        HitCase{"TriangleOddNumberDropped", "poly", "0,0,10,0,0,10,99", 4, 4, true},
        // The winding rule fills what the outline goes round twice.
        HitCase{"StarMiddleFilled", "poly", kStar, 50, 45, true},
        HitCase{"StarPoint", "poly", kStar, 50, 10, true},
        HitCase{"StarBetweenPoints", "poly", kStar, 50, 85, false},
        HitCase{"SquareTracedTwice", "poly", kSquareTwice, 5, 5, true},
        HitCase{"WholePlanePolygonMiddle", "poly", kWholePolygon, 0, 0, true},
        HitCase{"WholePlanePolygonLowCorner", "poly", kWholePolygon, INT_MIN, INT_MIN, true},
        HitCase{"WholePlanePolygonHighCorner", "poly", kWholePolygon, INT_MAX, INT_MAX, false}),
    [](const ::testing::TestParamInfo<HitCase>& test) { return std::string(test.param.name); });

// Circles need 3 numbers, rectangles 4 and polygons 6. Fewer numbers, or no COORDS at all, drops
// the tag, so no area is stored.
TEST(ImageMapAreas, TooFewNumbersDropTheArea) {
    TMapItem map("m");
    const struct {
        const char* shape;
        const char* coords;
    } shortOnes[] = {{"circle", "10,10"}, {"rect", "1,2,3"}, {"poly", "1,2,3,4,5"}, {"rect", ""}};
    for (const auto& area : shortOnes) {
        TAttributeList tag;
        tag.Emplace(HrefSy, 0, "a.htm");
        tag.Emplace(ShapeSy, 0, area.shape);
        tag.Emplace(CoordsSy, 0, area.coords);
        map.AddArea(tag);
    }
    TAttributeList noCoords;
    noCoords.Emplace(HrefSy, 0, "a.htm");
    map.AddArea(noCoords);
    EXPECT_EQ(map.AreaCount(), 0u);
    EXPECT_EQ(map.UrlAt(10, 10), nullptr);
}

// Builds a tag with an optional HREF and TARGET and always a COORDS, but no SHAPE. The hits in the
// tests below follow the rectangle rule.
TAttributeList Area(const char* href, const char* coords, const char* target = nullptr) {
    TAttributeList tag;
    if (href != nullptr) tag.Emplace(HrefSy, 0, href);
    if (target != nullptr) tag.Emplace(TargetSy, 0, target);
    tag.Emplace(CoordsSy, 0, coords);
    return tag;
}

// Areas are searched in the order they were added. At (15,15) the small area added first wins and
// carries its TARGET. At (50,50) only the big one matches, and it has no TARGET. Outside every
// area the result is nullptr.
TEST(ImageMapAreas, TheFirstAreaHoldingThePointDecides) {
    TMapItem map("m");
    map.AddArea(Area("small.htm", "10,10,20,20", "right"));
    map.AddArea(Area("big.htm", "0,0,100,100"));
    std::unique_ptr<TUrlTarget> link = map.UrlAt(15, 15);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Url, "small.htm");
    EXPECT_EQ(link->Target, "right");
    link = map.UrlAt(50, 50);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Url, "big.htm");
    EXPECT_TRUE(link->Target.empty());
    EXPECT_EQ(map.UrlAt(101, 50), nullptr);
}

// NOHREF coming after HREF, or a missing HREF, still stores the area: all 3 are counted. Such an
// area answers nullptr at its points instead of letting the larger area behind it answer.
TEST(ImageMapAreas, AnAreaWithoutLinkHidesTheAreasBehindIt) {
    TMapItem map("m");
    TAttributeList hole = Area("hole.htm", "10,10,20,20");
    hole.Emplace(NoHrefSy, 0, "");
    map.AddArea(hole);
    map.AddArea(Area(nullptr, "30,30,40,40"));
    map.AddArea(Area("big.htm", "0,0,100,100"));
    ASSERT_EQ(map.AreaCount(), 3u);
    EXPECT_EQ(map.UrlAt(15, 15), nullptr);
    EXPECT_EQ(map.UrlAt(35, 35), nullptr);
    ASSERT_NE(map.UrlAt(50, 50), nullptr);
}

// Attributes apply in tag order, and a later one overrides an earlier one. HREF after NOHREF
// restores the link, "0,0,9,9" replaces the too-short "1,2", and rect replaces circle. An unknown
// symbol is ignored.
TEST(ImageMapAreas, AttributesTakeEffectInTheTagsOrder) {
    TMapItem map("m");
    TAttributeList tag;
    tag.Emplace(NoHrefSy, 0, "");
    tag.Emplace(HrefSy, 0, "later.htm");
    tag.Emplace(CoordsSy, 0, "1,2");
    tag.Emplace(CoordsSy, 0, "0,0,9,9");
    tag.Emplace(ShapeSy, 0, "circle");
    tag.Emplace(ShapeSy, 0, "rect");
    tag.Emplace(Symbol{200}, 0, "an attribute the map does not know");
    map.AddArea(tag);
    ASSERT_EQ(map.AreaCount(), 1u);
    EXPECT_EQ(map.AreaHref(0), "later.htm");
    EXPECT_EQ(map.AreaShapeAt(0), AreaShape::Rectangle);
    ASSERT_NE(map.UrlAt(9, 9), nullptr);
}

// Only ASCII letters change case. Digits, '-', '_' and a byte above 127 stay as they are.
TEST(ImageMapAreas, TheMapNameIsUpperCased) {
    EXPECT_EQ(TMapItem("Nav-Bar_2").MapName(), "NAV-BAR_2");
    EXPECT_EQ(TMapItem("caf\xE9").MapName(), "CAF\xE9");
}

}  // namespace
}  // namespace quillery

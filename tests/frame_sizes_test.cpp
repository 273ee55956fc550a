// ROWS and COLS values read into dimensions, and dimensions into sizes.
#include "controls/frame_sizes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillery {
namespace {

struct ParseCase {
    std::string text;
    std::vector<int> dimensions;
};

TEST(FrameSizesTest, ValuesReadIntoDimensions) {
    const std::vector<ParseCase> cases = {
        {"30%,*", {-130, -1}},
        {"", {-1}},
        {"100, 200", {100, 200}},
        {"2*,*,3 *", {-2, -1, -3}},
        {"abc,0", {-1, 1}},
        {"10,", {10, -1}},
        {"250*,950%,6000", {-99, -1000, 5000}},
        {"99999999999999999999999999%", {-1000}},
        {"12px,40 %", {12, -140}},
    };
    for (const ParseCase& c : cases) {
        std::vector<int> dimensions;
        ParseDimensions(c.text, dimensions);
        EXPECT_EQ(dimensions, c.dimensions) << c.text;
    }
}

TEST(FrameSizesTest, OnlyTwentyEntriesAreRead) {
    std::string text;
    for (int i = 1; i <= 25; ++i) text += std::to_string(i) + ",";
    std::vector<int> dimensions;
    ParseDimensions(text, dimensions);
    ASSERT_EQ(dimensions.size(), 20u);
    EXPECT_EQ(dimensions.back(), 20);
    // A value already holding entries only fills up to twenty.
    ParseDimensions("*,*", dimensions);
    EXPECT_EQ(dimensions.size(), 20u);
}

struct SizeCase {
    std::vector<int> dimensions;
    int extent;
    std::vector<int> sizes;
    std::vector<int> placed;
};

TEST(FrameSizesTest, DimensionsBecomeSizesAndFillTheExtent) {
    const std::vector<SizeCase> cases = {
        // 20%, *, 2* on 600.
        {{-120, -1, -2}, 600, {120, 160, 320}, {120, 160, 320}},
        // Pixels alone are kept, then scaled to fill the set.
        {{100, 200}, 600, {100, 200}, {200, 400}},
        // Pixels that do not fit share the extent; the rest get nothing.
        {{300, 400, -1}, 500, {214, 285, 0}, {214, 285, 0}},
        // Percentages take no more than what the pixels leave.
        {{-150, -150, 100}, 300, {100, 100, 100}, {100, 100, 100}},
        // The remainders of the divisions are scaled away.
        {{-1, -1, -1}, 100, {33, 33, 33}, {33, 33, 33}},
        {{-1, 50}, 0, {0, 0}, {0, 0}},
    };
    for (const SizeCase& c : cases) {
        const std::vector<int> sizes = ComputeSizes(c.dimensions, c.extent);
        EXPECT_EQ(sizes, c.sizes) << c.extent;
        EXPECT_EQ(PlaceSizes(sizes, c.extent), c.placed) << c.extent;
    }
}

TEST(FrameSizesTest, ADraggedBorderMovesOnlyTheTwoChildrenBesideIt) {
    // Three columns of 100, 200 and 300 pixels; the border between the
    // first two moves to 150.
    const std::vector<int> sizes = DraggedSizes({0, 100, 300, 600}, 1, 150, 600);
    EXPECT_EQ(sizes, (std::vector<int>{150, 150, 300}));
    EXPECT_TRUE(DraggedSizes({0, 100}, 1, 50, 100).empty());
}

}  // namespace
}  // namespace quillery

#pragma once
// How a FRAMESET's ROWS or COLS value becomes the sizes of its children:
// the value read into one dimension per entry, the sizes computed for an
// extent, the sizes scaled to the extent actually there, and the sizes
// after an inner border was dragged.  Pure functions, so the arithmetic is
// tested on its own.
//
// A dimension is one signed number: 1..5000 pixels; -1..-99 a relative
// weight ("*" is -1, "3*" is -3, at most 99); -101..-1000 a percentage p
// stored as -(p + 100), p at most 900.
#include <string_view>
#include <vector>

namespace quillery {

// The entries read from one ROWS or COLS value.
inline constexpr int kMaxDimensions = 20;
inline constexpr int kMaxPixelDimension = 5000;

// Appends the entries of `text` to `dimensions` while it holds fewer than
// kMaxDimensions.  Text that is not a number reads as "*"; an empty value
// is one "*"; a number too large for any size counts as the largest.
void ParseDimensions(std::string_view text, std::vector<int>& dimensions);

// The sizes of the entries for an extent of `extent` pixels: pixel entries
// first, then the percentages out of what is left, then the relative
// weights share the rest.  When the pixel entries alone do not fit, they
// share the extent in proportion and the others get nothing.  Remainders
// of the divisions are not handed out (PlaceSizes scales them away).
std::vector<int> ComputeSizes(const std::vector<int>& dimensions, int extent);

// The sizes scaled from their sum to `extent`, each rounded down; the
// children are placed one after another in these.
std::vector<int> PlaceSizes(const std::vector<int>& sizes, int extent);

// After the border in front of child `border` (1 .. count - 1) was dragged
// to `position`: `ends` holds a zero and then each child's far edge; the
// border's end moves there and every size becomes its share of the old
// total as its span is of the last end.
std::vector<int> DraggedSizes(std::vector<int> ends, int border, int position, int total);

}  // namespace quillery

/*
 * Turns a FRAMESET ROWS or COLS value into child sizes in four steps. ParseDimensions reads each
 * comma-separated entry through DimensionText into one signed dimension. ComputeSizes turns those
 * dimensions into pixels for an extent. PlaceSizes rescales the sizes to the extent really
 * available. DraggedSizes recomputes the sizes after an inner border moves. The steps share no
 * state; each one takes the vector the step before it returned.
 */
#include "controls/frame_sizes.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace quillery {
namespace {

// What Ch() returns past the end. It is not a digit, '*', '%' or ',', so every scan stops on it.
constexpr char kEnd = '\r';
constexpr int kMaxDigits = 20;
constexpr int kMaxWeight = 99;
constexpr int kMaxPercentCode = 1000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads one character at a time; past the end it reads as kEnd.
class DimensionText {
public:
    explicit DimensionText(std::string_view text) : text_(text) {}
    char Ch() const { return next_ < text_.size() ? text_[next_] : kEnd; }
    void Advance() {
        if (next_ < text_.size()) ++next_;
    }
    bool AtEnd() const { return next_ >= text_.size(); }
    void SkipUntil(std::string_view stops) {
        while (!AtEnd() && stops.find(Ch()) == std::string_view::npos) Advance();
    }

private:
    std::string_view text_;
    std::size_t next_ = 0;
};

// One entry at the text's current character.
int ReadEntry(DimensionText& text) {
    // Reaching a comma or the end with no digit gives -1, the same as "*". A bare '*' is consumed
    // here.
    text.SkipUntil("*,0123456789");
    if (!IsDigit(text.Ch())) {
        if (text.Ch() == '*') text.Advance();
        return -1;
    }
    std::uint64_t value = 0;
    for (int digits = 0; digits < kMaxDigits && IsDigit(text.Ch()); ++digits) {
        // The cap on each step keeps the 64-bit value from overflowing even over 20 digits. The
        // later min() calls bring it into each kind's range.
        value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(text.Ch() - '0'), 1'000'000);
        text.Advance();
    }
    // A zero reads as 1, so "0" is 1 pixel and "0*" is weight 1.
    const int number = static_cast<int>(std::max<std::uint64_t>(1, value));
    // Anything between the digits and the suffix is skipped, so "5.5*" reads as weight 5 and "50
    // %" as 50 percent.
    text.SkipUntil("%*,");
    if (text.Ch() == '*') {
        text.Advance();
        return -std::min(kMaxWeight, number);
    }
    if (text.Ch() == '%') {
        text.Advance();
        // "30%" is stored as -130, and PercentOf gives 30 back. The cap of 1000 limits p to 900.
        return -std::min(kMaxPercentCode, number + 100);
    }
    return std::min(number, kMaxPixelDimension);
}

bool IsPixels(int dimension) { return dimension >= 0; }
bool IsPercent(int dimension) { return dimension <= -101; }
int PercentOf(int dimension) { return -dimension - 100; }

}  // namespace

void ParseDimensions(std::string_view value, std::vector<int>& dimensions) {
    DimensionText text(value);
    // A trailing comma adds one more "*" entry, so "10," gives {10, -1}.
    while (dimensions.size() < static_cast<std::size_t>(kMaxDimensions)) {
        dimensions.push_back(ReadEntry(text));
        text.SkipUntil(",");
        if (text.AtEnd()) return;
        text.Advance();
    }
}

std::vector<int> ComputeSizes(const std::vector<int>& dimensions, int extent) {
    std::int64_t fixed = 0;
    std::int64_t percent = 0;
    std::int64_t relative = 0;
    for (const int dimension : dimensions) {
        if (IsPixels(dimension)) fixed += dimension;
        else if (IsPercent(dimension)) percent += PercentOf(dimension);
        else relative += -dimension;
    }
    std::vector<int> sizes(dimensions.size(), 0);
    // Worked example: extent 400 and {100, 50%, 2*, *}. Then fixed is 100, percent 50 and relative
    // 3, so rest is 300. percentPixels is min(200, 300) = 200, and unit is (300 - 200) / 3 = 33.
    // The sizes are 100, 200, 66 and 33, which leaves 1 pixel unassigned.
    const std::int64_t rest = extent - fixed;
    if (rest > 0) {
        const std::int64_t percentPixels = std::min(extent * percent / 100, rest);
        const std::int64_t unit = relative > 0 ? (rest - percentPixels) / relative : 0;
        for (std::size_t i = 0; i < dimensions.size(); ++i) {
            const int dimension = dimensions[i];
            std::int64_t size = 0;
            if (IsPixels(dimension)) size = dimension;
            else if (IsPercent(dimension)) size = PercentOf(dimension) * percentPixels / percent;
            else size = -dimension * unit;
            sizes[i] = static_cast<int>(size);
        }
    } else if (fixed > 0) {
        for (std::size_t i = 0; i < dimensions.size(); ++i)
            if (IsPixels(dimensions[i])) sizes[i] = static_cast<int>(dimensions[i] * std::int64_t{extent} / fixed);
    }
    return sizes;
}

std::vector<int> PlaceSizes(const std::vector<int>& sizes, int extent) {
    const std::int64_t total = std::accumulate(sizes.begin(), sizes.end(), std::int64_t{0});
    std::vector<int> placed(sizes.size(), 0);
    if (total <= 0) return placed;
    // Example: {100, 200, 66, 33} scaled to 800 gives 200, 400, 132 and 66. Each one is rounded
    // down.
    for (std::size_t i = 0; i < sizes.size(); ++i) placed[i] = static_cast<int>(sizes[i] * std::int64_t{extent} / total);
    return placed;
}

std::vector<int> DraggedSizes(std::vector<int> ends, int border, int position, int total) {
    std::vector<int> sizes;
    // ends holds count + 1 values, so a valid border is 1 .. count - 1, and the last end can never
    // be the one moved. A bad border gives an empty vector.
    if (ends.size() < 2 || border < 1 || static_cast<std::size_t>(border) >= ends.size() - 1) return sizes;
    ends[static_cast<std::size_t>(border)] = position;
    const std::int64_t last = ends.back();
    for (std::size_t i = 1; i < ends.size(); ++i) {
        const std::int64_t span = ends[i] - ends[i - 1];
        // Example: ends {0, 100, 300} with border 1 moved to 150 and total 300 gives spans of 150
        // and 150, so the sizes are 150 and 150.
        sizes.push_back(last > 0 ? static_cast<int>(span * total / last) : 0);
    }
    return sizes;
}

}  // namespace quillery

/*
 * Computes table column widths in two stages. ColumnMeasure folds each cell into per-column
 * minimum, maximum and percentage arrays, and the sharing functions then split a working width
 * over those arrays. MeasureColumns feeds cells to ColumnMeasure in ascending span order, so a
 * spanning cell sees columns already raised by narrower cells, and Finish comes last. ShareWidths
 * picks ShareTableWidth, SharePercentages or GeneralRule, and SharePercentages may end in
 * GeneralRule after pinning some columns. Arithmetic runs in 64 bits and is narrowed back through
 * Narrow.
 */
#include "engine/htmlsubs/table_widths.h"

#include <algorithm>
#include <numeric>

namespace quillery {
namespace {

using Wide = std::int64_t;
constexpr int kWhole = 1000;  // 100.0 % in tenths

// A negative result becomes 0, so no width or percentage ever goes below zero, and a huge one
// stops at 2^30.
int Narrow(Wide value) { return static_cast<int>(std::clamp<Wide>(value, 0, 1 << 30)); }

// `amount` shared over `targets` by `weights` (equal shares when the weights
// add up to 0); the rounding remainder goes to the first target.
void ShareOut(std::vector<int>& values, const std::vector<std::size_t>& targets, const std::vector<Wide>& weights,
              Wide amount) {
    // A zero or negative amount means the targets already hold enough, so nothing changes. The
    // weights must line up index by index with the targets.
    if (targets.empty() || amount <= 0) return;
    const Wide total = std::accumulate(weights.begin(), weights.end(), Wide{0});
    Wide given = 0;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Each share truncates down. For example, 10 over three equal weights gives 3, 3 and 3, so
        // given is 9.
        const Wide share = total > 0 ? amount * weights[i] / total : amount / static_cast<Wide>(targets.size());
        values[targets[i]] = Narrow(values[targets[i]] + share);
        given += share;
    }
    // The leftover amount - given is never negative. In the example above the first target takes
    // the extra 1 and ends with 4.
    values[targets.front()] = Narrow(values[targets.front()] + amount - given);
}

// Consecutive indices from first. For example, Range(2, 3) gives {2, 3, 4}.
std::vector<std::size_t> Range(std::size_t first, std::size_t count) {
    std::vector<std::size_t> indices(count);
    std::iota(indices.begin(), indices.end(), first);
    return indices;
}

Wide SumOver(const std::vector<int>& values, const std::vector<std::size_t>& indices) {
    Wide sum = 0;
    for (std::size_t i : indices) sum += values[i];
    return sum;
}

// Raises the spanned columns so that together they hold `need`, in
// proportion to what they hold now.
void RaiseInProportion(std::vector<int>& values, const std::vector<std::size_t>& spanned, int need) {
    const Wide have = SumOver(values, spanned);
    // Columns holding 30 and 10 that must reach 60 get the missing 20 split 15 and 5, giving 45
    // and 15. All-zero columns get equal shares.
    if (need <= have) return;
    std::vector<Wide> weights;
    for (std::size_t i : spanned) weights.push_back(values[i]);
    ShareOut(values, spanned, weights, need - have);
}

class ColumnMeasure {
public:
    // Column indices and spans passed to Add must already fit the column count; MeasureColumns
    // clamps them.
    ColumnMeasure(std::size_t columns, const MeasureMode& mode) : needs_(columns), mode_(mode) {}

    void Add(CellNeed cell) {
        // Only without percentages does a pixel WIDTH act as a width. With percentages PercentOf
        // turns it into a share instead. For example, a WIDTH of 100 with an allowance of 6 gives
        // a minimum of at least 106.
        if (!mode_.withPercents && cell.pixelWidth > 0) {
            cell.minWidth = std::max(cell.minWidth, Narrow(Wide{cell.pixelWidth} + mode_.allowance));
            cell.maxWidth = std::max(cell.maxWidth, cell.minWidth);
        }
        const int percent = mode_.withPercents ? PercentOf(cell) : 0;
        // Single-column cells only take maximums, so their order within the first pass has no
        // effect.
        if (cell.span == 1) {
            const auto c = static_cast<std::size_t>(cell.column);
            needs_.minWidth[c] = std::max(needs_.minWidth[c], cell.minWidth);
            needs_.maxWidth[c] = std::max(needs_.maxWidth[c], cell.maxWidth);
            needs_.percent[c] = std::max(needs_.percent[c], percent);
            return;
        }
        const std::vector<std::size_t> spanned = Range(static_cast<std::size_t>(cell.column), static_cast<std::size_t>(cell.span));
        if (!mode_.withPercents) {
            RaiseInProportion(needs_.minWidth, spanned, cell.minWidth);
            RaiseInProportion(needs_.maxWidth, spanned, cell.maxWidth);
            return;
        }
        AddSpanningWithPercent(cell, spanned, percent);
    }

    ColumnNeeds Finish() {
        // Spanning cells can raise a column's minimum past its maximum, for example through
        // ShareOut on minimums alone, so this restores maximum >= minimum.
        for (std::size_t c = 0; c < needs_.Count(); ++c) needs_.maxWidth[c] = std::max(needs_.maxWidth[c], needs_.minWidth[c]);
        // The arrays are moved out, so the measure must not be used afterwards.
        return std::move(needs_);
    }

private:
    int PercentOf(const CellNeed& cell) const {
        if (cell.percent > 0) return std::min(cell.percent, kWhole);
        if (cell.pixelWidth > 0 && mode_.reference >= 1) {
            // A pixel WIDTH of 200 against a reference of 800 gives 200 * 1000 / 800 = 250, that
            // is 25.0 %. A reference below 1 yields 0 and avoids dividing by zero.
            return static_cast<int>(std::min<Wide>(kWhole, Wide{cell.pixelWidth} * kWhole / mode_.reference));
        }
        return 0;
    }

    void AddSpanningWithPercent(const CellNeed& cell, const std::vector<std::size_t>& spanned, int percent) {
        std::vector<std::size_t> without;
        for (std::size_t c : spanned) {
            if (needs_.percent[c] == 0) without.push_back(c);
        }
        const Wide before = SumOver(needs_.percent, spanned);
        if (percent > 0) {
            // Spanned columns at 100 and 200 (S = 300) under a cell at P = 600 become 200 and 400.
            // The before > 0 test guards the division.
            if (without.empty() && percent > before && before > 0) {
                for (std::size_t c : spanned) needs_.percent[c] = Narrow(Wide{needs_.percent[c]} * percent / before);
            } else if (!without.empty() && percent > before) {
                // With P = 500 and S = 200 over two columns lacking a percentage, each gets 150.
                // If P - S is smaller than the number of such columns, the share truncates to 0,
                // they keep no percentage, and the width path below treats them as unpercented.
                const Wide share = (percent - before) / static_cast<Wide>(without.size());
                if (share > 0) {
                    for (std::size_t c : without) needs_.percent[c] = Narrow(share);
                    // Clearing the list sends the cell down the proportional branch, since every
                    // spanned column now holds a percentage.
                    without.clear();
                }
            }
        }
        if (without.empty()) {
            // Truncated shares can leave the columns' sum below P, for example 150 + 150 + S = 500
            // against P = 501. Dividing by the larger value keeps the parts within the cell's
            // width, and the floor of 1 prevents division by zero.
            const Wide total = std::max<Wide>({SumOver(needs_.percent, spanned), percent, 1});
            for (std::size_t c : spanned) {
                // A cell minimum of 300 over columns at 100 and 200 (total 300) raises their
                // minimums to at least 100 and 200.
                needs_.minWidth[c] = std::max(needs_.minWidth[c], Narrow(Wide{cell.minWidth} * needs_.percent[c] / total));
                needs_.maxWidth[c] = std::max(needs_.maxWidth[c], Narrow(Wide{cell.maxWidth} * needs_.percent[c] / total));
            }
            return;
        }
        std::vector<Wide> byMaximum;
        for (std::size_t c : without) byMaximum.push_back(needs_.maxWidth[c]);
        // A zero or negative shortfall, when the columns already cover the cell, leaves ShareOut
        // doing nothing. All-zero maximums give equal shares.
        ShareOut(needs_.minWidth, without, byMaximum, cell.minWidth - SumOver(needs_.minWidth, spanned));
        // The all-zero weights force equal parts of the maximum's shortfall.
        ShareOut(needs_.maxWidth, without, std::vector<Wide>(without.size(), 0),
                 cell.maxWidth - SumOver(needs_.maxWidth, spanned));
    }

    ColumnNeeds needs_;
    MeasureMode mode_;
};

// --- sharing a working width ------------------------------------------------

std::vector<int> GeneralRule(const ColumnNeeds& needs, int working) {
    const Wide totalMin = std::accumulate(needs.minWidth.begin(), needs.minWidth.end(), Wide{0});
    const Wide totalMax = std::accumulate(needs.maxWidth.begin(), needs.maxWidth.end(), Wide{0});
    if (totalMin >= working) return needs.minWidth;
    // Equal totals would make the divisor below zero, so the maximums are returned instead.
    if (working >= totalMax || totalMax == totalMin) return needs.maxWidth;
    std::vector<int> widths(needs.Count());
    for (std::size_t c = 0; c < needs.Count(); ++c) {
        const Wide room = needs.maxWidth[c] - needs.minWidth[c];
        // Minimums 50 and 100, maximums 150 and 100, working 200: the room is 100 and 0, so the
        // columns get 50 + 100 * 50 / 100 = 100 and 100. Truncation can leave the total a few
        // pixels short of working.
        widths[c] = Narrow(needs.minWidth[c] + room * (working - totalMin) / (totalMax - totalMin));
    }
    return widths;
}

// A table WIDTH: the whole working width is shared out.
std::vector<int> ShareTableWidth(const ColumnNeeds& needs, int working) {
    const std::size_t count = needs.Count();
    std::vector<int> widths(count);
    std::vector<bool> fixed(count, false);
    bool allPercent = true;
    for (std::size_t c = 0; c < count; ++c) {
        if (needs.percent[c] > 0) {
            const Wide share = Wide{working} * needs.percent[c] / kWhole;
            widths[c] = Narrow(std::max<Wide>(share, needs.minWidth[c]));
            // Working 1000 at 300 gives 300. A minimum of 350 wins instead, and that column is
            // fixed so that later cuts pass over it.
            fixed[c] = share <= needs.minWidth[c];
        } else {
            widths[c] = needs.minWidth[c];
            allPercent = false;
        }
    }
    const auto total = [&] { return std::accumulate(widths.begin(), widths.end(), Wide{0}); };
    const auto unfixedPercent = [&] {
        std::vector<std::size_t> columns;
        for (std::size_t c = 0; c < count; ++c) {
            if (needs.percent[c] > 0 && !fixed[c]) columns.push_back(c);
        }
        return columns;
    };
    Wide left = working - total();
    if (left > 0) {
        std::vector<std::size_t> targets;
        std::vector<Wide> weights;
        // If every percentage column is fixed, the target list is empty, and the room falls to the
        // final top-up at column 0.
        if (allPercent) {
            targets = unfixedPercent();
            for (std::size_t c : targets) weights.push_back(needs.percent[c]);
        } else {
            for (std::size_t c = 0; c < count; ++c) {
                if (needs.percent[c] > 0) continue;
                targets.push_back(c);
                weights.push_back(needs.maxWidth[c] - needs.minWidth[c]);
            }
        }
        ShareOut(widths, targets, weights, left);
    }
    // Columns cut to their minimum become fixed and drop out of the next pass, so each pass
    // spreads the remaining excess over fewer columns. A zero weight means none are left to cut.
    for (int pass = 0; pass < 4 && total() > working; ++pass) {
        const std::vector<std::size_t> targets = unfixedPercent();
        const Wide weight = SumOver(needs.percent, targets);
        if (weight == 0) break;
        const Wide excess = total() - working;
        for (std::size_t c : targets) {
            const Wide cut = excess * needs.percent[c] / weight;
            // Clamping at the minimum removes less than the cut, which is why another pass may
            // follow.
            if (widths[c] - cut <= needs.minWidth[c]) {
                widths[c] = needs.minWidth[c];
                fixed[c] = true;
            } else {
                widths[c] = Narrow(widths[c] - cut);
            }
        }
    }
    left = working - total();
    if (left > 0 && count > 0) {
        widths[0] = Narrow(widths[0] + left);
    } else if (left < 0) {
        // The excess is taken from the first unfixed columns onward, and no column is cut below
        // its minimum.
        for (std::size_t c = 0; c < count && left < 0; ++c) {
            if (fixed[c]) continue;
            const Wide give = std::min<Wide>(-left, widths[c] - needs.minWidth[c]);
            widths[c] = Narrow(widths[c] - give);
            left += give;
        }
    }
    return widths;
}

// No table WIDTH, percentages adding up to 1..1000.
std::vector<int> SharePercentages(ColumnNeeds needs, int working, Wide percentTotal) {
    const std::size_t count = needs.Count();
    Wide natural = 0;
    Wide otherMax = 0;
    bool others = false;
    for (std::size_t c = 0; c < count; ++c) {
        if (needs.percent[c] > 0) {
            // A maximum of 200 at 250 needs a natural width of 800 for its share to hold it.
            natural = std::max(natural, Wide{needs.maxWidth[c]} * kWhole / needs.percent[c]);
        } else {
            otherMax += needs.maxWidth[c];
            others = true;
        }
    }
    if (others && otherMax > 0) {
        // Other maximums of 300 with percentages totalling 400 need 300 * 1000 / 600 = 500. The
        // caller keeps the total at or below 1000, and exactly 1000 is handled without division.
        natural = std::max(natural, percentTotal >= kWhole ? Wide{30000} : otherMax * kWhole / (kWhole - percentTotal));
    }
    if (working >= natural) {
        std::vector<int> widths(count);
        std::vector<std::size_t> rest;
        std::vector<Wide> weights;
        Wide used = 0;
        for (std::size_t c = 0; c < count; ++c) {
            if (needs.percent[c] > 0) {
                // The widths here are built against the natural width rather than working.
                widths[c] = Narrow(std::max<Wide>(natural * needs.percent[c] / kWhole, needs.minWidth[c]));
                used += widths[c];
            } else {
                rest.push_back(c);
                weights.push_back(needs.maxWidth[c]);
            }
        }
        ShareOut(widths, rest, weights, natural - used);
        for (std::size_t c : rest) widths[c] = std::max(widths[c], needs.minWidth[c]);
        return widths;
    }
    // Too narrow: percentages that would cut a column below its minimum are
    // dropped, the others scaled down to fit and held there.
    Wide othersMin = 0;
    Wide shares = 0;
    for (std::size_t c = 0; c < count; ++c) {
        // Working 400 at 100 gives 40, below a minimum of 60, so that percentage is dropped and
        // the column is counted with the others.
        if (needs.percent[c] > 0 && Wide{working} * needs.percent[c] / kWhole < needs.minWidth[c]) needs.percent[c] = 0;
        if (needs.percent[c] > 0) {
            shares += Wide{working} * needs.percent[c] / kWhole;
        } else {
            othersMin += needs.minWidth[c];
        }
    }
    const Wide room = std::max<Wide>(working - othersMin, 0);
    for (std::size_t c = 0; c < count; ++c) {
        if (needs.percent[c] == 0) continue;
        Wide share = Wide{working} * needs.percent[c] / kWhole;
        // Shares of 500 against room of 400 are scaled, so a share of 250 becomes 200.
        if (shares > room) share = share * room / shares;
        // Setting minimum equal to maximum gives GeneralRule no room for this column, so it keeps
        // this width.
        needs.minWidth[c] = needs.maxWidth[c] = Narrow(std::max<Wide>(share, needs.minWidth[c]));
    }
    return GeneralRule(needs, working);
}

}  // namespace

ColumnNeeds MeasureColumns(std::vector<CellNeed> cells, std::size_t columns, const MeasureMode& mode) {
    // Most tables span no columns at all: their cells are in order already,
    // and a long one's need no sorting room as large as themselves.
    const auto bySpan = [](const CellNeed& a, const CellNeed& b) { return a.span < b.span; };
    if (!std::is_sorted(cells.begin(), cells.end(), bySpan)) std::stable_sort(cells.begin(), cells.end(), bySpan);
    ColumnMeasure measure(columns, mode);
    for (CellNeed& cell : cells) {
        // Cells outside the columns are ignored. Clamping the span keeps column + span within the
        // count, and raises a span below 1 to 1.
        if (cell.column < 0 || static_cast<std::size_t>(cell.column) >= columns) continue;
        cell.span = std::clamp(cell.span, 1, static_cast<int>(columns) - cell.column);
        measure.Add(cell);
    }
    return measure.Finish();
}

std::vector<int> ShareWidths(const ColumnNeeds& needs, int working, bool tableHasWidth) {
    const Wide totalMin = std::accumulate(needs.minWidth.begin(), needs.minWidth.end(), Wide{0});
    // This also covers a working width of 0 or below.
    if (totalMin >= working) return needs.minWidth;
    if (tableHasWidth) return ShareTableWidth(needs, working);
    const Wide percentTotal = std::accumulate(needs.percent.begin(), needs.percent.end(), Wide{0});
    // A percentage total of 0 or above 1000 goes straight to the general rule.
    if (percentTotal >= 1 && percentTotal <= kWhole) return SharePercentages(needs, working, percentTotal);
    return GeneralRule(needs, working);
}

}  // namespace quillery

/*
 * Decides from the viewer and document sizes which scroll bars show, then sizes the paint panel
 * and the bars from that choice and fills in the ranges and page steps.
 */
#include "controls/scroll_bars.h"

#include <algorithm>

namespace quillery {

ScrollBarLayout ArrangeScrollBars(const ScrollBarInput& in) {
    ScrollBarLayout out;
    const int documentWidth = std::min(in.documentWidth, kWidestDocument);
    const int edge = in.border == BorderStyle::NoFrame ? 0 : 1;
    const int bar = in.barWidth;
    const int need = 2 * in.marginWidth + documentWidth;
    const bool mayVertical = in.style == ScrollStyle::Vertical || in.style == ScrollStyle::Both;
    const bool mayHorizontal = in.style == ScrollStyle::Horizontal || in.style == ScrollStyle::Both;

    // A vertical bar also shows when only the horizontal one would leave the
    // document too little height.
    out.vertical = mayVertical && (in.documentHeight >= in.height - 2 ||
                                   (in.style == ScrollStyle::Both && in.documentHeight >= in.height - 2 - bar &&
                                    need > in.width - bar));
    // The horizontal bar also shows when the vertical one takes width that was just enough: width
    // 500, bar 16 and need 490 fit alone but not in 484.
    out.horizontal = mayHorizontal && (need > in.width || (out.vertical && need > in.width - bar));

    const int innerWidth = out.vertical ? in.width - bar : in.width;
    out.panel = platform::Rect{edge, edge, std::max(0, innerWidth - 2 * edge),
                               std::max(0, (out.horizontal ? in.height - bar : in.height) - 2 * edge)};

    out.horizontalBar = platform::Rect{edge, in.height - bar - edge, innerWidth - edge, bar};
    // The document width was capped at kWidestDocument above, and the range never drops below the
    // panel's width.
    out.horizontalMax = std::max({0, need, innerWidth - 2 * edge});
    out.horizontalPage = innerWidth;
    out.horizontalPageStep = std::max(1, innerWidth - 20);

    out.verticalBar = platform::Rect{in.width - bar - edge, edge, bar, out.panel.height};
    out.verticalMax = in.documentHeight;
    out.verticalPage = out.panel.height + 1;
    // A page step leaves one line step of the previous page in view.
    out.verticalPageStep = out.panel.height - kVerticalLineStep;
    return out;
}

}  // namespace quillery

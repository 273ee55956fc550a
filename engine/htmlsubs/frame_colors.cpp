/*
 * Picks a 3-D frame's two edge colours: below a colour depth of 2 both edges are black; otherwise
 * the dark edge is the shadow and the light edge is silver on a white page or in print, else the
 * highlight.
 */
#include "engine/htmlsubs/frame_colors.h"

#include "engine/htmlsubs/section_list.h"

namespace quillery {
namespace {

constexpr platform::Color kShadow = 0x808080;
constexpr platform::Color kHighlight = 0xFFFFFF;
constexpr platform::Color kSilver = 0xC0C0C0;
constexpr platform::Color kWhite = 0xFFFFFF;
constexpr platform::Color kBlack = 0x000000;

}  // namespace

FrameColors FrameColorsFor(const TSectionList& root, const platform::Canvas& canvas) {
    if (canvas.ColorDepth() < 2) return FrameColors{kBlack, kBlack};
    const bool onWhite = root.Background == kWhite || root.Printing || canvas.IsPrinting();
    return FrameColors{onWhite ? kSilver : kHighlight, kShadow};
}

}  // namespace quillery

#pragma once
// Pages without a window: `leafview --render PAGE OUT.png` lays a page out
// and paints it off screen, the whole page as tall as it is (a page larger
// than the largest picture shows its top-left part, and says so), and
// `leafview --dump-text PAGE` prints what Select All and Copy would give.
// Both are clients of the viewer core, as the window's viewer is, so they
// read, lay out and paint a page exactly as the screen does.
#include <string>

namespace quillery::viewer {

// Writes the page painted at `width` pixels as PNG; false (and a message on
// stderr) when it cannot.  File errors raise.
bool RenderPage(const std::string& page, const std::string& output, int width);

// The page's text as Select All and Copy give it, in UTF-8, lines ending
// with "\n".
std::string PageText(const std::string& page, int width);

}  // namespace quillery::viewer

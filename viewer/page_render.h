#pragma once
// Pages without a window: `leafview --render PAGE OUT.png` lays a page out
// and paints it off screen, the whole page as tall as it is, band by band
// into a PNG file written row by row (a page wider than the largest picture
// or taller than kMaxRenderHeight shows its top-left part, and says so),
// `leafview --dump-text PAGE` prints what Select All and Copy would give,
// and `leafview --print PAGE OUT.ps` prints a page to a PostScript file.
// Both are clients of the viewer core, as the window's viewer is, so they
// read, lay out and paint a page exactly as the screen does.
#include <iosfwd>
#include <string>

#include "controls/viewer_core.h"

namespace quillery::viewer {

// The document of one command-line run, read with no window and nobody
// listening.  A run ends the process as soon as its output is written,
// leaving this to the process's end: a big page is millions of small
// objects, and freeing them one by one would be a good part of the run.
struct HeadlessPage {
    DocumentHost host;
    ViewerCore core{host};
};

// The tallest picture --render writes: pages of millions of rows render
// whole, while a page made of nothing but huge pictures stays bounded.
inline constexpr int kMaxRenderHeight = 8 * 1024 * 1024;

// Reads `page` into `headless` and writes it painted at `width` pixels as
// PNG; false (and a message on stderr) when it cannot.  File errors raise.
bool RenderPage(HeadlessPage& headless, const std::string& page, const std::string& output, int width);

// Reads `page` into `headless` and prints pages `from` to `to` of it into
// the PostScript file `output`; false (and a message on stderr) when the
// page has no page in that range or no display can be opened (text is
// measured there).  Printer and file errors raise.
bool PrintPageToFile(HeadlessPage& headless, const std::string& page, const std::string& output, int from, int to);

// Reads `page` into `headless` and writes its text to `out` as Select All
// and Copy give it, in UTF-8, lines ending with "\n".
void WritePageText(HeadlessPage& headless, const std::string& page, int width, std::ostream& out);

// ---- Frame-set documents, shown by a frame viewer of a window's size.

// True when `page` is a frame-set document (a FRAMESET before any body
// content).
bool IsFrameSetPage(const std::string& page);

// Paints the frame set as a frame viewer `width` x `height` lays it out,
// each frame with its own document from its top, and writes it as PNG;
// false (and a message on stderr) when it cannot.
bool RenderFrameSet(const std::string& page, const std::string& output, int width, int height);

// Each frame's text in frame order, each under a line "== frame NAME: FILE"
// (NAME "-" for a frame without one; an empty frame has only its line).
std::string FrameSetText(const std::string& page, int width, int height);

}  // namespace quillery::viewer

#pragma once
// Printing a document: a print copy of it is laid out once for the
// printable width of the page, cut into pages at line boundaries and
// painted page by page on a printer, through the same paint path as the
// screen.  A line is never cut: one that does not fit at the bottom of a
// page is whited out there and printed at the top of the next one.  The
// viewer widget's PrintPages and `leafview --print` are its clients; it
// takes the document, not a widget.
//
// Units: margins are centimetres; everything handed to the header and
// footer is in screen pixels (96 to the inch), whatever the printer's
// resolution.
#include <functional>
#include <string>

#include "engine/htmlsubs/section_list.h"
#include "platform/core/printer.h"

namespace quillery {

struct PrintMargins {
    double left = 2.0;
    double top = 2.0;
    double right = 2.0;
    double bottom = 2.0;
};

// Draws a page's header or footer: the canvas has its origin at the top-left
// corner of the band (the printable area's left edge; text is placed by its
// baseline, as on every canvas), `width` and `height` are the band's size.  Setting `stopPrinting` ends the job after
// this page.
using PagePrinted = std::function<void(platform::Canvas& canvas, int page, int width, int height, bool& stopPrinting)>;

struct PrintSettings {
    PrintMargins margins;
    std::string title;  // the job's name in the print queue
    PagePrinted header;
    PagePrinted footer;
};

// Where the page's text goes.  Device values are in printer units from the
// printable area's corner; the others in screen pixels.
struct PrintFrame {
    int deviceLeft = 0;
    int deviceTop = 0;
    int deviceWidth = 0;
    int deviceHeight = 0;
    int left = 0;    // the text's left edge
    int top = 0;     // its top edge: the header's height
    int width = 0;   // the width the document is laid out in
    int height = 0;  // a page's share of the document
    int pageWidth = 0;   // the whole printable area
    int pageHeight = 0;
};

// The frame for a page with these margins; the unprintable bands count
// towards the margins.
PrintFrame ComputePrintFrame(const platform::PrinterPage& page, const PrintMargins& margins);

// Prints pages `fromPage` to `toPage` (from 1) of `document` as one job on
// `printer` (or the pages the reader chose in its print dialog, when it
// offers a range) and gives the number of the last page processed (0 when there
// was nothing to print or the reader cancelled).  When the document has no
// page in the range, the job is aborted and nothing comes out.  Printer
// errors raise PrinterError; a running job is aborted first.
int PrintDocument(const TSectionList& document, platform::Printer& printer, int fromPage, int toPage,
                  const PrintSettings& settings);

}  // namespace quillery

#include "controls/print_pages.h"

#include <cmath>

#include "platform/core/canvas_font.h"
#include "platform/core/canvas_measuring.h"
#include "platform/core/canvas_shifted.h"

namespace quillery {
namespace {

constexpr double kInchesPerCentimetre = 1.0 / 2.54;
constexpr platform::Color kPaper = 0xFFFFFF;

// a × b / c, rounded to nearest.
int MulDiv(int a, int b, int c) {
    return c == 0 ? 0 : static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

int CentimetresToDevice(double centimetres, int resolution) {
    return static_cast<int>(std::lround(kInchesPerCentimetre * centimetres * resolution));
}

// Aborts the job when printing ends by an exception.
class JobGuard {
public:
    explicit JobGuard(platform::Printer& printer) : printer_(printer) {}
    JobGuard(const JobGuard&) = delete;
    JobGuard& operator=(const JobGuard&) = delete;
    ~JobGuard() {
        if (!printer_.Printing()) return;
        try {
            printer_.Abort();
        } catch (const platform::PrinterError&) {
            // The job is gone either way; the first error is the one reported.
        }
    }

private:
    platform::Printer& printer_;
};

// One job: the print copy laid out for the frame, and the page loop.
class PageRun {
public:
    PageRun(TSectionList& copy, platform::Printer& printer, const PrintSettings& settings, const PrintFrame& frame)
        : copy_(copy), printer_(printer), settings_(settings), frame_(frame) {}

    int Run(int fromPage, int toPage);

private:
    void PrintPage(platform::Canvas& page, int counter, int y, bool& stop);
    void MeasurePage(platform::Canvas& page, int y);
    platform::Rect DocumentBand(int y) const { return platform::Rect{frame_.left, y, frame_.width, frame_.height}; }

    TSectionList& copy_;
    platform::Printer& printer_;
    const PrintSettings& settings_;
    const PrintFrame& frame_;
};

int PageRun::Run(int fromPage, int toPage) {
    int maxWidth = 0;
    int cursor = 0;
    // A printer may give each page a canvas of its own; they share one measurer.
    const int documentHeight =
        copy_.LayoutDocument(printer_.PageCanvas().Measurer(), 0, frame_.width, maxWidth, cursor);
    int counter = 1;
    int y = 0;
    bool finished = false;
    while (counter <= toPage && !finished) {
        bool stop = false;
        if (counter >= fromPage) {
            PrintPage(printer_.PageCanvas(), counter, y, stop);
        } else {
            MeasurePage(printer_.PageCanvas(), y);
        }
        // A page always moves on, even when nothing on it would fit.
        y = copy_.PageBottom > y ? copy_.PageBottom : y + frame_.height;
        finished = stop || y >= documentHeight;
        if (!finished && counter >= fromPage && counter < toPage) printer_.NewPage();
        ++counter;
    }
    const int lastPage = counter - 1;
    if (lastPage < fromPage) {
        printer_.Abort();
    } else {
        printer_.EndDoc();
    }
    return lastPage;
}

// The band of the document from `y` goes below the top margin; the clip
// keeps the margins clear; what the next page repeats is whited out.
void PageRun::PrintPage(platform::Canvas& page, int counter, int y, bool& stop) {
    platform::ShiftedCanvas document(page, 0, frame_.top - y);
    page.PushClip(platform::Rect{0, frame_.top - 1, frame_.left + frame_.width + 2, frame_.height + 3});
    copy_.PaintDocument(document, DocumentBand(y), frame_.width, frame_.left, 0);
    page.PopClip();
    const int pageEnd = y + frame_.height;
    document.FillRect(platform::Rect{frame_.left, copy_.PageBottom, frame_.width, pageEnd - copy_.PageBottom}, kPaper);
    document.FillRect(platform::Rect{frame_.left, y - frame_.top, frame_.width, frame_.top}, kPaper);
    if (settings_.header) settings_.header(page, counter, frame_.pageWidth, frame_.top, stop);
    if (settings_.footer) {
        const int footerTop = frame_.top + frame_.height;
        platform::ShiftedCanvas footer(page, 0, footerTop);
        settings_.footer(footer, counter, frame_.pageWidth, frame_.pageHeight - footerTop, stop);
    }
}

// Pages before the first one wanted are painted on nothing: only where
// they end is needed.
void PageRun::MeasurePage(platform::Canvas& page, int y) {
    platform::MeasuringCanvas nowhere(page.Measurer(), true, page.ColorDepth());
    copy_.PaintDocument(nowhere, DocumentBand(y), frame_.width, frame_.left, 0);
}

}  // namespace

PrintFrame ComputePrintFrame(const platform::PrinterPage& page, const PrintMargins& margins) {
    const int screen = platform::kPixelsPerInch;
    const int rx = page.resolutionX > 0 ? page.resolutionX : screen;
    const int ry = page.resolutionY > 0 ? page.resolutionY : screen;
    PrintFrame frame;
    frame.deviceLeft = CentimetresToDevice(margins.left, rx) - page.offsetX;
    const int right = CentimetresToDevice(margins.right, rx) - page.edgeRight;
    frame.deviceTop = CentimetresToDevice(margins.top, ry) - page.offsetY;
    const int bottom = CentimetresToDevice(margins.bottom, ry) - page.edgeBottom;
    frame.deviceWidth = page.width - (frame.deviceLeft + right);
    frame.deviceHeight = page.height - (frame.deviceTop + bottom);
    frame.left = MulDiv(frame.deviceLeft, screen, rx);
    frame.width = MulDiv(frame.deviceWidth, screen, rx);
    frame.top = MulDiv(frame.deviceTop, screen, ry);
    frame.height = MulDiv(frame.deviceHeight, screen, ry);
    frame.pageWidth = MulDiv(page.width, screen, rx);
    frame.pageHeight = MulDiv(page.height, screen, ry);
    return frame;
}

int PrintDocument(const TSectionList& document, platform::Printer& printer, int fromPage, int toPage,
                  const PrintSettings& settings) {
    if (document.Empty()) return 0;
    // The copy shares the document's host but must not tell it of its own
    // white background: the background is set directly.
    TSectionList copy(document);
    copy.SetYOffset(0);
    copy.Printing = true;
    copy.Background = kPaper;
    printer.Title = settings.title;
    try {
        printer.BeginDoc(platform::PageRange{fromPage, toPage});
    } catch (const platform::PrintCancelled&) {
        return 0;
    }
    JobGuard guard(printer);
    const PrintFrame frame = ComputePrintFrame(printer.Page(), settings.margins);
    if (frame.width <= 0 || frame.height <= 0) {
        throw platform::PrinterError("The print margins leave no room on the page");
    }
    copy.PageHeight = frame.height;
    // The print dialog's range, when the reader chose one there.
    const platform::PageRange pages = printer.Pages();
    return PageRun(copy, printer, settings, frame).Run(pages.from, pages.to);
}

}  // namespace quillery

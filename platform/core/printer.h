#pragma once
// A print job on some printer: the job's state and its checks, and what
// the page loop needs of the device.  Each kind of printer (the system's
// print queue, a PostScript file, a test printer) supplies the device
// half; the state is kept here so every kind refuses the same misuse with
// the same message.
//
// Device units: the printer's own pixels, `resolutionX` and `resolutionY`
// to the inch.  The page canvas is not in device units: it draws in screen
// pixels (96 to the inch), with (0, 0) the top-left corner of the printable
// area, and says IsPrinting().
#include <stdexcept>
#include <string>

#include "platform/core/canvas.h"

namespace quillery::platform {

// Every failure of a printer or a job ("Printer selected is not valid").
class PrinterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The reader closed the print dialog without printing.
class PrintCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "Printing cancelled"; }
};

// The printable area of a page and the unprintable bands round it, in
// device units.
struct PrinterPage {
    int width = 0;        // printable area
    int height = 0;
    int resolutionX = 96;  // device units to the inch
    int resolutionY = 96;
    int offsetX = 0;  // unprintable band on the left
    int offsetY = 0;  // and at the top
    int edgeRight = 0;
    int edgeBottom = 0;
};

// Pages of a job, counted from 1, both ends included.
struct PageRange {
    static constexpr int kLastPage = 1 << 30;  // "to the end"
    int from = 1;
    int to = kLastPage;
};

class Printer {
public:
    static constexpr std::size_t kMaxTitleLength = 31;

    Printer() = default;
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;
    virtual ~Printer() = default;  // kinds end a running job in their own destructor

    // The name the job is queued under; only its first 31 characters are used.
    std::string Title;

    // Starts a job on its first page, for the pages `asked`.  Raises
    // PrinterError when a job runs or the printer cannot be opened,
    // PrintCancelled when the reader says no.
    void BeginDoc(PageRange asked = {});
    void NewPage();
    void EndDoc();
    // Ends the job with nothing sent to the printer.
    void Abort();

    bool Printing() const { return printing_; }
    bool Aborted() const { return aborted_; }
    // The page being printed: 1 after BeginDoc, 0 after EndDoc.
    int PageNumber() const { return pageNumber_; }
    // The pages the job prints: those asked for, or those the reader chose
    // in the printer's dialog when it has one that offers a range.
    PageRange Pages() const { return pages_; }

    // The page's geometry, and the canvas of the current page; both only
    // while a job runs.  A canvas may last only for its page, but every
    // page's canvas has the same measurer, which lasts for the printer.
    PrinterPage Page();
    Canvas& PageCanvas();

protected:
    // Opens the job; a printer whose dialog offers a page range shows it
    // there and hands the reader's choice to ChoosePages.
    virtual void StartJob(const std::string& title) = 0;
    virtual void StartPage() = 0;
    virtual void EndPage() = 0;
    virtual void EndJob() = 0;
    virtual void AbortJob() = 0;
    virtual PrinterPage Geometry() = 0;
    virtual Canvas& CurrentCanvas() = 0;

    // Raises "Printer is not currently printing" when a job was expected
    // and "Printing in progress" when none was.
    void CheckPrinting(bool expected) const;
    void ChoosePages(PageRange chosen) { pages_ = chosen; }

private:
    bool printing_ = false;
    bool aborted_ = false;
    int pageNumber_ = 0;
    PageRange pages_;
};

}  // namespace quillery::platform

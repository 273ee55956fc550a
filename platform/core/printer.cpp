/*
 * Keeps a print job's state around the device hooks. Each public call first checks whether a job
 * should be running, then calls the printer's virtuals in order.
 */
#include "platform/core/printer.h"

namespace quillery::platform {

void Printer::CheckPrinting(bool expected) const {
    if (printing_ == expected) return;
    throw PrinterError(expected ? "Printer is not currently printing" : "Printing in progress");
}

void Printer::BeginDoc(PageRange asked) {
    CheckPrinting(false);
    pages_ = asked;
    StartJob(Title.substr(0, kMaxTitleLength));
    // This is set only after StartJob returns, so a PrinterError or PrintCancelled from StartJob
    // leaves no job marked as running.
    printing_ = true;
    aborted_ = false;
    pageNumber_ = 1;
    StartPage();
}

void Printer::NewPage() {
    CheckPrinting(true);
    EndPage();
    StartPage();
    ++pageNumber_;
}

void Printer::EndDoc() {
    CheckPrinting(true);
    if (aborted_) {
        AbortJob();
    } else {
        EndPage();
        EndJob();
    }
    printing_ = false;
    aborted_ = false;
    pageNumber_ = 0;
}

void Printer::Abort() {
    CheckPrinting(true);
    aborted_ = true;
    // Abort only marks the job; EndDoc then calls AbortJob in place of EndPage and EndJob.
    EndDoc();
}

PrinterPage Printer::Page() {
    CheckPrinting(true);
    return Geometry();
}

Canvas& Printer::PageCanvas() {
    CheckPrinting(true);
    return CurrentCanvas();
}

}  // namespace quillery::platform

#include "platform/fltk/printer_fltk.h"

#include <FL/Fl.H>
#include <FL/Fl_Device.H>
#include <FL/Fl_PostScript.H>
#include <FL/Fl_Printer.H>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quillery::platform {
namespace {

constexpr int kPointsPerInch = 72;
// Screen pixels to points: the page canvas draws in screen pixels.
constexpr float kPixelsToPoints = static_cast<float>(kPointsPerInch) / static_cast<float>(kPixelsPerInch);

// What FLTK's start_job answers when the reader closes the dialog.
constexpr int kDialogCancelled = 1;
// The most pages the print dialog offers: the viewer's Print command's range.
constexpr int kDialogPages = 9999;

}  // namespace

FltkPrinter::FltkPrinter() : system_(std::make_unique<Fl_Printer>()) {}

FltkPrinter::FltkPrinter(const std::string& postScriptFile)
    : file_(std::make_unique<Fl_PostScript_File_Device>()), path_(postScriptFile) {}

FltkPrinter::~FltkPrinter() {
    if (!Printing()) return;
    try {
        Abort();
    } catch (const PrinterError&) {
        // Nothing more can be done for a job that fails while it ends.
    }
}

Fl_Paged_Device& FltkPrinter::Device() {
    if (system_) return *system_;
    return *file_;
}

// The title has no place on FLTK's surfaces: the queue names the job itself.
void FltkPrinter::StartJob(const std::string&) {
    fl_open_display();
    if (file_) {
        // The device owns the stream from here and closes it at the job's end.
        std::FILE* stream = std::fopen(path_.c_str(), "w");
        if (stream == nullptr) throw PrinterError("Cannot write " + path_ + ": " + std::strerror(errno));
        if (file_->start_job(stream, 0, Fl_Paged_Device::A4, Fl_Paged_Device::PORTRAIT) != 0) {
            std::fclose(stream);
            throw PrinterError("Printer selected is not valid");
        }
    } else {
        // The page count is not known before the page is laid out for the
        // paper chosen: the dialog offers the pages asked for, at most
        // kDialogPages (its "To" field clamps to the count it is given).
        // "All" answers 1 to that count; a range up to it runs to the end.
        const PageRange asked = Pages();
        const int offered = std::clamp(asked.to, 1, kDialogPages);
        int from = 1;
        int to = offered;
        const int answer = system_->start_job(offered, &from, &to);
        if (answer == kDialogCancelled) throw PrintCancelled();
        if (answer != 0) throw PrinterError("Printer selected is not valid");
        ChoosePages(PageRange{std::max(from, 1), to >= offered ? asked.to : std::max(to, 1)});
    }
    jobOpen_ = true;
}

void FltkPrinter::StartPage() {
    Fl_Paged_Device& device = Device();
    if (device.start_page() != 0) throw PrinterError("Printer selected is not valid");
    pageOpen_ = true;
    if (page_.width <= 0) ReadGeometry(device);
    device.scale(kPixelsToPoints, kPixelsToPoints);
    canvas_ = std::make_unique<FltkCanvas>(measurer_, true);
}

// The page's size and bands, in points, before the page is scaled.
void FltkPrinter::ReadGeometry(Fl_Paged_Device& device) {
    int width = 0;
    int height = 0;
    device.printable_rect(&width, &height);
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    device.margins(&left, &top, &right, &bottom);
    page_ = PrinterPage{width, height, kPointsPerInch, kPointsPerInch, left, top, right, bottom};
}

void FltkPrinter::EndPage() {
    canvas_.reset();  // pops the clips the page left pushed
    if (pageOpen_) Device().end_page();
    pageOpen_ = false;
}

void FltkPrinter::EndJob() { CloseJob(); }

void FltkPrinter::AbortJob() {
    EndPage();
    CloseJob();
    if (file_) std::remove(path_.c_str());
}

void FltkPrinter::CloseJob() {
    if (jobOpen_) Device().end_job();
    jobOpen_ = false;
    Fl_Display_Device::display_device()->set_current();
}

}  // namespace quillery::platform

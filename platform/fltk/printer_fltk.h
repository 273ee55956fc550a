#pragma once
// Printers on FLTK's paged surfaces: the system's print queue (FLTK's
// print dialog first) and a PostScript file.  Pages are drawn through an
// FltkCanvas in screen pixels, scaled to the page, with FLTK's standard
// fonts so that PostScript keeps the text as text.  Drawing text measures
// it on the display, so a display must be open (or openable).
//
// Device units are PostScript points (72 to the inch); the unprintable
// bands are FLTK's page margins.
#include <memory>
#include <string>

#include "platform/core/printer.h"
#include "platform/fltk/canvas_fltk.h"

class Fl_Paged_Device;
class Fl_Printer;
class Fl_PostScript_File_Device;

namespace quillery::platform {

class FltkPrinter : public Printer {
public:
    // The printer the reader picks in FLTK's print dialog, with the pages
    // chosen there when the reader gives a range; closing the dialog
    // without printing raises PrintCancelled from BeginDoc.
    FltkPrinter();
    // A PostScript file at `path` on A4 paper, written over; a file that
    // cannot be written raises PrinterError from BeginDoc.  An aborted
    // job leaves no file.
    explicit FltkPrinter(const std::string& postScriptFile);

    ~FltkPrinter() override;  // aborts a job still running

protected:
    void StartJob(const std::string& title) override;
    void StartPage() override;
    void EndPage() override;
    void EndJob() override;
    void AbortJob() override;
    PrinterPage Geometry() override { return page_; }
    Canvas& CurrentCanvas() override { return *canvas_; }

private:
    Fl_Paged_Device& Device();
    void CloseJob();
    void ReadGeometry(Fl_Paged_Device& device);

    std::unique_ptr<Fl_Printer> system_;
    std::unique_ptr<Fl_PostScript_File_Device> file_;
    std::string path_;
    FltkMeasurer measurer_{FltkFontTable::PostScript};
    std::unique_ptr<FltkCanvas> canvas_;
    PrinterPage page_;
    bool pageOpen_ = false;
    bool jobOpen_ = false;
};

}  // namespace quillery::platform

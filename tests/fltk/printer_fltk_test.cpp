// The FLTK printers on a real display: a document printed to a PostScript
// file comes out on the pages the page loop counted, a job ended early
// leaves no file, and closing the print dialog prints nothing.
#include "platform/fltk/printer_fltk.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "controls/print_pages.h"
#include "controls/viewer_core.h"

namespace quillery {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

int CountOf(const std::string& text, const std::string& word) {
    int count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
    return count;
}

class FltkPrinterTest : public ::testing::Test {
protected:
    FltkPrinterTest() {
        // mkdtemp replaces the XXXXXX in place, so the template must be a writable array and not a
        // literal.
        char folder[] = "/tmp/quillery-print-XXXXXX";
        folder_ = mkdtemp(folder);
        std::string html;
        // 150 short lines make the document run to several printed pages; the first test expects
        // at least 3.
        for (int i = 0; i < 150; ++i) html += "A line of the page to print<BR>";
        WriteFile(folder_ + "/page.html", html);
        core_.LoadFile(folder_ + "/page.html");
    }
    // rmdir removes only an empty folder, so both files are removed before it.
    ~FltkPrinterTest() override {
        std::remove((folder_ + "/page.html").c_str());
        std::remove((folder_ + "/out.ps").c_str());
        rmdir(folder_.c_str());
    }
    static void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

    std::string folder_;
    // host_ is declared before core_ because core_ is built from it, and members are constructed
    // in declaration order.
    DocumentHost host_;
    ViewerCore core_{host_};
};

TEST_F(FltkPrinterTest, APostScriptFileHoldsThePagesCounted) {
    const std::string out = folder_ + "/out.ps";
    platform::FltkPrinter printer(out);
    PrintSettings settings;
    int footers = 0;
    settings.footer = [&](platform::Canvas& canvas, int, int width, int height, bool&) {
        ++footers;
        // An A4 page less FLTK's unprintable bands, in screen pixels.
        EXPECT_GT(width, 700);
        EXPECT_GT(height, 40);
        canvas.FillRect(platform::Rect{0, 0, width, 1}, 0x000000);
    };
    const int pages = PrintDocument(core_.Document(), printer, 1, 9999, settings);
    EXPECT_GE(pages, 3);
    EXPECT_EQ(footers, pages);
    EXPECT_FALSE(printer.Printing());
    const std::string postScript = ReadAll(out);
    // rfind starting at position 0 can match only at the start, so this tests the file's first
    // bytes.
    EXPECT_EQ(postScript.rfind("%!PS", 0), 0u);
    // The trailing space keeps the count from matching the "%%Pages:" trailer line.
    EXPECT_EQ(CountOf(postScript, "%%Page: "), pages);
    EXPECT_NE(postScript.find("%%Pages: " + std::to_string(pages)), std::string::npos);
}

TEST_F(FltkPrinterTest, AJobEndedEarlyLeavesNoFile) {
    const std::string out = folder_ + "/out.ps";
    {
        platform::FltkPrinter printer(out);
        printer.BeginDoc();
        printer.PageCanvas().FillRect(platform::Rect{0, 0, 10, 10}, 0);
        EXPECT_EQ(access(out.c_str(), F_OK), 0);
    }
    EXPECT_NE(access(out.c_str(), F_OK), 0);
    platform::FltkPrinter printer(out);
    // A page range past the document's last page still returns a page count, and no output file is
    // written.
    EXPECT_EQ(PrintDocument(core_.Document(), printer, 90, 99, PrintSettings{}), 3);
    EXPECT_NE(access(out.c_str(), F_OK), 0);
}

// Closes every window once the print dialog is up.
void CloseDialog(void*) {
    // The dialog may not be up yet, so the callback arms itself again every 0.1 seconds until some
    // window exists.
    if (Fl::first_window() == nullptr) {
        Fl::repeat_timeout(0.1, CloseDialog);
        return;
    }
    while (Fl_Window* window = Fl::first_window()) window->hide();
}

TEST_F(FltkPrinterTest, ClosingThePrintDialogPrintsNothing) {
    // Built without a file name, this printer opens the print dialog, and that dialog's event loop
    // is what runs the timeout.
    platform::FltkPrinter printer;
    Fl::add_timeout(0.3, CloseDialog);
    EXPECT_EQ(PrintDocument(core_.Document(), printer, 1, 9999, PrintSettings{}), 0);
    EXPECT_FALSE(printer.Printing());
    // Removes the timeout in case it is still armed because no window ever appeared.
    Fl::remove_timeout(CloseDialog);
}

}  // namespace
}  // namespace quillery

// Printing a document: pages are cut at line boundaries, every line comes
// out once and in order inside the margins, pages before the range are only
// measured, a range past the end aborts the job, and the header and footer
// get their bands.  Printed on the test canvas, one recording per job.
#include "controls/print_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "controls/viewer_core.h"
#include "platform/core/canvas_test_canvas.h"
#include "support/recording_host.h"
#include "test_support.h"

namespace quillery {
namespace {

// A printer whose pages are stretches of one test canvas's recording.
class TestPrinter : public platform::Printer {
public:
    // Stands in for a printer by recording every page on one TestCanvas and noting the job calls
    // made on it; page_ is returned unchanged as the page geometry.
    explicit TestPrinter(platform::PrinterPage page) : page_(page) {}

    platform::TestCanvas canvas{true};
    std::vector<std::size_t> pageStarts;  // index of each page's first recorded call
    std::string events;                   // "start end abort" as they came
    // When set, StartJob throws as a printer that cannot open would, and the base BeginDoc must
    // pass that message on.
    bool failToOpen = false;
    std::optional<platform::PageRange> dialogRange;  // the range a print dialog's reader chooses

    // Returns the recorded calls from this page's first one up to the next page's first, or to the
    // end for the last page; page must be below pageStarts.size().
    std::vector<std::string> PageCalls(std::size_t page) const {
        const auto& lines = canvas.Lines();
        const std::size_t end = page + 1 < pageStarts.size() ? pageStarts[page + 1] : lines.size();
        return {lines.begin() + static_cast<std::ptrdiff_t>(pageStarts[page]),
                lines.begin() + static_cast<std::ptrdiff_t>(end)};
    }

protected:
    void StartJob(const std::string& title) override {
        if (failToOpen) throw platform::PrinterError("Printer selected is not valid");
        events += "start(" + title + ") ";
        // Picks the range before any page starts, as a dialog would, overriding the from and to
        // given to PrintDocument.
        if (dialogRange) ChoosePages(*dialogRange);
    }
    // The recording's current length marks where this page's calls begin, so EndPage has nothing
    // to record.
    void StartPage() override { pageStarts.push_back(canvas.Lines().size()); }
    void EndPage() override {}
    void EndJob() override { events += "end"; }
    void AbortJob() override { events += "abort"; }
    platform::PrinterPage Geometry() override { return page_; }
    platform::Canvas& CurrentCanvas() override { return canvas; }

private:
    platform::PrinterPage page_;
};

// A 96-dpi page: device units are screen pixels.  2 cm = 76 pixels, so a
// page holds 400 - 152 = 248 pixels of the document.
platform::PrinterPage SmallPage() { return platform::PrinterPage{500, 400, 96, 96, 0, 0, 0, 0}; }
constexpr int kMargin = 76;
constexpr int kBand = 248;

// One text call's x, baseline and string, as parsed from the recording.
struct PrintedText {
    int x;
    int baseline;
    std::string text;
};

// The texts a page shows: drawn inside the text band and not whited out by
// a later fill.
std::vector<PrintedText> VisibleTexts(const std::vector<std::string>& calls) {
    // These match the TestCanvas recording lines for drawn text and for white fills, capturing
    // position, string and fill size.
    static const std::regex textCall(R"(^text (-?\d+),(-?\d+) '([^']*)')");
    static const std::regex whiteFill(R"(^fill (-?\d+),(-?\d+) (\d+)x(\d+) color=ffffff)");
    std::vector<PrintedText> texts;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        std::smatch m;
        if (!std::regex_search(calls[i], m, textCall)) continue;
        const PrintedText text{std::stoi(m[1]), std::stoi(m[2]), m[3]};
        bool covered = false;
        // Only later white fills count, and only by height: a fill covers the text when top ≤
        // baseline < top + height, whatever its x.
        for (std::size_t j = i + 1; j < calls.size(); ++j) {
            std::smatch f;
            if (!std::regex_search(calls[j], f, whiteFill)) continue;
            const int top = std::stoi(f[2]);
            covered = covered || (text.baseline >= top && text.baseline < top + std::stoi(f[4]));
        }
        // Baselines must lie strictly below the top margin and no lower than the band's bottom
        // edge, so from 77 to 324 on SmallPage.
        if (!covered && text.baseline > kMargin && text.baseline <= kMargin + kBand) texts.push_back(text);
    }
    return texts;
}

// client_ is declared before core_ so it is built first, since core_ is constructed from it.
class PrintPagesTest : public ::testing::Test {
protected:
    // A page of `count` numbered lines, every `headingEvery`th one a heading.
    void LoadLines(int count, int headingEvery = 0) {
        std::string html = "<TITLE>Numbered</TITLE>";
        for (int i = 1; i <= count; ++i) {
            char line[32];
            std::snprintf(line, sizeof line, "Line%03d", i);
            // The check headingEvery > 0 keeps i % 0 from being evaluated. With 3, Line003,
            // Line006 and so on become H1 headings of another height.
            const bool heading = headingEvery > 0 && i % headingEvery == 0;
            html += heading ? std::string("<H1>") + line + "</H1>" : std::string(line) + "<BR>";
        }
        const std::string path = folder_ / "lines.html";
        test::WriteFile(path, html);
        // The file lives in the fixture's scratch folder and is read through core_, whose
        // Document() the tests print.
        core_.LoadFile(path);
    }

    // Every line's words in print order, page by page.
    std::vector<std::vector<std::string>> Printed(const TestPrinter& printer) {
        // There is one entry per started page, so a page that shows no text still appears, empty.
        std::vector<std::vector<std::string>> pages;
        for (std::size_t p = 0; p < printer.pageStarts.size(); ++p) {
            pages.emplace_back();
            for (const PrintedText& text : VisibleTexts(printer.PageCalls(p))) pages.back().push_back(text.text);
        }
        return pages;
    }

    test::ScratchFolder folder_;
    testing::RecordingHost client_;
    ViewerCore core_{client_};
};

TEST_F(PrintPagesTest, EveryLinePrintsOnceInOrderWithinTheMargins) {
    // Plain lines, and lines of two heights, so page ends fall mid-line.
    for (const int headingEvery : {0, 3}) {
        LoadLines(60, headingEvery);
        TestPrinter printer(SmallPage());
        // 9999 reaches past the last page, and the returned count must equal the number of pages
        // started.
        const int last = PrintDocument(core_.Document(), printer, 1, 9999, PrintSettings{});
        // The default settings give an empty title, and a whole job ends rather than aborts.
        EXPECT_EQ(printer.events, "start() end");
        const auto pages = Printed(printer);
        ASSERT_EQ(static_cast<std::size_t>(last), pages.size());
        EXPECT_GT(last, 3);
        // expected runs on across pages, so any line missing, repeated or out of order breaks the
        // sequence, and ending at 61 proves all 60 lines printed.
        int expected = 1;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            EXPECT_FALSE(pages[p].empty()) << "page " << p + 1;
            for (const std::string& word : pages[p]) {
                char line[32];
                std::snprintf(line, sizeof line, "Line%03d", expected++);
                EXPECT_EQ(word, line) << "page " << p + 1 << " heading every " << headingEvery;
            }
            // Every visible text starts at or to the right of the left margin.
            for (const PrintedText& text : VisibleTexts(printer.PageCalls(p))) EXPECT_GE(text.x, kMargin);
        }
        EXPECT_EQ(expected, 61);
    }
}

TEST_F(PrintPagesTest, NoTextIsDrawnAcrossTheBottomMargin) {
    LoadLines(40, 4);
    TestPrinter printer(SmallPage());
    PrintDocument(core_.Document(), printer, 1, 9999, PrintSettings{});
    // Captures the baseline and the font size in points from a text call.
    static const std::regex textCall(R"(^text (-?\d+),(-?\d+) .*font=\S+ \S+ (\d+))");
    for (std::size_t p = 0; p < printer.pageStarts.size(); ++p) {
        for (const std::string& call : printer.PageCalls(p)) {
            std::smatch m;
            if (!std::regex_search(call, m, textCall)) continue;
            // A drawn line's descent stays above the bottom margin.
            const int px = platform::PointsToPixels(std::stoi(m[3]));
            // px * 4 / 5 is taken as the part above the baseline and the rest as descent. For px =
            // 20 that gives 20 - 16 = 4, so the baseline may reach 320 at most.
            EXPECT_LE(std::stoi(m[2]) + px - px * 4 / 5, kMargin + kBand) << call;
        }
    }
}

TEST_F(PrintPagesTest, PageRangesPrintTheirPagesOrAbort) {
    LoadLines(35);  // three pages
    TestPrinter whole(SmallPage());
    ASSERT_EQ(PrintDocument(core_.Document(), whole, 1, 9999, PrintSettings{}), 3);
    const auto wholePages = Printed(whole);
    ASSERT_EQ(wholePages.size(), 3u);
    // from and to are the range asked for, counter is what PrintDocument returns, and ending is
    // the last job event.
    struct Case {
        int from, to;
        int counter;
        const char* ending;
    };
    // PrintDocument returns the number of the last page it reached: 2 for the range 2..2. When the
    // range runs past the end it returns 3, whether the job ends or aborts because nothing in the
    // range exists.
    for (const Case& c : {Case{2, 2, 2, "end"}, Case{2, 9999, 3, "end"}, Case{3, 3, 3, "end"}, Case{5, 9, 3, "abort"},
                          Case{4, 9, 3, "abort"}}) {
        TestPrinter printer(SmallPage());
        EXPECT_EQ(PrintDocument(core_.Document(), printer, c.from, c.to, PrintSettings{}), c.counter);
        EXPECT_EQ(printer.events, std::string("start() ") + c.ending) << c.from << ".." << c.to;
        // The pages printed are those of the whole print, and nothing of the
        // pages before the range shows.
        std::vector<std::vector<std::string>> expected;
        // These are pages from to min(to, 3) of the whole print, and the list is empty when from
        // lies beyond page 3.
        for (int page = c.from; page <= std::min(c.to, 3); ++page) expected.push_back(wholePages[static_cast<std::size_t>(page - 1)]);
        auto printed = Printed(printer);
        // An aborted job may have started one page that shows nothing, and that counts as no
        // pages.
        if (expected.empty() && printed.size() == 1 && printed.front().empty()) printed.clear();
        EXPECT_EQ(printed, expected) << c.from << ".." << c.to;
    }
    // The range the reader chooses in the print dialog is what prints.
    TestPrinter chosen(SmallPage());
    chosen.dialogRange = platform::PageRange{2, 3};
    // The dialog's range of 2..3 replaces the 1..9999 asked for.
    EXPECT_EQ(PrintDocument(core_.Document(), chosen, 1, 9999, PrintSettings{}), 3);
    EXPECT_EQ(Printed(chosen), (std::vector{wholePages[1], wholePages[2]}));
}

TEST_F(PrintPagesTest, APageTagStartsANewPage) {
    const std::string path = folder_ / "break.html";
    // Four short lines would fit on one page, so only the PAGE tag can force the second page.
    test::WriteFile(path, "Line001<BR>Line002<PAGE>Line003<BR>Line004<BR>");
    core_.LoadFile(path);
    TestPrinter printer(SmallPage());
    EXPECT_EQ(PrintDocument(core_.Document(), printer, 1, 9999, PrintSettings{}), 2);
    EXPECT_EQ(Printed(printer), (std::vector<std::vector<std::string>>{{"Line001", "Line002"}, {"Line003", "Line004"}}));
}

TEST_F(PrintPagesTest, ALineTallerThanAPageRunsOverPagesAndTheJobEnds) {
    const std::string path = folder_ / "tall.html";
    // A 600-pixel line is taller than two 248-pixel bands, so it runs over at least three pages;
    // the upper bound leaves room for how the text lines fall around it.
    test::WriteFile(path, "Line001<BR><IMG SRC=\"absent.gif\" WIDTH=20 HEIGHT=600><BR>Line002<BR>Line003<BR>");
    core_.LoadFile(path);
    TestPrinter printer(SmallPage());
    const int pages = PrintDocument(core_.Document(), printer, 1, 9999, PrintSettings{});
    EXPECT_GE(pages, 3);
    EXPECT_LE(pages, 5);
    std::vector<std::string> lines;
    for (const auto& page : Printed(printer)) lines.insert(lines.end(), page.begin(), page.end());
    // The text lines still print once each and in order around the tall line.
    EXPECT_EQ(lines, (std::vector<std::string>{"Line001", "Line002", "Line003"}));
}

TEST_F(PrintPagesTest, HeaderAndFooterGetTheirBandsAndCanStopTheJob) {
    LoadLines(35);
    TestPrinter printer(SmallPage());
    PrintSettings settings;
    // The title is longer than 31 characters, and the one reaching StartJob is cut to its first
    // 31: 'A title longer than the thirty-'.
    settings.title = "A title longer than the thirty-one characters a queue keeps";
    std::vector<std::string> calls;
    // The header draws at the canvas origin and leaves the final bool, the stop flag, alone.
    settings.header = [&](platform::Canvas& canvas, int page, int width, int height, bool&) {
        calls.push_back("header " + std::to_string(page) + " " + std::to_string(width) + "x" + std::to_string(height));
        canvas.FillRect(platform::Rect{0, 0, 1, 1}, 0x123456);
    };
    settings.footer = [&](platform::Canvas& canvas, int page, int width, int height, bool& stop) {
        calls.push_back("footer " + std::to_string(page) + " " + std::to_string(width) + "x" + std::to_string(height));
        canvas.FillRect(platform::Rect{0, 0, 1, 1}, 0x654321);
        // Stopping after page 2 ends the three-page job normally, so the count is 2 and the last
        // event is end, not abort.
        stop = page == 2;
    };
    EXPECT_EQ(PrintDocument(core_.Document(), printer, 1, 9999, settings), 2);
    EXPECT_EQ(printer.events, "start(A title longer than the thirty-) end");
    // The footer's band is what is left below the text: 400 - (76 + 248).
    EXPECT_EQ(calls, (std::vector<std::string>{"header 1 500x76", "footer 1 500x76", "header 2 500x76",
                                                "footer 2 500x76"}));
    const auto page1 = printer.PageCalls(0);
    // The header's fill lands at 0,0, so its band starts at the page top; the footer's 0,0 lands
    // at 0,324, just below the text band.
    EXPECT_NE(std::find(page1.begin(), page1.end(), "fill 0,0 1x1 color=123456"), page1.end());
    EXPECT_NE(std::find(page1.begin(), page1.end(), "fill 0,324 1x1 color=654321"), page1.end());
}

// Expected frames are given in device pixels, then in 96-dpi pixels, then as the page size in
// 96-dpi pixels.
TEST(PrintFrameTest, MarginsAreCentimetresLessTheUnprintableEdges) {
    struct Case {
        platform::PrinterPage page;
        PrintMargins margins;
        PrintFrame expected;  // device left, top, width, height; left, top, width, height; page size
    };
    // A4 at 600 dpi with a printing offset of 100 and 120 device pixels.
    const platform::PrinterPage a4{4760, 6774, 600, 600, 100, 120, 100, 120};
    // In the second case the margins read as left, top, right, bottom in cm. The 0.5 cm top is 118
    // device pixels, and less 120 that gives -2, kept negative in device units and rounded to 0 in
    // pixels. The 0 bottom less 120 gives a height of 6774 + 2 + 120 = 6896.
    for (const Case& c : {
             Case{a4, PrintMargins{}, {372, 352, 4016, 6070, 60, 56, 643, 971, 762, 1084}},
             Case{a4, PrintMargins{1.0, 0.5, 3.0, 0.0}, {136, -2, 4015, 6896, 22, 0, 642, 1103, 762, 1084}},
             Case{SmallPage(), PrintMargins{}, {76, 76, 348, 248, 76, 76, 348, 248, 500, 400}},
         }) {
        const PrintFrame f = ComputePrintFrame(c.page, c.margins);
        const PrintFrame& e = c.expected;
        EXPECT_EQ((std::vector<int>{f.deviceLeft, f.deviceTop, f.deviceWidth, f.deviceHeight, f.left, f.top, f.width,
                                    f.height, f.pageWidth, f.pageHeight}),
                  (std::vector<int>{e.deviceLeft, e.deviceTop, e.deviceWidth, e.deviceHeight, e.left, e.top, e.width,
                                    e.height, e.pageWidth, e.pageHeight}));
    }
}

TEST(PrinterJobTest, MisuseAndFailuresGiveTheirMessages) {
    TestPrinter printer(SmallPage());
    // Runs the action and returns the message of the PrinterError it throws, or 'no error' if it
    // throws none.
    auto message = [](auto&& action) {
        try {
            action();
        } catch (const platform::PrinterError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    // Outside a job, NewPage and PageCanvas both refuse.
    EXPECT_EQ(message([&] { printer.NewPage(); }), "Printer is not currently printing");
    EXPECT_EQ(message([&] { printer.PageCanvas(); }), "Printer is not currently printing");
    // BeginDoc starts page 1 and a second BeginDoc is refused; NewPage counts on to 2, and EndDoc
    // resets the count to 0.
    printer.BeginDoc();
    EXPECT_EQ(printer.PageNumber(), 1);
    EXPECT_EQ(message([&] { printer.BeginDoc(); }), "Printing in progress");
    printer.NewPage();
    EXPECT_EQ(printer.PageNumber(), 2);
    printer.EndDoc();
    EXPECT_EQ(printer.PageNumber(), 0);
    TestPrinter broken(SmallPage());
    broken.failToOpen = true;
    // StartJob's error reaches the caller of BeginDoc unchanged, and no job is left open.
    EXPECT_EQ(message([&] { broken.BeginDoc(); }), "Printer selected is not valid");
    EXPECT_FALSE(broken.Printing());
}

TEST_F(PrintPagesTest, AFailureDuringTheJobAbortsIt) {
    LoadLines(35);
    TestPrinter printer(SmallPage());
    PrintSettings settings;
    settings.footer = [](platform::Canvas&, int page, int, int, bool&) {
        // Thrown from page 2's footer, the error leaves PrintDocument, but the job is aborted
        // first.
        if (page == 2) throw platform::PrinterError("The printer went away");
    };
    EXPECT_THROW(PrintDocument(core_.Document(), printer, 1, 9999, settings), platform::PrinterError);
    EXPECT_EQ(printer.events, "start() abort");
    EXPECT_FALSE(printer.Printing());
    // Margins that leave nothing to print on are refused, and abort too.
    TestPrinter tiny(platform::PrinterPage{100, 100, 96, 96, 0, 0, 0, 0});
    EXPECT_THROW(PrintDocument(core_.Document(), tiny, 1, 9999, PrintSettings{}), platform::PrinterError);
    EXPECT_EQ(tiny.events, "start() abort");
}

}  // namespace
}  // namespace quillery

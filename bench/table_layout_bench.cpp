// Layout of tables with the test canvas's fixed metrics and with real
// fonts (FreeType):
//
//   BM_NestedTables/D         laying out a page of D tables each nested in a
//                             cell of the one before (up to the reader's
//                             nesting cap of 200); must grow linearly with D
//   BM_TableRelayout/R        laying a laid-out table of R rows of 4 cells
//                             (a long index or listing: a link, a number, a
//                             sentence, a code) out again at another width,
//                             as a window resize does; target under 100 ms
//                             for 20,000 rows
#include <benchmark/benchmark.h>

#include <string>

#include "bench/layout_timing.h"
#include "engine/htmlsubs/section_list.h"
#include "engine/readhtml/readhtml.h"
#include "platform/core/canvas_freetype.h"
#include "platform/core/canvas_test_canvas.h"

namespace quillery::bench {
namespace {

class QuietHost : public DocumentHost {};

std::string NestedTables(int depth) {
    std::string html;
    for (int i = 0; i < depth; ++i) html += "<TABLE BORDER CELLPADDING=2><TR><TD>level " + std::to_string(i) + " of the nesting<TD>";
    html += "innermost";
    for (int i = 0; i < depth; ++i) html += "</TABLE>";
    return html;
}

std::string LongTable(int rows) {
    std::string html = "<TABLE BORDER=1 CELLPADDING=2>\n";
    for (int r = 0; r < rows; ++r) {
        html += "<TR><TD><A HREF=\"p" + std::to_string(r % 500) + ".htm\">Entry " + std::to_string(r) +
                "</A></TD><TD ALIGN=right>" + std::to_string(r * 37 % 99991) +
                "</TD><TD>a short description of the entry that wraps when the window is narrow</TD><TD>C" +
                std::to_string(100000 + r) + "</TD></TR>\n";
    }
    return html + "</TABLE>\n";
}

void ReadPage(TSectionList& root, const std::string& html) {
    TNameList names;
    ReadHtmlBuffer(root, names, html);
}

template <typename Measurer>
void NestedTablesLayout(benchmark::State& state) {
    QuietHost host;
    const std::string html = NestedTables(static_cast<int>(state.range(0)));
    TimeFirstLayout<Measurer>(state, host, [&](TSectionList& root) { ReadPage(root, html); });
}

template <typename Measurer>
void TableRelayout(benchmark::State& state) {
    QuietHost host;
    TimeRelayout<Measurer>(state, host, [&](TSectionList& root) { ReadPage(root, LongTable(static_cast<int>(state.range(0)))); });
}

void BM_NestedTables(benchmark::State& state) { NestedTablesLayout<platform::TestMeasurer>(state); }
void BM_NestedTablesRealFonts(benchmark::State& state) { NestedTablesLayout<platform::FreeTypeMeasurer>(state); }
void BM_TableRelayout(benchmark::State& state) { TableRelayout<platform::TestMeasurer>(state); }
void BM_TableRelayoutRealFonts(benchmark::State& state) { TableRelayout<platform::FreeTypeMeasurer>(state); }

BENCHMARK(BM_NestedTables)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
BENCHMARK(BM_NestedTablesRealFonts)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableRelayout)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_TableRelayoutRealFonts)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillery::bench

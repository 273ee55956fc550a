// Tables nested in tables measure each cell's content once per layout: the
// text a layout hands the measurer grows with the nesting depth, not with
// the number of enclosing tables of each cell.
#include <gtest/gtest.h>

#include <string>

#include "engine/htmlsubs/section_list.h"
#include "engine/htmlsubs/table.h"
#include "engine/readhtml/builder.h"
#include "platform/core/canvas_test_measurer.h"
#include "support/readhtml_page.h"

namespace quillery {
namespace {

// Counts the characters measured through it.
class CountingMeasurer : public platform::TestMeasurer {
public:
    std::size_t characters = 0;

    Fit FitText(const platform::Font& font, std::string_view latin1, int width) override {
        characters += latin1.size();
        return TestMeasurer::FitText(font, latin1, width);
    }
};

std::string Nested(int depth) {
    std::string html;
    for (int i = 0; i < depth; ++i) html += "<TABLE BORDER><TR><TD>cell text<TD>";
    for (int i = 0; i < depth; ++i) html += "</TABLE>";
    return html;
}

int Depth(const TCell& cell) {
    int depth = 0;
    for (const auto& section : cell) {
        if (const auto* table = dynamic_cast<const ThtmlTable*>(section.get())) {
            for (const TCellList& row : table->Rows) {
                for (const TCellObj& c : row.Cells) {
                    if (c.Cell) depth = std::max(depth, 1 + Depth(*c.Cell));
                }
            }
        }
    }
    return depth;
}

std::size_t CharactersMeasured(testing::ReadPage& page, CountingMeasurer& measurer, int width) {
    const std::size_t before = measurer.characters;
    int maxWidth = 0;
    int cursor = 0;
    page.doc.root.LayoutDocument(measurer, 0, width, maxWidth, cursor);
    return measurer.characters - before;
}

TEST(TableMeasureOnce, MeasuringGrowsLinearlyWithTheNestingDepth) {
    // Each table takes a few of the builder's nesting levels: the deepest
    // page here reaches the cap.
    const int deepest = THtmlBuilder::kMaxNesting;
    std::size_t previous = 0;
    int previousDepth = 1;
    for (int depth = deepest / 8; depth <= deepest; depth *= 2) {
        testing::ReadPage page(Nested(depth));
        const int built = Depth(page.doc.root);
        CountingMeasurer measurer;
        const std::size_t characters = CharactersMeasured(page, measurer, 20000);
        if (previous > 0) {
            // Twice the tables, twice the text: each cell's text is
            // measured once and laid out once, at any depth.
            EXPECT_EQ(characters * static_cast<std::size_t>(previousDepth), previous * static_cast<std::size_t>(built))
                << "depth " << built;
        }
        previous = characters;
        previousDepth = built;
    }
    EXPECT_GE(previousDepth, deepest / 4);
}

TEST(TableMeasureOnce, WidthsAreKeptUntilFontsOrMeasurerChange) {
    testing::ReadPage page(Nested(20));
    CountingMeasurer measurer;
    const std::size_t first = CharactersMeasured(page, measurer, 1500);
    const std::size_t again = CharactersMeasured(page, measurer, 1500);
    EXPECT_LT(again, first);  // laid out again, not measured again
    page.doc.root.RefreshFonts();
    EXPECT_EQ(CharactersMeasured(page, measurer, 1500), first);
    CountingMeasurer other;
    EXPECT_EQ(CharactersMeasured(page, other, 1500), first);
}

}  // namespace
}  // namespace quillery

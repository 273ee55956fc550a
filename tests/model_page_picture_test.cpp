// One whole page painted off screen, compared with the picture we looked at
// and kept: a heading, text round a left and a right float, an inline
// picture, a link, a bulleted and a numbered list, rules, pre-formatted
// lines and a selection.  Drawn with glyph boxes (the test metrics), so the
// picture does not depend on the machine's fonts.  To renew the fixture
// after a deliberate change: build/model_demo tests/fixtures/layout/
// model_page_boxes.png 640 --boxes, and look at it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/codecs/png_decoder.h"
#include "test_support.h"

namespace quillery {
namespace {

// Pixels whose channels differ by more than a little.
int DifferentPixels(const platform::RgbaImage& a, const platform::RgbaImage& b) {
    int different = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(a.pixels[i + c] - b.pixels[i + c]) > 16) {
                ++different;
                break;
            }
        }
    }
    return different;
}

TEST(ModelPagePicture, MatchesTheStoredPage) {
    test::ScratchFolder scratch;
    const std::string out = scratch / "page.png";
    const std::string command = std::string(QUILLERY_BUILD_DIR) + "/model_demo " + out + " 640 --boxes > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto painted = platform::DecodePng(test::ReadFile(out));
    const auto stored = platform::DecodePng(test::ReadFile(std::string(QUILLERY_FIXTURES) + "/layout/model_page_boxes.png"));
    ASSERT_TRUE(painted && stored);
    ASSERT_EQ(painted->width, stored->width);
    ASSERT_EQ(painted->height, stored->height);
    // A few pixels of slack (about 0.2 %) for rounding in picture scaling.
    EXPECT_LE(DifferentPixels(*painted, *stored), painted->width * painted->height / 500);
}

}  // namespace
}  // namespace quillery

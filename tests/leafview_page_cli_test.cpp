// `leafview --render PAGE OUT.png` and `leafview --dump-text PAGE`: a real
// page of the sample book read, laid out and painted with no display.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/codecs/png_decoder.h"
#include "support/gif_encoder.h"
#include "support/png_rows.h"
#include "test_support.h"

namespace quillery {
namespace {

const std::string kLeafview = std::string(QUILLERY_BUILD_DIR) + "/leafview";
const std::string kManual = std::string(QUILLERY_SOURCE_DIR) + "/assets/sample-book/manual/";

// Runs the command with no display; its standard output and exit status.
std::string RunLeafview(const std::string& command, int& status) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(("DISPLAY= " + command).c_str(), "r"), ::pclose);
    std::array<char, 4096> block{};
    std::size_t got = 0;
    while ((got = std::fread(block.data(), 1, block.size(), pipe.get())) > 0) out.append(block.data(), got);
    status = ::pclose(pipe.release());
    return out;
}

TEST(LeafviewPageCli, DumpTextPrintsThePageAsCopyWouldGiveIt) {
    int status = -1;
    const std::string text = RunLeafview(kLeafview + " --dump-text " + kManual + "faq.html", status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(text.find("\nThe questions\n"), std::string::npos) << text;
    // List items sit one level in: three spaces.
    EXPECT_NE(text.find("\n   Why does the book ask for a password?"), std::string::npos) << text;
    // Entities decoded, lines joined as laid out, no markup left.
    EXPECT_NE(text.find("\"Selected text exceeds buffer size\""), std::string::npos) << text;
    EXPECT_EQ(text.find('<'), std::string::npos) << text;
}

TEST(LeafviewPageCli, DumpTextKeepsEveryWordOfALongParagraphAndListing) {
    std::vector<std::string> words;
    std::string joined;
    for (int i = 0; i < 6000; ++i) {
        words.push_back("word" + std::to_string(i));
        joined += words.back() + " ";
    }
    test::ScratchFolder scratch;
    for (const char* open : {"<P>", "<PRE>"}) {
        SCOPED_TRACE(open);
        test::WriteFile(scratch / "long.html", "<HTML><BODY>" + std::string(open) + joined + "\n</BODY></HTML>\n");
        int status = -1;
        std::istringstream text(RunLeafview(kLeafview + " --dump-text " + (scratch / "long.html"), status));
        EXPECT_EQ(status, 0);
        std::vector<std::string> read;
        for (std::string word; text >> word;) read.push_back(word);
        EXPECT_EQ(read, words);
    }
}

TEST(LeafviewPageCli, RenderPaintsTheWholePageAtTheGivenWidth) {
    test::ScratchFolder scratch;
    int status = -1;
    RunLeafview(kLeafview + " --render " + kManual + "faq.html " + (scratch / "faq.png") + " --width 500", status);
    ASSERT_EQ(status, 0);
    const auto picture = platform::DecodePng(test::ReadFile(scratch / "faq.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 500);
    EXPECT_GT(picture->height, 900);  // narrower than the window: the text runs longer
    // BODY BGCOLOR=WHITE: the margin is white.
    const std::uint8_t* corner = picture->Pixel(2, 2);
    EXPECT_EQ(corner[0] + corner[1] + corner[2], 3 * 255);
}

// A frame set shows as a window of the given size shows it: the contents
// frame's colour on the left, the tip's on the right, and each frame's text
// under its name.
TEST(LeafviewPageCli, FrameSetsRenderAsAWindowAndDumpFrameByFrame) {
    const std::string frameSet = std::string(QUILLERY_SOURCE_DIR) + "/assets/sample-book/frames/frameset.html";
    test::ScratchFolder scratch;
    int status = -1;
    RunLeafview(kLeafview + " --render " + frameSet + " " + (scratch / "set.png") + " --width 700 --height 300",
                status);
    ASSERT_EQ(status, 0);
    const auto picture = platform::DecodePng(test::ReadFile(scratch / "set.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 700);
    EXPECT_EQ(picture->height, 300);
    const auto colour = [&](int x, int y) {
        const std::uint8_t* pixel = picture->Pixel(x, y);
        return (pixel[0] << 16) | (pixel[1] << 8) | pixel[2];
    };
    EXPECT_EQ(colour(100, 290), 0xF3EBD3);  // 30%: the contents
    EXPECT_EQ(colour(600, 290), 0xFFFFF0);  // the rest: the tip

    const std::string text = RunLeafview(kLeafview + " --dump-text " + frameSet, status);
    EXPECT_EQ(status, 0);
    const std::size_t contents = text.find("== frame contents: ");
    const std::size_t page = text.find("== frame page: ");
    ASSERT_NE(contents, std::string::npos) << text;
    ASSERT_NE(page, std::string::npos) << text;
    EXPECT_LT(contents, text.find("Name files simply"));
    EXPECT_LT(contents, page);
    EXPECT_LT(page, text.find("Readers find their way"));
}

TEST(LeafviewPageCli, AHugeFloatGivesBoundedTextAndAWholePicture) {
    test::ScratchFolder scratch;
    test::WriteFile(scratch / "tiny.gif", test::SmallFramesGif(2, 2, 1));
    std::string lines;
    for (int i = 0; i < 100; ++i) lines += "line<BR>";
    test::WriteFile(scratch / "float.htm",
                    "<IMG SRC=\"tiny.gif\" ALIGN=LEFT WIDTH=2000000000 HEIGHT=2000000000> text\n" + lines);
    int status = -1;
    const std::string text = RunLeafview(kLeafview + " --dump-text " + (scratch / "float.htm"), status);
    EXPECT_EQ(status, 0);
    std::size_t found = 0;
    for (std::size_t at = text.find("line"); at != std::string::npos; at = text.find("line", at + 1)) ++found;
    EXPECT_EQ(found, 100u);
    // The float's own line, "text" and the lines: each indented by 2742
    // spaces at most (32000 pixels, three spaces for each 35).
    EXPECT_LE(text.size(), 102u * (2742 + 8));

    // Two floats as tall as a tag can make them, one below the other: the
    // page is taller than the largest picture, and renders whole.
    test::WriteFile(scratch / "tall.htm",
                    "<IMG SRC=tiny.gif ALIGN=LEFT WIDTH=1 HEIGHT=2000000000><BR CLEAR=ALL>"
                    "<IMG SRC=tiny.gif ALIGN=LEFT WIDTH=1 HEIGHT=2000000000><BR CLEAR=ALL>end");
    RunLeafview(kLeafview + " --render " + (scratch / "tall.htm") + " " + (scratch / "tall.png") + " --width 100",
                status);
    ASSERT_EQ(status, 0);
    int width = 0;
    int height = 0;
    EXPECT_TRUE(test::ForEachPngRow(scratch / "tall.png", width, height, [](int, const std::uint8_t*) {}));
    EXPECT_EQ(width, 100);
    EXPECT_GT(height, 2 * platform::kMaxImageSide - 2000);
}

// What one row of a rendered page holds.
struct RowColours {
    bool red = false;
    bool blue = false;
    bool dark = false;  // text
};

RowColours ColoursOf(const std::uint8_t* rgba, int width) {
    RowColours row;
    for (int x = 0; x < width; ++x, rgba += 4) {
        row.red |= rgba[0] == 255 && rgba[1] == 0 && rgba[2] == 0;
        row.blue |= rgba[0] == 0 && rgba[1] == 0 && rgba[2] == 255;
        row.dark |= rgba[0] + rgba[1] + rgba[2] < 150;
    }
    return row;
}

// A page 120,000 pixels tall, painted a band at a time: every row of the
// four stacked red pictures is there once (no band lost, none painted
// twice or shifted), and the blue picture and the last line close it.
TEST(LeafviewPageCli, RenderPaintsAPageFarTallerThanOnePicture) {
    test::ScratchFolder scratch;
    for (const auto& [name, index] : {std::pair{"red.gif", 0}, std::pair{"blue.gif", 1}}) {
        test::GifFrameRecipe frame;
        frame.width = 1;
        frame.height = 1;
        frame.indices = {static_cast<std::uint8_t>(index)};
        test::GifRecipe gif;
        gif.width = 1;
        gif.height = 1;
        gif.globalTable = {255, 0, 0, 0, 0, 255};
        gif.frames.push_back(frame);
        test::WriteFile(scratch / name, test::EncodeGif(gif));
    }
    std::string page = "<BODY BGCOLOR=WHITE TEXT=BLACK>";
    for (int i = 0; i < 4; ++i) page += "<IMG SRC=red.gif WIDTH=40 HEIGHT=30000><BR>";
    page += "<IMG SRC=blue.gif WIDTH=40 HEIGHT=20><BR>The end of the page";
    test::WriteFile(scratch / "tall.htm", page);
    int status = -1;
    RunLeafview(kLeafview + " --render " + (scratch / "tall.htm") + " " + (scratch / "tall.png") + " --width 100",
                status);
    ASSERT_EQ(status, 0);

    int width = 0;
    int height = 0;
    int redRows = 0;
    int lastRed = -1;
    int blueRows = 0;
    int firstBlue = -1;
    int lastText = -1;
    ASSERT_TRUE(test::ForEachPngRow(scratch / "tall.png", width, height, [&](int y, const std::uint8_t* rgba) {
        const RowColours row = ColoursOf(rgba, width);
        if (row.red) ++redRows, lastRed = y;
        if (row.blue && blueRows++ == 0) firstBlue = y;
        if (row.dark) lastText = y;
    }));
    EXPECT_EQ(width, 100);
    EXPECT_GT(height, 120000);
    EXPECT_EQ(redRows, 120000);
    EXPECT_EQ(blueRows, 20);
    EXPECT_GT(firstBlue, lastRed);
    EXPECT_GT(lastText, firstBlue + 20);
    EXPECT_LT(height - lastText, 60);
}

// Form controls have no window in a rendered page: each paints its picture
// where the window shows it, with what it holds (the edit box's text, the
// check, the chosen item, the memo's lines, the caption).  Each case is two
// pages on a green ground with green text: the first control shows more
// black than the second, and both show their box.
TEST(LeafviewPageCli, RenderPaintsFormControlsWithWhatTheyHold) {
    struct Case {
        const char* more;
        const char* less;
    };
    const Case cases[] = {
        {"<INPUT VALUE=\"Ann Lee\">", "<INPUT>"},
        {"<INPUT TYPE=password VALUE=secret>", "<INPUT TYPE=password>"},
        {"<INPUT TYPE=checkbox CHECKED>", "<INPUT TYPE=checkbox>"},
        {"<INPUT TYPE=radio CHECKED>", "<INPUT TYPE=radio>"},
        {"<INPUT TYPE=submit VALUE=\"Send it all\">", "<INPUT TYPE=submit VALUE=\" \">"},
        {"<SELECT><OPTION>-<OPTION SELECTED>Courier</SELECT>", "<SELECT><OPTION SELECTED>-<OPTION>Courier</SELECT>"},
        {"<SELECT SIZE=3><OPTION>Red<OPTION>Green<OPTION>Blue</SELECT>", "<SELECT SIZE=3><OPTION>R</SELECT>"},
        {"<TEXTAREA ROWS=2>memo one\nmemo two</TEXTAREA>", "<TEXTAREA ROWS=2></TEXTAREA>"},
    };
    test::ScratchFolder scratch;
    struct Ink {
        int dark = 0;
        int painted = 0;  // anything but the green ground
    };
    const auto render = [&](const std::string& control) {
        test::WriteFile(scratch / "form.htm", "<BODY BGCOLOR=#00FF00 TEXT=#00FF00><FORM>" + control + "</FORM>");
        int status = -1;
        RunLeafview(kLeafview + " --render " + (scratch / "form.htm") + " " + (scratch / "form.png") + " --width 400",
                    status);
        EXPECT_EQ(status, 0);
        Ink ink;
        int width = 0;
        int height = 0;
        EXPECT_TRUE(test::ForEachPngRow(scratch / "form.png", width, height, [&](int, const std::uint8_t* rgba) {
            for (int x = 0; x < width; ++x, rgba += 4) {
                ink.dark += rgba[0] + rgba[1] + rgba[2] < 150;
                ink.painted += !(rgba[0] == 0 && rgba[1] == 255 && rgba[2] == 0);
            }
        }));
        return ink;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.more);
        const Ink more = render(c.more);
        const Ink less = render(c.less);
        EXPECT_GT(more.dark, less.dark);
        EXPECT_GT(less.painted, 100);  // its box, even empty
    }
}

TEST(LeafviewPageCli, BadArgumentsGiveUsage) {
    int status = -1;
    RunLeafview(kLeafview + " --dump-text 2> /dev/null", status);
    EXPECT_NE(status, 0);
    RunLeafview(kLeafview + " --render " + kManual + "faq.html out.png --width 0 2> /dev/null", status);
    EXPECT_NE(status, 0);
    RunLeafview(kLeafview + " --dump-text " + kManual + "no-such-page.html 2> /dev/null", status);
    EXPECT_NE(status, 0);
}

}  // namespace
}  // namespace quillery

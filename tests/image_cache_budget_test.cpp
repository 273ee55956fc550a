// One document's pictures: every spelling of a file is one cache entry and
// one decode, and the pictures a document holds stay within its pixel
// budget.  The pictures are run-length bitmaps of a few dozen bytes that
// declare large sizes, as a hostile book would ship them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/viewer_core.h"
#include "engine/htmlsubs/section.h"
#include "engine/image_cache/fetch.h"
#include "platform/core/canvas_test_canvas.h"
#include "support/bmp_encoder.h"
#include "support/gif_encoder.h"
#include "support/recording_host.h"
#include "test_support.h"

namespace quillery {
namespace {

// An RLE8 bitmap of the given size whose data ends at once: every pixel
// takes palette colour 0.
std::string RunLengthBmp(int width, int height) {
    return test::EncodeBmp(
        test::BmpRecipe(width, height, 8).Compression(1).Palette({{0x20, 0x40, 0x60}}).Pixels(std::string("\x00\x01", 2)));
}

std::string AnimatedGif(int width, int height) { return test::SmallFramesGif(width, height, 2); }

std::vector<const TImageObj*> ImagesOf(TSectionList& document) {
    std::vector<const TImageObj*> images;
    for (const auto& section : document) {
        if (const auto* text = dynamic_cast<const TSection*>(section.get())) {
            for (const auto& image : text->Images) images.push_back(image.get());
        }
    }
    return images;
}

std::vector<ImagePlaceholder> Placeholders(TSectionList& document) {
    std::vector<ImagePlaceholder> placeholders;
    for (const TImageObj* image : ImagesOf(document)) placeholders.push_back(image->Placeholder());
    return placeholders;
}

class DocumentPictures : public ::testing::Test {
protected:
    DocumentPictures() { ProcessImageCache().Clear(); }
    ~DocumentPictures() override { ProcessImageCache().Clear(); }

    std::string Put(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ / name;
        test::WriteFile(path, bytes);
        return path;
    }
    // Loads the page into the core and lays it out (which fetches its pictures).
    void Show(ViewerCore& core, const std::string& name, const std::string& html) {
        core.LoadFile(Put(name, html));
        core.Layout(canvas_.Measurer(), 400);
    }

    test::ScratchFolder folder_;
    testing::RecordingHost client_;
    platform::TestCanvas canvas_;
};

TEST_F(DocumentPictures, EverySpellingOfAFileIsOneDecode) {
    // The hostile book's picture: 1 KB on disk, 32768 x 2048 decoded.
    std::filesystem::create_directories(folder_ / "sub");
    std::filesystem::create_directory_symlink(".", folder_ / "alias");
    Put("b.bmp", RunLengthBmp(32768, 2048));
    const std::vector<std::string> spellings = {
        "b.bmp",        "./b.bmp",        "sub/../b.bmp",     ".//b.bmp",           "sub/./../b.bmp",
        "./sub/../b.bmp", "sub/.././b.bmp", "././b.bmp",        "sub/../sub/../b.bmp", "b%2Ebmp",
        " b.bmp",       "b.bmp ",         "sub//../b.bmp",    "file://b.bmp",       "sub/../sub/./../b.bmp",
        "alias/b.bmp",  "alias/alias/b.bmp", "sub/../alias/b.bmp", "alias/./b.bmp",  "./alias/sub/../b.bmp"};
    std::string html;
    for (const std::string& name : spellings) html += "<IMG SRC=\"" + name + "\">\n";
    ViewerCore core(client_);
    Show(core, "page.htm", html + "the end");
    EXPECT_EQ(Placeholders(core.Document()), std::vector<ImagePlaceholder>(spellings.size(), ImagePlaceholder::None));
    EXPECT_EQ(ProcessImageCache().Count(), 1);
    EXPECT_EQ(core.Document().ImageFetcher().PixelsUsed(), 32768 * 2048);
    const std::vector<const TImageObj*> images = ImagesOf(core.Document());
    for (const TImageObj* image : images) EXPECT_EQ(&image->Picture(), &images.front()->Picture());
}

TEST_F(DocumentPictures, PicturesPastTheBudgetShowTheErrorPictureAndTheTextStays) {
    std::string html;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "p" + std::to_string(i) + ".bmp";
        Put(name, RunLengthBmp(1024, 1024));
        html += "word" + std::to_string(i) + " <IMG SRC=" + name + "> ";
    }
    ViewerCore core(client_);
    core.Document().ImageFetcher().SetPixelBudget(3 * 1024 * 1024 + 1024);
    Show(core, "page.htm", html + "last");
    using enum ImagePlaceholder;
    EXPECT_EQ(Placeholders(core.Document()), (std::vector<ImagePlaceholder>{None, None, None, Error, Error, Error, Error, Error}));
    EXPECT_EQ(ProcessImageCache().Count(), 3);  // what did not fit was never kept
    const std::string text = core.Text(canvas_.Measurer(), 400, TextForm::Terminal);
    for (int i = 0; i < 8; ++i) EXPECT_NE(text.find("word" + std::to_string(i)), std::string::npos) << text;
    EXPECT_NE(text.find("last"), std::string::npos) << text;
}

TEST_F(DocumentPictures, EachDocumentHasItsOwnBudgetAndANewPageStartsItAgain) {
    Put("a.bmp", RunLengthBmp(1000, 1000));
    Put("b.bmp", RunLengthBmp(1000, 1000));
    testing::RecordingHost otherClient;
    ViewerCore first(client_);
    ViewerCore second(otherClient);
    first.Document().ImageFetcher().SetPixelBudget(1000 * 1000);
    second.Document().ImageFetcher().SetPixelBudget(1000 * 1000);
    using enum ImagePlaceholder;
    Show(first, "both.htm", "<IMG SRC=a.bmp><IMG SRC=b.bmp>");
    EXPECT_EQ(Placeholders(first.Document()), (std::vector<ImagePlaceholder>{None, Error}));
    // The other document counts the cached picture against its own budget.
    Show(second, "b.htm", "<IMG SRC=b.bmp><IMG SRC=b.bmp>");
    EXPECT_EQ(Placeholders(second.Document()), (std::vector<ImagePlaceholder>{None, None}));
    Show(first, "b-again.htm", "<IMG SRC=b.bmp>");
    EXPECT_EQ(Placeholders(first.Document()), (std::vector<ImagePlaceholder>{None}));
    EXPECT_EQ(first.Document().ImageFetcher().PixelsUsed(), 1000 * 1000);
}

TEST_F(DocumentPictures, EveryCopyOfAnAnimatedGifCountsItsOwnComposition) {
    // The logical screen is large, the frames tiny: each image animates in
    // a composition of its own, the size of the screen.
    Put("anim.gif", AnimatedGif(2000, 1000));
    const std::int64_t screen = 2000 * 1000;
    const std::int64_t frames = 2 * 4;
    ViewerCore core(client_);
    core.Document().ImageFetcher().SetPixelBudget(frames + 3 * screen);
    Show(core, "page.htm", "<IMG SRC=anim.gif><IMG SRC=anim.gif><IMG SRC=anim.gif><IMG SRC=anim.gif>");
    using enum ImagePlaceholder;
    EXPECT_EQ(Placeholders(core.Document()), (std::vector<ImagePlaceholder>{None, None, None, Error}));
    EXPECT_EQ(core.Document().ImageFetcher().PixelsUsed(), frames + 3 * screen);
}

TEST_F(DocumentPictures, APictureLargerThanWhatIsLeftIsNotDecoded) {
    TStringBitmapList cache;
    TImageFetcher fetcher(cache, nullptr, 100 * 100);
    std::uint8_t transparent = 0;
    bool pending = false;
    bool fromCache = false;
    const std::string small = Put("small.bmp", RunLengthBmp(50, 100));
    EXPECT_FALSE(fetcher.FetchImage(small, transparent, pending, fromCache).Empty());
    for (const std::string& large : {Put("large.bmp", RunLengthBmp(100, 100)), Put("large.gif", AnimatedGif(100, 100))}) {
        EXPECT_TRUE(fetcher.FetchImage(large, transparent, pending, fromCache).Empty()) << large;
    }
    EXPECT_EQ(cache.Count(), 1);
    // A lower-left mask is a masked copy of the picture, and counts as one.
    transparent = 1;
    EXPECT_TRUE(fetcher.FetchImage(small, transparent, pending, fromCache).masked);
    EXPECT_EQ(fetcher.PixelsUsed(), 2 * 50 * 100);
    EXPECT_TRUE(fetcher.FetchImage(Put("dot.bmp", RunLengthBmp(1, 1)), transparent, pending, fromCache).Empty());
    fetcher.NewDocument();
    EXPECT_FALSE(fetcher.FetchImage(small, transparent, pending, fromCache).Empty());
    EXPECT_EQ(fetcher.PixelsUsed(), 2 * 50 * 100);
}

}  // namespace
}  // namespace quillery

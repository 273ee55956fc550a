/*
 * Tests how TImageFetcher turns a name into a FetchedImage, using a TStringBitmapList cache and a
 * RecordingHost whose request hooks can stand in for the files. Each test writes picture bytes
 * into a scratch folder with Put and then calls Fetch. Fetch resets the three out-parameters
 * before every FetchImage call, so transparent_, pending_ and fromCache_ show only that call's
 * result. Calling Release and then AgeAll on the cache acts as one page ending and the next one
 * loading. When a bitmapRequest hook is set, it is used instead of imageRequest, and imageRequest
 * is used instead of reading the file.
 */
#include "engine/image_cache/fetch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/htmlgif/htmlgif.h"
#include "support/bmp_encoder.h"
#include "support/gif_encoder.h"
#include "support/png_encoder.h"
#include "support/recording_host.h"
#include "test_support.h"

namespace quillery {
namespace {

using platform::RgbaImage;

// A 3 x 2 bitmap: top row white, red, blue; bottom row red, green, red.
// Its lower-left pixel is red, so a lower-left mask clears three pixels.
std::string RedCornerBmp() {
    // The rows are given top row first, which is also the order Alphas reports. Once the red
    // pixels are masked, the alphas read 255, 0, 255 for the top row and then 0, 255, 0 for the
    // bottom row.
    return test::EncodeBmp(test::BmpRecipe(3, 2, 24).Pixels(
        test::PackBmpRows({{0xFFFFFF, 0xFF0000, 0x0000FF}, {0xFF0000, 0x00FF00, 0xFF0000}}, 24, false)));
}

// Starts at byte 3 and steps by 4, so it reads the alpha byte of each RGBA pixel in row order. A 3
// x 2 picture gives six values.
std::vector<int> Alphas(const RgbaImage& image) {
    std::vector<int> alphas;
    for (std::size_t at = 3; at < image.pixels.size(); at += 4) alphas.push_back(image.pixels[at]);
    return alphas;
}

// A transparentIndex of -1 gives a GIF with no transparent colour, as the lower-left mask test
// shows.
std::string Gif(int frames, int transparentIndex) { return test::SmallFramesGif(2, 2, frames, transparentIndex); }

class ImageCacheFetch : public ::testing::Test {
protected:
    // The returned full path is the name given to the fetcher, and it is also the name the cache
    // entry is found by.
    std::string Put(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ / name;
        test::WriteFile(path, bytes);
        return path;
    }

    // transparent works both ways: it carries the mask request in and the kind of transparency
    // used back out. The two flags are cleared so that a true value from an earlier call cannot
    // look like this call's result.
    FetchedImage Fetch(const std::string& name, std::uint8_t transparent = 0) {
        transparent_ = transparent;
        pending_ = false;
        fromCache_ = false;
        return fetcher_.FetchImage(name, transparent_, pending_, fromCache_);
    }

    // Looks the entry up by the same path that Fetch was given.
    int UseCount(const std::string& name) { return cache_.Item(cache_.IndexOf(name)).UseCount; }

    test::ScratchFolder folder_;
    TStringBitmapList cache_;
    testing::RecordingHost requests_;
    // Members are built in the order they are declared, so cache_ and requests_ already exist when
    // the fetcher takes them.
    TImageFetcher fetcher_{cache_, &requests_};
    std::uint8_t transparent_ = 0;
    bool pending_ = false;
    bool fromCache_ = false;
};

// With the default MaxCache of 4, one AgeAll leaves the released entry in place. The second fetch
// raises its use count back to 1 and sets its age back to 0.
TEST_F(ImageCacheFetch, SecondPageTakesTheImageFromTheCache) {
    const std::string path = Put("pic.bmp", RedCornerBmp());
    const FetchedImage first = Fetch(path);  // page 1
    ASSERT_TRUE(first.bitmap);
    EXPECT_FALSE(fromCache_);
    EXPECT_EQ(UseCount(path), 1);
    cache_.Release(path);  // page 1 goes
    cache_.AgeAll();       // page 2 loads
    // With the file gone, the second fetch can only succeed from the cache.
    std::filesystem::remove(path);
    const FetchedImage second = Fetch(path);
    EXPECT_TRUE(fromCache_);
    EXPECT_EQ(second.bitmap, first.bitmap);
    EXPECT_EQ(UseCount(path), 1);
    EXPECT_EQ(cache_.Item(cache_.IndexOf(path)).Age, 0);
}

// With a cache count of 0, a single AgeAll is enough to drop the released entry, while the entry
// still in use stays.
TEST_F(ImageCacheFetch, MaxCacheZeroDropsUnusedEntriesAtTheNextLoad) {
    cache_.SetCacheCount(0);
    const std::string unused = Put("a.bmp", RedCornerBmp());
    const std::string used = Put("b.bmp", RedCornerBmp());
    ASSERT_FALSE(Fetch(unused).Empty());
    ASSERT_FALSE(Fetch(used).Empty());
    cache_.Release(unused);
    cache_.AgeAll();
    EXPECT_EQ(cache_.IndexOf(unused), -1);
    EXPECT_NE(cache_.IndexOf(used), -1);
    EXPECT_FALSE(Fetch(unused).Empty());
    EXPECT_FALSE(fromCache_);  // read from the file again
}

// Passing 1 asks for a lower-left mask. The lower-left pixel is red, so all three red pixels lose
// their alpha.
TEST_F(ImageCacheFetch, LowerLeftMaskOnRequestAndThePlainPictureWithout) {
    const std::string path = Put("pic.bmp", RedCornerBmp());
    const FetchedImage masked = Fetch(path, 1);
    ASSERT_TRUE(masked.bitmap);
    EXPECT_TRUE(masked.masked);
    EXPECT_EQ(transparent_, 1);
    EXPECT_EQ(Alphas(*masked.bitmap), (std::vector<int>{255, 0, 255, 0, 255, 0}));
    // The cached entry still gives a fully opaque picture when 0 is passed, so masking did not
    // overwrite the plain picture.
    const FetchedImage plain = Fetch(path, 0);
    EXPECT_TRUE(fromCache_);
    EXPECT_EQ(transparent_, 0);
    EXPECT_FALSE(plain.masked);
    EXPECT_EQ(Alphas(*plain.bitmap), (std::vector<int>(6, 255)));
}

// The entry was cached without a mask. A later request for one gets the masked picture, and the
// entry's Transparent field is set to 1.
TEST_F(ImageCacheFetch, CachedEntryGetsItsMaskWhenFirstAskedForOne) {
    const std::string path = Put("pic.bmp", RedCornerBmp());
    ASSERT_FALSE(Fetch(path, 0).masked);
    const FetchedImage masked = Fetch(path, 1);
    EXPECT_TRUE(fromCache_);
    EXPECT_TRUE(masked.masked);
    EXPECT_EQ(Alphas(*masked.bitmap), (std::vector<int>{255, 0, 255, 0, 255, 0}));
    EXPECT_EQ(cache_.Item(0).Transparent, 1);
}

// Palette entry 0 has alpha 0 and the samples are 1, 0, 1, so only the middle pixel turns
// transparent. The fetcher reports 3 and a mask even though 0 was requested.
TEST_F(ImageCacheFetch, PngWhoseFirstPaletteColourIsTransparent) {
    const std::string path = Put("pic.png", test::EncodePngForTest(test::PngRecipe(3, 1, 3)
                                                                       .Palette({{1, 2, 3}, {4, 5, 6}})
                                                                       .PaletteAlpha({0})
                                                                       .Samples({1, 0, 1})));
    const FetchedImage image = Fetch(path, 0);
    ASSERT_TRUE(image.bitmap);
    EXPECT_EQ(transparent_, 3);
    EXPECT_TRUE(image.masked);
    EXPECT_EQ(Alphas(*image.bitmap), (std::vector<int>{255, 0, 255}));
    Fetch(path, 0);
    EXPECT_EQ(transparent_, 3);  // passed back from the cache
}

// The alphas stored in the samples, 40 and 255, are kept as they are, and no transparency kind is
// reported.
TEST_F(ImageCacheFetch, PngKeepsItsOwnAlpha) {
    const std::string path = Put("pic.png", test::EncodePngForTest(test::PngRecipe(2, 1, 6).Samples({1, 2, 3, 40, 5, 6, 7, 255})));
    const FetchedImage image = Fetch(path, 0);
    ASSERT_TRUE(image.bitmap);
    EXPECT_EQ(transparent_, 0);
    EXPECT_EQ(Alphas(*image.bitmap), (std::vector<int>{40, 255}));
}

// The extension in capitals is still read as a JPEG. The fixture is 32 x 24, so Pixel(0, 23) is
// the lower-left pixel, and its alpha is cleared by the mask.
TEST_F(ImageCacheFetch, JpegFileWithLowerLeftMask) {
    const std::string path = Put("desk.JPG", test::ReadFile(std::string(QUILLERY_FIXTURES) + "/images/baseline.jpg"));
    const FetchedImage image = Fetch(path, 1);
    ASSERT_TRUE(image.bitmap);
    EXPECT_TRUE(image.masked);
    EXPECT_EQ(image.bitmap->Pixel(0, 23)[3], 0);
    EXPECT_EQ(image.bitmap->width, 32);
}

// A single-frame GIF is decoded into a bitmap rather than kept as a gif object. Its transparent
// index 1 is reported as 2, and the two index-1 pixels become clear.
TEST_F(ImageCacheFetch, StillGifBecomesAPictureWithItsTransparency) {
    const std::string path = Put("still.gif", Gif(1, 1));
    const FetchedImage image = Fetch(path, 0);
    ASSERT_TRUE(image.bitmap);
    EXPECT_FALSE(image.gif);
    EXPECT_EQ(transparent_, 2);
    EXPECT_TRUE(image.masked);
    EXPECT_EQ(Alphas(*image.bitmap), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(image.bitmap->Pixel(0, 0)[0], 10);
}

TEST_F(ImageCacheFetch, StillGifWithoutTransparencyTakesALowerLeftMask) {
    const std::string path = Put("STILL.GIF", Gif(1, -1));  // the extension in capitals still picks the GIF loader
    const FetchedImage image = Fetch(path, 1);
    ASSERT_TRUE(image.bitmap);
    EXPECT_EQ(transparent_, 1);
    EXPECT_EQ(Alphas(*image.bitmap), (std::vector<int>{255, 0, 0, 255}));  // lower-left is index 1
}

// A two-frame GIF is kept as a shared gif object. The second request gets the same object even
// though it asks for a mask, and since nothing was released in between, the use count reaches 2.
TEST_F(ImageCacheFetch, AnimatedGifStaysAGifAndIsShared) {
    const std::string path = Put("anim.gif", Gif(2, -1));
    const FetchedImage first = Fetch(path, 0);
    ASSERT_TRUE(first.gif);
    EXPECT_FALSE(first.bitmap);
    EXPECT_EQ(first.gif->FrameCount(), 2);
    const FetchedImage second = Fetch(path, 1);
    EXPECT_TRUE(fromCache_);
    EXPECT_EQ(second.gif, first.gif);
    EXPECT_EQ(UseCount(path), 2);
}

// The inputs are a BMP cut to 40 bytes, HTML saved as .png, a broken GIF header, a missing file, a
// folder and an empty name. None of them sets pending or leaves a cache entry.
TEST_F(ImageCacheFetch, WhatCannotBeLoadedGivesNothingAndIsNotCached) {
    const std::string broken = Put("broken.bmp", RedCornerBmp().substr(0, 40));
    const std::string text = Put("page.png", "<html>not a picture</html>");
    const std::string badGif = Put("bad.gif", "GIF89a broken");
    for (const std::string& name : {broken, text, badGif, folder_ / "missing.bmp", folder_.Path(), std::string()}) {
        EXPECT_TRUE(Fetch(name, 1).Empty()) << name;
        EXPECT_FALSE(pending_);
    }
    EXPECT_EQ(cache_.Count(), 0);
}

// A WaitStream reply means the picture will arrive later. The result is empty with pending set,
// the hook is called once with the name unchanged, and nothing is cached.
TEST_F(ImageCacheFetch, ImageRequestWaitMeansPending) {
    int calls = 0;
    requests_.imageRequest = [&](const std::string& name) {
        ++calls;
        EXPECT_EQ(name, "later.gif");
        return WaitStream();
    };
    EXPECT_TRUE(Fetch("later.gif").Empty());
    EXPECT_TRUE(pending_);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cache_.Count(), 0);
}

// reply is captured by reference, so each assignment changes what the next fetch reads. GIF
// transparent index 0 clears the first and last pixels and reports 2. A BMP stream still takes a
// requested mask. A short or empty stream gives nothing and does not set pending.
TEST_F(ImageCacheFetch, ImageRequestStreams) {
    std::string reply;
    requests_.imageRequest = [&](const std::string&) { return ImageStream(reply); };
    reply = Gif(1, 0);
    EXPECT_EQ(Alphas(*Fetch("a.gif").bitmap), (std::vector<int>{0, 255, 255, 0}));
    EXPECT_EQ(transparent_, 2);
    reply = test::ReadFile(std::string(QUILLERY_FIXTURES) + "/images/baseline.jpg");
    const FetchedImage jpeg = Fetch("b.jpg", 1);
    ASSERT_TRUE(jpeg.bitmap);
    EXPECT_EQ(transparent_, 0);  // a JPEG stream never takes a mask
    EXPECT_FALSE(jpeg.masked);
    reply = RedCornerBmp();
    EXPECT_TRUE(Fetch("c.bmp", 1).masked);
    reply = RedCornerBmp().substr(0, 19);  // under 20 bytes
    EXPECT_TRUE(Fetch("d.bmp").Empty());
    reply.clear();
    EXPECT_TRUE(Fetch("e.bmp").Empty());
    EXPECT_FALSE(pending_);
}

// The hook's empty stream is used even though the file exists, so the file is never read.
TEST_F(ImageCacheFetch, ImageRequestReplacesTheFiles) {
    const std::string path = Put("pic.bmp", RedCornerBmp());
    requests_.imageRequest = [](const std::string&) { return ImageStream(); };
    EXPECT_TRUE(Fetch(path).Empty());
}

// For "keyed", the key colour 4, 5, 6 clears the second pixel and 2 is reported. For "plain" with
// 1 passed, the lower-left pixel, which is the first pixel in a one-row picture, is cleared and 1
// is reported. An empty reply and a picture of height 0 both give nothing. imageRequest is never
// called, even for those failures.
TEST_F(ImageCacheFetch, BitmapRequest) {
    RgbaImage bitmap(2, 1);
    bitmap.pixels = {1, 2, 3, 255, 4, 5, 6, 255};
    bool imageRequested = false;
    requests_.imageRequest = [&](const std::string&) {
        imageRequested = true;
        return ImageStream();
    };
    requests_.bitmapRequest = [&](const std::string& name) {
        if (name == "keyed") return BitmapReply{bitmap, platform::Rgb{4, 5, 6}};
        if (name == "plain") return BitmapReply{bitmap, std::nullopt};
        if (name == "malformed") return BitmapReply{RgbaImage(3, 0), std::nullopt};
        return BitmapReply{};
    };
    const FetchedImage keyed = Fetch("keyed", 0);
    EXPECT_EQ(transparent_, 2);
    EXPECT_EQ(Alphas(*keyed.bitmap), (std::vector<int>{255, 0}));
    const FetchedImage plain = Fetch("plain", 1);
    EXPECT_EQ(transparent_, 1);
    EXPECT_EQ(Alphas(*plain.bitmap), (std::vector<int>{0, 255}));
    EXPECT_TRUE(Fetch("none").Empty());
    EXPECT_TRUE(Fetch("malformed").Empty());
    EXPECT_FALSE(imageRequested);
}

}  // namespace
}  // namespace quillery

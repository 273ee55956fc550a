/*
 * Checks the engine's pending image, error image and hand cursor against one set of expectations.
 * The pictures are checked twice, once decoded from the PNG files under assets/engine and once as
 * built into the program. Each must be 16 x 16: the pending picture fully opaque, the error
 * picture transparent at its corners with a strongly red opaque cross, and the hand opaque at its
 * hotspot.
 */
#include "engine/image_cache/builtin_images.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/codecs/png_decoder.h"
#include "test_support.h"

namespace quillery {
namespace {

using platform::RgbaImage;

const std::string kEngineAssets = std::string(QUILLERY_FIXTURES) + "/../../assets/engine/";

int Alpha(const RgbaImage& image, int x, int y) { return image.Pixel(x, y)[3]; }

bool Opaque(const RgbaImage& image) {
    // Starts at byte 3 and steps by 4 to visit each pixel's alpha byte; an image with no pixels
    // counts as opaque.
    for (std::size_t at = 3; at < image.pixels.size(); at += 4) {
        if (image.pixels[at] != 255) return false;
    }
    return true;
}

// What each picture must be, whether read from assets/ or from the program.
void CheckPending(const RgbaImage& image) {
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 16);
    EXPECT_TRUE(Opaque(image));
}

void CheckError(const RgbaImage& image) {
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 16);
    EXPECT_EQ(Alpha(image, 0, 0), 0);    // transparent round the page
    EXPECT_EQ(Alpha(image, 15, 15), 0);
    EXPECT_EQ(Alpha(image, 7, 8), 255);  // the cross
    EXPECT_GT(image.Pixel(7, 8)[0], 150);
}

void CheckHand(const CursorPicture& cursor) {
    ASSERT_EQ(cursor.image.width, 16);
    ASSERT_EQ(cursor.image.height, 16);
    EXPECT_EQ(cursor.hotX, 5);
    EXPECT_EQ(cursor.hotY, 0);
    EXPECT_EQ(Alpha(cursor.image, cursor.hotX, cursor.hotY), 255);  // the finger tip
    EXPECT_EQ(Alpha(cursor.image, 0, 0), 0);
}

TEST(BuiltinImages, AssetFilesAreWhatTheEngineExpects) {
    const auto pending = platform::DecodePng(test::ReadFile(kEngineAssets + "image-pending.png"));
    const auto error = platform::DecodePng(test::ReadFile(kEngineAssets + "image-error.png"));
    const auto hand = platform::DecodePng(test::ReadFile(kEngineAssets + "cursor-hand.png"));
    ASSERT_TRUE(pending && error && hand);
    CheckPending(*pending);
    CheckError(*error);
    // The PNG carries no hotspot, so the test supplies (5, 0), the hotspot that HandCursor must
    // also report.
    CheckHand(CursorPicture{*hand, 5, 0});
}

TEST(BuiltinImages, BuiltIntoTheProgram) {
    CheckPending(PendingImage());
    CheckError(ErrorImage());
    CheckHand(HandCursor());
}

}  // namespace
}  // namespace quillery

/*
 * Checks the assets compiled into the program against their files in the source tree's assets
 * folder and against the formats those files claim to be. The table kExpected drives most tests:
 * each row gives the name that FindAsset is asked for, the file to compare with, and the kind and
 * pixel size that the header must show. Small readers pull unsigned bytes and 16- and 32-bit
 * numbers out of a string_view, and WalkGif uses them to step through the GIF block structure,
 * counting frames and reading the loop setting. The last two tests hold EmbeddedAssetNames and
 * FindAsset to the same table, so that the set of names is exact and a lookup matches only an
 * exact name.
 */
#include "shared/embedded_assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "test_support.h"

namespace quillery {
namespace {

// The source tree's assets/ folder.
const std::string kAssetsFolder = std::string(QUILLERY_SOURCE_DIR) + "/assets/";

// Picks which header checks apply: only Png rows go through the IHDR test, and the one Gif row is
// checked by the GIF test.
enum class Kind { Png, Gif };

// Each row gives the lookup name, the file's path under assets/, its format and its expected size
// in pixels.
struct ExpectedAsset {
    const char* name;
    const char* pathInAssets;
    Kind kind;
    unsigned width;
    unsigned height;
};

const ExpectedAsset kExpected[] = {
    {"button-back.png", "buttons/button-back.png", Kind::Png, 20, 17},
    {"button-back-focus.png", "buttons/button-back-focus.png", Kind::Png, 20, 17},
    {"button-forward.png", "buttons/button-forward.png", Kind::Png, 20, 17},
    {"button-forward-focus.png", "buttons/button-forward-focus.png", Kind::Png, 20, 17},
    {"button-open.png", "buttons/button-open.png", Kind::Png, 20, 17},
    {"button-open-focus.png", "buttons/button-open-focus.png", Kind::Png, 20, 17},
    {"button-home.png", "buttons/button-home.png", Kind::Png, 20, 17},
    {"button-home-focus.png", "buttons/button-home-focus.png", Kind::Png, 20, 17},
    {"button-search.png", "buttons/button-search.png", Kind::Png, 20, 17},
    {"button-search-focus.png", "buttons/button-search-focus.png", Kind::Png, 20, 17},
    {"button-print.png", "buttons/button-print.png", Kind::Png, 20, 17},
    {"button-print-focus.png", "buttons/button-print-focus.png", Kind::Png, 20, 17},
    {"button-exit.png", "buttons/button-exit.png", Kind::Png, 20, 17},
    {"button-exit-focus.png", "buttons/button-exit-focus.png", Kind::Png, 20, 17},
    {"rhcorner.gif", "rhcorner.gif", Kind::Gif, 48, 36},
    {"image-pending.png", "engine/image-pending.png", Kind::Png, 16, 16},
    {"image-error.png", "engine/image-error.png", Kind::Png, 16, 16},
    {"cursor-hand.png", "engine/cursor-hand.png", Kind::Png, 16, 16},
};

// The cast to unsigned char keeps bytes of 0x80 and above from sign-extending, so each result lies
// in 0..255.
unsigned Byte(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}
// The most significant byte comes first, as PNG stores it: the bytes 00 00 00 14 give 20.
unsigned BigEndian32(std::string_view bytes, std::size_t at) {
    return Byte(bytes, at) << 24 | Byte(bytes, at + 1) << 16 | Byte(bytes, at + 2) << 8 | Byte(bytes, at + 3);
}
// The low byte comes first, as GIF stores it: the bytes 30 00 give 48.
unsigned LittleEndian16(std::string_view bytes, std::size_t at) {
    return Byte(bytes, at) | Byte(bytes, at + 1) << 8;
}

// What a walk over a GIF's blocks found; `wellFormed` is false when the walk
// ran off the end or met an unknown block.
struct GifWalk {
    bool wellFormed = false;
    int frames = 0;
    bool loopsForEver = false;
};

// Each sub-block is a length byte followed by that many data bytes, and a zero length ends the
// chain; the result is the index just past that zero, or past the end if the data runs out.
std::size_t SkipSubBlocks(std::string_view gif, std::size_t at) {
    while (at < gif.size() && Byte(gif, at) != 0) at += 1 + Byte(gif, at);
    return at + 1;
}

GifWalk WalkGif(std::string_view gif) {
    GifWalk walk;
    // The 6-byte signature and the 7-byte logical screen descriptor come before the first block.
    std::size_t at = 13;
    if (gif.size() < at) return walk;
    // When the top bit of the packed byte is set, a global colour table follows, 3 bytes per entry
    // for 2^(n+1) entries; low bits of 7 give 3 << 8 = 768 bytes.
    if (Byte(gif, 10) & 0x80) at += 3u << ((Byte(gif, 10) & 7) + 1);
    while (at < gif.size()) {
        const unsigned block = Byte(gif, at);
        // The GIF trailer is the only way the walk is marked well formed.
        if (block == 0x3B) {
            walk.wellFormed = true;
            return walk;
        }
        if (block == 0x21 && at + 2 < gif.size()) {
            const std::string_view body = gif.substr(at + 2);
            // body begins at the application block's size byte, so the identifier and its two
            // sub-block bytes take offsets 0 to 13 and the loop count is at 14 and 15; a count of
            // 0 means the animation repeats without end.
            if (Byte(gif, at + 1) == 0xFF && body.starts_with("\x0bNETSCAPE2.0\x03\x01") && body.size() > 15) {
                walk.loopsForEver = LittleEndian16(body, 14) == 0;
            }
            at = SkipSubBlocks(gif, at + 2);
        } else if (block == 0x2C && at + 10 < gif.size()) {
            ++walk.frames;
            const unsigned flags = Byte(gif, at + 9);
            // This skips the separator, the four 16-bit position and size fields and the packed
            // flags byte.
            at += 10;
            if (flags & 0x80) at += 3u << ((flags & 7) + 1);
            at = SkipSubBlocks(gif, at + 1);  // past the LZW code size
        } else {
            return walk;
        }
    }
    return walk;
}

TEST(EmbeddedAssets, EveryAssetIsBuiltInWithTheBytesOfItsFile) {
    for (const ExpectedAsset& expected : kExpected) {
        SCOPED_TRACE(expected.name);
        const std::string_view found = FindAsset(expected.name);
        // An ASSERT ends the whole test, so a missing asset also skips the rows after it.
        ASSERT_FALSE(found.empty());
        const std::string file = test::ReadFile(kAssetsFolder + expected.pathInAssets);
        // Compared as a truth value: a mismatch would otherwise print every byte.
        EXPECT_TRUE(found == file) << found.size() << " bytes built in, " << file.size() << " in the file";
    }
}

TEST(EmbeddedAssets, PicturesAreRgbaPngsOfTheirSize) {
    for (const ExpectedAsset& expected : kExpected) {
        if (expected.kind != Kind::Png) continue;
        SCOPED_TRACE(expected.name);
        const std::string_view png = FindAsset(expected.name);
        // 33 bytes hold the 8-byte signature and the complete IHDR chunk: 4 for the length, 4 for
        // the type, 13 of data and 4 of CRC.
        ASSERT_GE(png.size(), 33u);
        EXPECT_TRUE(png.starts_with("\x89PNG\r\n\x1a\n"));
        // The chunk type follows the signature and the 4-byte length.
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        EXPECT_EQ(BigEndian32(png, 16), expected.width);
        EXPECT_EQ(BigEndian32(png, 20), expected.height);
        EXPECT_EQ(Byte(png, 24), 8u);  // bits per channel
        EXPECT_EQ(Byte(png, 25), 6u);  // colour type: RGB with alpha
    }
}

TEST(EmbeddedAssets, EachButtonsTwoLooksDiffer) {
    for (const char* button : {"back", "forward", "open", "home", "search", "print", "exit"}) {
        SCOPED_TRACE(button);
        const std::string name = std::string("button-") + button;
        // Comparing views compares bytes, so two different assets with the same content would also
        // fail here.
        EXPECT_TRUE(FindAsset(name + ".png") != FindAsset(name + "-focus.png")) << "the same picture twice";
    }
}

TEST(EmbeddedAssets, CornerLogoIsASmallGifAnimationThatLoopsForEver) {
    const std::string_view gif = FindAsset("rhcorner.gif");
    // 13 bytes cover the signature, the logical screen size at offsets 6 and 8, and the packed
    // byte that WalkGif reads.
    ASSERT_GE(gif.size(), 13u);
    EXPECT_TRUE(gif.starts_with("GIF89a"));
    EXPECT_EQ(LittleEndian16(gif, 6), 48u);
    EXPECT_EQ(LittleEndian16(gif, 8), 36u);
    EXPECT_LE(gif.size(), 8u * 1024);
    const GifWalk walk = WalkGif(gif);
    EXPECT_TRUE(walk.wellFormed);
    EXPECT_GE(walk.frames, 6);
    EXPECT_LE(walk.frames, 12);
    EXPECT_TRUE(walk.loopsForEver);
}

TEST(EmbeddedAssets, NamesListEveryAssetOnce) {
    // Sorting both lists makes order irrelevant, while a duplicated or missing name still leaves
    // the vectors unequal.
    std::vector<std::string_view> names(EmbeddedAssetNames().begin(), EmbeddedAssetNames().end());
    std::vector<std::string_view> expected;
    for (const ExpectedAsset& asset : kExpected) expected.emplace_back(asset.name);
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

TEST(EmbeddedAssets, UnknownNamesGiveAnEmptyView) {
    const std::string_view unknown[] = {
        "",
        "rhcorner",
        "RHCORNER.GIF",
        "Button-Back.png",
        "buttons/button-back.png",
        "assets/rhcorner.gif",
        " rhcorner.gif",
        "rhcorner.gif ",
        std::string_view("rhcorner.gif\0", 13),
        "button-back.pn",
        "button-back.png.png",
    };
    for (std::string_view name : unknown) {
        SCOPED_TRACE(std::string(name));
        EXPECT_TRUE(FindAsset(name).empty());
    }
}

}  // namespace
}  // namespace quillery

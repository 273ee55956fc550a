/*
 * Checks ImageKindOf against a table of leading bytes. "GIF8" followed by anything other than a 9,
 * or by nothing at all, counts as Gif87. Letter case matters for "BM". A PNG needs its whole
 * eight-byte signature in order, while a JPEG needs only FF D8. The message streams the bytes so
 * that a failing case names itself.
 */
#include "platform/core/codecs/image_kind.h"

#include <gtest/gtest.h>

#include <string>

namespace quillery {
namespace {

using platform::ImageKind;
using platform::ImageKindOf;
using namespace std::string_literals;

TEST(ImageKindOfFirstBytes, Table) {
    const struct {
        std::string bytes;
        ImageKind kind;
    } cases[] = {
        {"GIF89a\x01\x00"s, ImageKind::Gif89},
        {"GIF87a\x01\x00"s, ImageKind::Gif87},
        {"GIF8"s, ImageKind::Gif87},  // nothing after the 8: not 89
        {"GIF8x"s, ImageKind::Gif87},
        {"GIF9"s, ImageKind::Unknown},
        {"GIF"s, ImageKind::Unknown},
        {"BM"s, ImageKind::Bitmap},
        {"BMP file"s, ImageKind::Bitmap},
        {"bm"s, ImageKind::Unknown},
        {"\x89PNG\r\n\x1a\n"s, ImageKind::Png},
        {"\x89PNG\r\n\x1a"s, ImageKind::Unknown},  // signature cut short
        {"\x89PNG\n\r\x1a\n"s, ImageKind::Unknown},
        {"\xFF\xD8"s, ImageKind::Jpeg},
        {"\xFF\xD8\xFF\xE0"s, ImageKind::Jpeg},
        {"\xFF\xD9"s, ImageKind::Unknown},
        {"\xFF"s, ImageKind::Unknown},
        {""s, ImageKind::Unknown},
        {"<html>"s, ImageKind::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(ImageKindOf(c.bytes), c.kind) << c.bytes;
}

}  // namespace
}  // namespace quillery

// Latin-1 text to the toolkit's UTF-8 and back.
#include "platform/core/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace quillery::platform {
namespace {

TEST(TextEncoding, EveryByteStringSurvivesTheRoundTrip) {
    std::string all;
    for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
    EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8(all)), all);
    // Bytes that already look like UTF-8 are still Latin-1 characters.
    EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8("caf\xC3\xA9")), "caf\xC3\xA9");
}

TEST(TextEncoding, TypedTextBecomesLatin1) {
    EXPECT_EQ(Utf8ToLatin1("Zur\xC3\xBC" "ck"), "Zur\xFC" "ck");
    EXPECT_EQ(Utf8ToLatin1("\xC2\xA0\xC3\xBF"), "\xA0\xFF");
    // Beyond Latin-1: the euro sign and an emoji.
    EXPECT_EQ(Utf8ToLatin1("5 \xE2\x82\xAC and \xF0\x9F\x98\x80"), "5 ? and ?");
}

TEST(TextEncoding, BytesThatAreNotUtf8PassThrough) {
    EXPECT_EQ(Utf8ToLatin1("a\xE9z"), "a\xE9z");          // a lone Latin-1 byte
    EXPECT_EQ(Utf8ToLatin1("\xC3"), "\xC3");              // cut-off sequence
    EXPECT_EQ(Utf8ToLatin1("\xC0\xAF"), "\xC0\xAF");      // overlong '/'
    EXPECT_EQ(Utf8ToLatin1("\xE2\x82"), "\xE2\x82");      // cut-off three-byte sequence
}

}  // namespace
}  // namespace quillery::platform

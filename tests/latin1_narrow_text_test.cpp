// Engine text kept one byte a character: UTF-8 decoded straight into it
// must give what decoding to code points and narrowing them gives.
#include <gtest/gtest.h>

#include <string>

#include "engine/latin1/narrow_text.h"
#include "engine/latin1/utf8.h"

namespace quillery {
namespace {

struct Utf8Case {
    const char* name;
    std::string utf8;
};

class NarrowTextUtf8 : public ::testing::TestWithParam<Utf8Case> {};

// Appended after text that already lists a wide character, so that the
// new ones must be listed at their place in the whole text.
TEST_P(NarrowTextUtf8, AppendsWhatTheDecoderReads) {
    const std::u32string before = U"\u4E2D x";
    NarrowText direct(before);
    direct.AppendUtf8(GetParam().utf8);
    const NarrowText decoded(before + Utf8Text(GetParam().utf8));
    EXPECT_EQ(direct, decoded);
    EXPECT_EQ(direct.Bytes(), decoded.Bytes());
    EXPECT_EQ(direct.HasWide(before.size(), direct.size()), decoded.HasWide(before.size(), decoded.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NarrowTextUtf8,
    ::testing::Values(Utf8Case{"Empty", ""}, Utf8Case{"AsciiLongerThanAWord", "the quick marmalade reader"},
                      Utf8Case{"Latin1StaysNarrow", "caf\xC3\xA9 na\xC3\xAFve \xC3\xBF"},
                      Utf8Case{"WideBetweenAsciiRuns", "abcdefghij \xCE\xBA\xCE\xB1 \xE4\xB8\xAD\xE6\x96\x87 klmnopqrstu"},
                      Utf8Case{"FourByteCharacter", "\xF0\x9F\x98\x80!"},
                      // Byte 1 marks wide characters: as a character it is listed too.
                      Utf8Case{"MarkerByteInsideAnAsciiRun", std::string("0123\x01" "4567\x01\x01" "89abcdef", 17)},
                      Utf8Case{"StrayContinuationAndBadLead", "a\x80" "b\xFF" "c"},
                      Utf8Case{"SequenceCutByItsEnd", "ab\xE4\xB8"},
                      Utf8Case{"SequenceCutByAnAsciiByte", "\xE4\xB8z\xCE"}),
    [](const ::testing::TestParamInfo<Utf8Case>& tested) { return std::string(tested.param.name); });

// A buffer reused from paragraph to paragraph is cleared between them:
// nothing of the last one's wide characters may show in the next.
TEST(NarrowTextClear, LeavesNoWideCharacterBehind) {
    NarrowText buffer;
    buffer.AppendUtf8("\xE4\xB8\xAD\xE6\x96\x87 wide");
    buffer.clear();
    EXPECT_FALSE(buffer.HasWide());
    buffer.AppendUtf8("ab\xCE\xBA");
    EXPECT_EQ(buffer, NarrowText(U"ab\u03BA"));
    EXPECT_EQ(buffer[0], U'a');
}

}  // namespace
}  // namespace quillery

// Engine text kept one byte a character: UTF-8 decoded straight into it
// must give what decoding to code points and narrowing them gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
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

// Long text is decoded sixteen bytes at a time, and a block that is not
// plainly well-formed a character at a time: every sequence, good or
// broken, at every place in a block and across the end of one, must read
// as the one-character decoder reads it.
TEST(NarrowTextBlocks, ReadWhatTheDecoderReadsAtEveryPlace) {
    static const std::string kSequences[] = {
        "\xC3\xA9", "\xCE\xBA", "\xE4\xB8\xAD", "\xE2\x80\x94", "\xF0\x9F\x98\x80", "\x01",
        "\xC0\x80", "\xC1\xBF",                      // overlong two-byte forms
        "\xE0\x80\x80", "\xE0\x9F\xBF",              // overlong three-byte forms
        "\xF0\x80\x80\x80", "\xF0\x8F\xBF\xBF",      // overlong four-byte forms
        "\xED\xA0\x80", "\xED\xBF\xBF",              // surrogates
        "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xFF", "\xFE\x80", "\xF8\x88\x80\x80\x80",
        "\x80", "\xBF\xBF", "\xE4\xB8", "\xF0\x9F\x98", "\xC3", "\xE4z\xAD"};
    const std::string mixed = "ab \xCE\xBA\xCE\xB1\xCF\x86\xCE\xAD \xE4\xB8\xAD\xE6\x96\x87 caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D xyz";
    for (const std::string& sequence : kSequences) {
        for (std::size_t offset = 0; offset < 26; ++offset) {
            const std::string lead(offset, 'a');
            // Inside the text, and at its end, where the last bytes are read apart.
            for (const std::string& utf8 : {lead + sequence + mixed + sequence + mixed, lead + sequence, mixed + lead + sequence}) {
                NarrowText text;
                text.AppendUtf8(utf8);
                ASSERT_EQ(text, Utf8Text(utf8)) << offset;
                ASSERT_EQ(text.Bytes(), NarrowText(Utf8Text(utf8)).Bytes()) << offset;
            }
        }
    }
    std::mt19937 random(2026);
    const auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    for (int round = 0; round < 3000; ++round) {
        std::string utf8;
        for (std::size_t piece = below(40); piece > 0; --piece) {
            utf8 += below(3) == 0 ? kSequences[below(std::size(kSequences))] : std::string(below(12), 'a' + static_cast<char>(below(26)));
        }
        NarrowText text;
        text.AppendUtf8(utf8);
        ASSERT_EQ(text, Utf8Text(utf8));
    }
}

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

// A text appended to itself: the wide list grows while it is read.
TEST(NarrowTextAppend, TakesItselfWhole) {
    NarrowText text(U"\u4E2D a \u03BA");
    text.append(text);
    EXPECT_EQ(text, std::u32string_view(U"\u4E2D a \u03BA\u4E2D a \u03BA"));
}

// The text as code points, from the bytes and the wide characters listed
// for the slice: what measuring and copying take instead of Expand.
std::u32string FromSlice(std::string_view bytes, std::span<const char32_t> wide) {
    std::u32string out;
    std::size_t next = 0;
    for (const char byte : bytes) {
        const bool listed = byte == kWideByte && next < wide.size();
        out.push_back(listed ? wide[next++] : static_cast<unsigned char>(byte));
    }
    EXPECT_EQ(next, wide.size());
    return out;
}

// Random text built by every kind of append, read back in random order and
// in order, against the same text kept as code points.  Long enough that
// look-ups start from the counts kept every few thousand bytes as well as
// from the last place read.
TEST(NarrowTextDifferential, ReadsBackWhatWasAppended) {
    std::mt19937 random(1998);
    const auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    static constexpr char32_t kSamples[] = {U'a', U' ', U'\x01', U'\x02', U'\xE9', U'\xFF', U'\u0100', U'\u03BA',
                                            U'\u4E2D', U'\u2014', U'\U0001F600', U'\uFFFD'};
    const auto character = [&] { return kSamples[below(std::size(kSamples))]; };
    for (int round = 0; round < 40; ++round) {
        NarrowText text;
        std::u32string expected;
        const std::size_t pieces = 1 + below(round < 30 ? 12 : 400);
        for (std::size_t piece = 0; piece < pieces; ++piece) {
            std::u32string chars(below(60), U'a');
            for (char32_t& c : chars) c = below(3) == 0 ? character() : U'a' + static_cast<char32_t>(below(26));
            switch (below(5)) {
                case 0: text.append(chars); break;
                case 1: for (const char32_t c : chars) text.push_back(c); break;
                case 2: text.append(NarrowText(chars)); break;
                case 3: text.AppendUtf8(Utf8Of(chars)); break;
                default: {
                    // Any bytes at all, cut sequences and stray bytes among them.
                    std::string bytes = Utf8Of(chars);
                    for (std::size_t k = below(4); k > 0 && !bytes.empty(); --k) {
                        bytes[below(bytes.size())] = static_cast<char>(below(256));
                    }
                    text.AppendUtf8(bytes);
                    chars = Utf8Text(bytes);
                }
            }
            expected += chars;
        }
        ASSERT_EQ(text.size(), expected.size());
        ASSERT_EQ(text, expected);  // in order
        for (int look = 0; look < 300; ++look) {
            const std::size_t i = below(expected.size() + 1);
            if (i < expected.size()) {
                ASSERT_EQ(text[i], expected[i]) << i;
            }
            const std::size_t count = below(expected.size() - i + 2);
            const std::u32string_view want = std::u32string_view(expected).substr(i, count);
            ASSERT_EQ(FromSlice(text.Slice(i, count), text.WideIn(i, count)), want) << i << "+" << count;
            std::u32string scratch;
            ASSERT_EQ(text.Expand(i, count, scratch), want);
            ASSERT_EQ(text.HasWide(i, count),
                      std::any_of(want.begin(), want.end(), [](char32_t c) { return c > 255 || c == 1; }));
        }
        const NarrowText copy(text);
        EXPECT_EQ(copy, text);
        EXPECT_EQ(copy, expected);
    }
}

}  // namespace
}  // namespace quillery

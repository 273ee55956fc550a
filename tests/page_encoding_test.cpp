// Choosing a page's encoding, decoding it, and the characters entities and
// references stand for.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/latin1/utf8.h"
#include "engine/readhtml/entities.h"
#include "engine/readhtml/page_encoding.h"
#include "engine/readhtml/utf8_check.h"

namespace quillery {
namespace {

struct DetectCase {
    const char* what;
    std::string bytes;
    bool isHtml;
    PageEncoding expected;
    // The number of leading bytes that make up a byte order mark.
    std::size_t bomLength;
};

// The cases fix this order: a byte order mark, then a META charset within the first 1024 bytes of
// HTML, then sniffing the content. Sniffing falls back to Windows-1252 when the bytes are not
// valid UTF-8 or have no multi-byte character. us-ascii and iso-8859-1 read as Windows-1252, an
// unknown label leaves the choice to the content, and a utf-16 label without a mark reads as
// UTF-8.
TEST(PageEncoding, ChoosesByBomThenMetaThenContent) {
    const std::string utf8Text = "caf\xC3\xA9";  // café
    const std::string cp1252Text = "\x93quoted\x94";
    // One invalid byte after otherwise valid UTF-8, as in the "stray byte" case, is enough to
    // choose Windows-1252 for the whole page.
    const DetectCase cases[] = {
        {"plain ASCII", "<p>hello", true, PageEncoding::Windows1252, 0},
        {"valid UTF-8 with a multi-byte character", "<p>" + utf8Text, true, PageEncoding::Utf8, 0},
        {"Windows-1252 quotes", "<p>" + cp1252Text, true, PageEncoding::Windows1252, 0},
        {"Latin-1 e-acute alone", "<p>caf\xE9", true, PageEncoding::Windows1252, 0},
        {"UTF-8 then one stray byte", "<p>" + utf8Text + "\xE9", true, PageEncoding::Windows1252, 0},
        {"UTF-8 BOM", "\xEF\xBB\xBF<p>x", true, PageEncoding::Utf8, 3},
        {"UTF-16LE BOM", "\xFF\xFE<\0p\0", true, PageEncoding::Utf16LE, 2},
        {"UTF-16BE BOM", "\xFE\xFF\0<\0p", true, PageEncoding::Utf16BE, 2},
        {"BOM beats META", "\xEF\xBB\xBF<meta charset=windows-1252>" + cp1252Text, true, PageEncoding::Utf8, 3},
        {"META charset", "<meta charset=\"utf-8\"><p>" + cp1252Text, true, PageEncoding::Utf8, 0},
        {"META http-equiv", "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">x", true,
         PageEncoding::Utf8, 0},
        {"META beats content", "<meta http-equiv=content-type content='text/html;charset=iso-8859-1'>" + utf8Text,
         true, PageEncoding::Windows1252, 0},
        {"us-ascii reads as Windows-1252", "<meta charset=us-ascii>" + utf8Text, true, PageEncoding::Windows1252, 0},
        {"unknown label: content decides", "<meta charset=klingon>" + utf8Text, true, PageEncoding::Utf8, 0},
        {"META UTF-16 without BOM reads as UTF-8", "<meta charset=utf-16>x", true, PageEncoding::Utf8, 0},
        {"META not in the first 1024 bytes", std::string(1100, ' ') + "<meta charset=utf-8>" + cp1252Text, true,
         PageEncoding::Windows1252, 0},
        {"text files skip META", "<meta charset=utf-8>" + cp1252Text, false, PageEncoding::Windows1252, 0},
        {"text files sniff UTF-8", utf8Text, false, PageEncoding::Utf8, 0},
        {"metadata is not meta", "<metadata charset=utf-8>" + cp1252Text, true, PageEncoding::Windows1252, 0},
    };
    for (const DetectCase& c : cases) {
        const EncodingChoice choice = DetectPageEncoding(c.bytes, c.isHtml);
        EXPECT_EQ(choice.encoding, c.expected) << c.what;
        EXPECT_EQ(choice.bomLength, c.bomLength) << c.what;
    }
}

TEST(PageEncoding, Utf8SequenceCutAtTheEndOfTheHeadStillCounts) {
    // "\xE2\x80" is a three-byte sequence missing its last byte. With true, a sequence cut at the
    // end of the examined head still counts as UTF-8; with false, it fails.
    EXPECT_TRUE(LooksLikeUtf8("ab\xC3\xA9 x\xE2\x80", true));
    EXPECT_FALSE(LooksLikeUtf8("ab\xC3\xA9 x\xE2\x80", false));
}

struct DecodeCase {
    const char* what;
    std::string bytes;
    std::u32string expected;
};

TEST(PageEncoding, Utf8DecodingReplacesEachBadSequenceOnce) {
    // Each maximal valid prefix of a sequence becomes one U+FFFD, and a byte that cannot continue
    // it starts anew. So "\xE2\x80z" gives one replacement, while "\xE0\x80\xAF" gives three,
    // because 0x80 cannot follow 0xE0 and each later byte is then a lone continuation.
    const DecodeCase cases[] = {
        {"two, three and four bytes", "\xC3\xA9\xE2\x80\x99\xF0\x9F\x98\x80", U"\u00E9\u2019\U0001F600"},
        {"lone continuation byte", "a\x80z", U"a\uFFFDz"},
        {"lead byte cut by ASCII", "a\xE2\x80z", U"a\uFFFDz"},
        {"overlong encodings", "\xC0\xAF\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"surrogate encoded", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"unfinished at the end", "ok\xF0\x9F\x98", U"ok\uFFFD"},
        {"bad lead bytes", "\xFE\xFF", U"\uFFFD\uFFFD"},
        {"runs of two- and three-byte characters", "\xCE\xBA\xCE\xB1 \xE4\xB8\xAD\xE6\x96\x87\xE0\xA4\x85\xED\x9F\xBF",
         U"\u03BA\u03B1 \u4E2D\u6587\u0905\uD7FF"},
        {"a run broken by a bad last byte", "\xE4\xB8\xAD\xE4\xB8z\xCE\xBA", U"\u4E2D\uFFFDz\u03BA"},
    };
    for (const DecodeCase& c : cases) {
        PageDecoder decoder(PageEncoding::Utf8);
        std::u32string out;
        decoder.Decode(c.bytes, out);
        // Finish flushes a sequence still held at the end of input as a single U+FFFD, which is
        // how "unfinished at the end" yields one replacement.
        decoder.Finish(out);
        EXPECT_EQ(out, c.expected) << c.what;
        // The copying form gives the same characters, and holds back only a
        // sequence cut off at the end.
        std::string copied;
        // With true, nothing is held back and replacements are written as UTF-8, so the copy must
        // equal the decoded characters re-encoded.
        EXPECT_EQ(AppendValidUtf8(c.bytes, copied, true), 0u) << c.what;
        EXPECT_EQ(copied, Utf8Of(c.expected)) << c.what;
    }
    std::string copied;
    // With false, an incomplete sequence at the end is held back and its length returned: the
    // three bytes of a cut four-byte character.
    EXPECT_EQ(AppendValidUtf8("ok\xF0\x9F\x98", copied, false), 3u);
    EXPECT_EQ(copied, "ok");
    copied.clear();
    // The complete two-byte character is copied, and the two bytes starting a three-byte one are
    // held.
    EXPECT_EQ(AppendValidUtf8("\xCE\xBA\xE4\xB8", copied, false), 2u);
    EXPECT_EQ(copied, "\xCE\xBA");
}

TEST(PageEncoding, SequencesSplitBetweenPiecesAreJoined) {
    const std::string bytes = "x\xF0\x9F\x98\x80y";
    // Every cut from 0 to 6 splits the four-byte character at each position. The decoder must
    // carry the partial sequence from one Decode call into the next.
    for (std::size_t cut = 0; cut <= 6; ++cut) {
        PageDecoder decoder(PageEncoding::Utf8);
        std::u32string out;
        decoder.Decode(std::string_view(bytes).substr(0, cut), out);
        decoder.Decode(std::string_view(bytes).substr(cut, 6 - cut), out);
        decoder.Finish(out);
        EXPECT_EQ(out, U"x\U0001F600y") << "cut at " << cut;
    }
    PageDecoder utf16(PageEncoding::Utf16LE);
    std::u32string out;
    const std::string pair("\x3D\xD8\x00\xDE" "A\0", 6);  // U+1F600 then 'A'
    // One byte at a time makes the decoder hold half a code unit and then a lone high surrogate
    // across calls. The literal's length is given because it contains NULs.
    for (const char c : pair) utf16.Decode(std::string_view(&c, 1), out);
    utf16.Finish(out);
    EXPECT_EQ(out, U"\U0001F600A");
}

// The whole-block check against the sequence-by-sequence one that sniffing
// uses (bytes followed by a complete character look like UTF-8 exactly when
// they are well-formed): every two-byte string, every string of up to four
// bytes at the bounds, and random longer strings of them.
TEST(PageEncoding, WellFormedCheckAgreesWithTheSequenceReader) {
    const auto agree = [](const std::string& bytes) {
        // Appending a complete two-byte character means that a sequence left open at the end of
        // bytes is followed by a complete character. With false the sequence reader must then
        // reject it, just as the whole-block check rejects a truncated end.
        return IsWellFormedUtf8(bytes) == LooksLikeUtf8(bytes + "\xC3\xA9", false);
    };
    const unsigned char bounds[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2,
                                    0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
    // All 65,536 two-byte strings are checked.
    for (unsigned first = 0; first < 256; ++first) {
        for (unsigned second = 0; second < 256; ++second) {
            ASSERT_TRUE(agree({static_cast<char>(first), static_cast<char>(second)})) << first << " " << second;
        }
    }
    std::string bytes;
    // The lambda takes itself as a parameter so it can recurse. It checks every string of 0 to 4
    // bytes drawn from the 25 bounds, which is 1 + 25 + 625 + 15,625 + 390,625 = 406,901 strings.
    const auto allAtTheBounds = [&](auto& self, std::size_t length) -> void {
        ASSERT_TRUE(agree(bytes));
        if (length == 4) return;
        for (const unsigned char byte : bounds) {
            bytes.push_back(static_cast<char>(byte));
            self(self, length + 1);
            bytes.pop_back();
        }
    };
    allAtTheBounds(allAtTheBounds, 0);
    // A fixed seed makes any failing string reproducible. Lengths run from 0 to 15 bytes.
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        bytes.assign(random() % 16, '\0');
        for (char& byte : bytes) byte = static_cast<char>(bounds[random() % std::size(bounds)]);
        ASSERT_TRUE(agree(bytes));
    }
}

// Copying a page piece by piece, wherever the pieces are cut, gives what
// copying it whole gives, bad sequences and all.
TEST(PageEncoding, Utf8CopiedInPiecesAsWhole) {
    std::mt19937 random(11);
    // The samples mix whole characters with pieces that are bad on their own, so both held tails
    // and replacements land at the cuts.
    const std::string samples[] = {"a", " ", "\xCE\xBA", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\xE0\xA4\x85",
                                   "\x80", "\xE0\x80", "\xED\xA0", "\xF4\x90", "\xC3", "\xFF"};
    for (int round = 0; round < 500; ++round) {
        std::string page;
        for (auto k = random() % 12; k > 0; --k) page += samples[random() % std::size(samples)];
        std::string whole;
        AppendValidUtf8(page, whole, true);
        for (std::size_t cut = 0; cut <= page.size(); ++cut) {
            std::string pieces;
            // The first piece is copied as not final, and the returned count of held bytes is at
            // most cut.
            const std::size_t held = AppendValidUtf8(std::string_view(page).substr(0, cut), pieces, false);
            // The second copy restarts at cut minus held, so the held bytes are read again
            // together with the rest. Without this step the copy would lose them.
            AppendValidUtf8(std::string_view(page).substr(cut - held), pieces, true);
            ASSERT_EQ(pieces, whole) << "cut at " << cut << " of round " << round;
        }
    }
}

TEST(PageEncoding, Utf16UnpairedSurrogatesAreReplaced) {
    PageDecoder decoder(PageEncoding::Utf16BE);
    std::u32string out;
    // 0xD83D followed by 'A' gives a replacement then 'A'. 0xDC00 is a low surrogate with no high
    // one, and the trailing single byte is flushed by Finish as a third replacement.
    decoder.Decode(std::string("\xD8\x3D\x00\x41\xDC\x00\x00", 7), out);  // high, 'A', low, half a unit
    decoder.Finish(out);
    EXPECT_EQ(out, U"\uFFFDA\uFFFD\uFFFD");
}

TEST(PageEncoding, Windows1252KeepsLatin1AndMapsTheHighControls) {
    std::string everyByte;
    // NUL is skipped. The run of bytes from 0x80 upwards contains no valid UTF-8 sequence, so the
    // content sniff picks Windows-1252.
    for (int b = 1; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
    const std::u32string decoded = DecodePage(everyByte, true);
    ASSERT_EQ(decoded.size(), everyByte.size());
    for (int b = 1; b < 256; ++b) {
        const char32_t c = decoded[static_cast<std::size_t>(b - 1)];
        // Outside 0x80–0x9F each byte maps to the code point of the same value. Inside that range
        // only spot checks follow.
        if (b < 0x80 || b > 0x9F) {
            EXPECT_EQ(c, static_cast<char32_t>(b)) << b;
        }
    }
    EXPECT_EQ(decoded[0x80 - 1], U'\u20AC');
    EXPECT_EQ(decoded[0x93 - 1], U'\u201C');
    EXPECT_EQ(decoded[0x97 - 1], U'\u2014');
    EXPECT_EQ(decoded[0x81 - 1], U'\u0081');  // unassigned: kept
}

TEST(Entities, AllHtml4NamesAndReferences) {
    struct Case {
        const char* name;
        std::optional<char32_t> expected;
    };
    // Names are case-sensitive, so "Rsquo" is not found, and "apos" is not among the names this
    // lookup knows.
    const Case names[] = {
        {"amp", U'&'},         {"nbsp", U'\u00A0'},  {"yuml", U'\u00FF'},  {"rsquo", U'\u2019'},
        {"lsquo", U'\u2018'},  {"mdash", U'\u2014'}, {"hellip", U'\u2026'}, {"euro", U'\u20AC'},
        {"Omega", U'\u03A9'},  {"omega", U'\u03C9'}, {"thetasym", U'\u03D1'}, {"diams", U'\u2666'},
        {"OElig", U'\u0152'},  {"zwnj", U'\u200C'},  {"Rsquo", std::nullopt}, {"apos", std::nullopt},
    };
    for (const Case& c : names) EXPECT_EQ(LookupHtml4Entity(c.name), c.expected) << c.name;

    // Values from 128 to 159 map like Windows-1252 bytes: 150 gives an en dash and 146 a right
    // quote, while the unassigned 129 is kept. Zero, surrogates, values past U+10FFFF and the
    // largest 64-bit value all give U+FFFD, so large values are rejected rather than wrapped.
    const std::pair<std::uint64_t, char32_t> references[] = {
        {65, U'A'},         {263, U'\u0107'},      {0x1F600, U'\U0001F600'}, {150, U'\u2013'},
        {146, U'\u2019'},   {129, U'\u0081'},      {0, U'\uFFFD'},           {0xD800, U'\uFFFD'},
        {0xDFFF, U'\uFFFD'}, {0x110000, U'\uFFFD'}, {~std::uint64_t{0}, U'\uFFFD'}, {0x10FFFF, U'\U0010FFFF'},
    };
    for (const auto& [value, expected] : references) EXPECT_EQ(CharacterReference(value), expected) << value;
}

}  // namespace
}  // namespace quillery

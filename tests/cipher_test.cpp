// The cipher shared by Bindery and the viewer: the transform, the key's
// safety for line-based files, and the page routines' line handling.
#include <gtest/gtest.h>

#include "shared/cipher.h"
#include "shared/errors.h"
#include "test_support.h"

namespace quillery {
namespace {

using test::ReadFile;
using test::ScratchFolder;
using test::WriteFile;

TEST(EncodeText, IsItsOwnInverseAndKeepsTheLength) {
    EXPECT_EQ(EncodeText(""), "");
    std::string all;
    for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
    for (const std::string& s : {all, std::string("Password"), std::string(1000, 'x')}) {
        const std::string encoded = EncodeText(s);
        EXPECT_EQ(encoded.size(), s.size());
        EXPECT_NE(encoded, s);
        EXPECT_EQ(DecodeText(encoded), s);
    }
}

TEST(EncodeText, FollowsTheKeyAndWrapsAfter38Characters) {
    const std::string_view key = CipherKey();
    ASSERT_EQ(key.size(), 38u);
    const std::string plain(40, 'A');
    const std::string encoded = EncodeText(plain);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const unsigned q = static_cast<unsigned char>(key[i % 38]) / 4;
        EXPECT_EQ(static_cast<unsigned char>(encoded[i]), (255u - 'A' + q) & 0xFFu) << "position " << i;
    }
    EXPECT_EQ(encoded[38], encoded[0]);
    EXPECT_EQ(encoded[39], encoded[1]);
}

TEST(EncodeText, PrintableTextStaysOnOneSettingsLine) {
    std::string printable;
    for (int c = 32; c <= 126; ++c) printable.push_back(static_cast<char>(c));
    for (unsigned char c : EncodeText(printable)) {
        EXPECT_GE(c, 137);
        EXPECT_LE(c, 254);
    }
}

// A tab, a line feed or a byte 128-255 (Windows-1252 characters, UTF-8
// sequences) must never encipher to a carriage return or the end-of-text
// byte at any key position, or the page would be split or cut short when it
// is read back.
TEST(EncodeText, KeyNeverProducesLineBreakOrEndOfText) {
    std::vector<unsigned char> risky = {9, 10};
    for (int c = 128; c <= 255; ++c) risky.push_back(static_cast<unsigned char>(c));
    for (unsigned char c : risky) {
        const std::string line(CipherKey().size(), static_cast<char>(c));
        const std::string encoded = EncodeText(line);
        for (std::size_t k = 0; k < encoded.size(); ++k) {
            EXPECT_NE(encoded[k], '\r') << "character " << int(c) << " at key position " << k;
            EXPECT_NE(encoded[k], '\x1a') << "character " << int(c) << " at key position " << k;
        }
    }
}

struct PageCase {
    const char* what;
    std::string plain;
    std::string roundTrip;  // what DecipherFile(EncipherFile(plain)) gives
};

TEST(CipherFiles, RoundTripNormalisesLineEnds) {
    const std::string highChars = "caf\xe9 \xa0\xff\ttab";
    const PageCase cases[] = {
        {"one line without line end", "<html>", "<html>\r\n"},
        {"CR LF lines", "a\r\nb\r\n", "a\r\nb\r\n"},
        {"bare CR ends a line", "a\rb", "a\r\nb\r\n"},
        {"line feeds alone are one line", "a\nb\nc\n", "a\nb\nc\n\r\n"},
        {"empty lines", "\r\n\r\nx", "\r\n\r\nx\r\n"},
        {"tabs and high characters", highChars + "\r\n", highChars + "\r\n"},
        {"end-of-text byte ends the page", "kept\r\n\x1a lost", "kept\r\n"},
        {"empty page", "", ""},
    };
    for (const PageCase& c : cases) {
        ScratchFolder dir;
        WriteFile(dir / "page.htm", c.plain);
        EncipherFile(dir / "page.htm", dir / "enc.htm");
        const std::string enciphered = ReadFile(dir / "enc.htm");
        EXPECT_EQ(enciphered.rfind(std::string(kEncipheredMarker) + "\r\n", 0), 0u) << c.what;
        DecipherFile(dir / "enc.htm", dir / "out.htm");
        EXPECT_EQ(ReadFile(dir / "out.htm"), c.roundTrip) << c.what;
    }
}

// Every byte 0x80-0xFF at every key position comes back as it was: pages in
// UTF-8 and Windows-1252 survive a compiled book byte for byte.
TEST(CipherFiles, EveryHighByteSurvivesAtEveryKeyPosition) {
    std::string line;
    for (std::size_t shift = 0; shift < CipherKey().size(); ++shift) {
        line.append(shift == 0 ? 0 : 1, 'x');
        for (int c = 0x80; c <= 0xFF; ++c) line.push_back(static_cast<char>(c));
    }
    const std::string page = line + "\r\n" + "\xE2\x80\x99 \xE4\xB8\xAD \x93q\x94\r\n";
    ScratchFolder dir;
    WriteFile(dir / "page.htm", page);
    EncipherFile(dir / "page.htm", dir / "enc.htm");
    DecipherFile(dir / "enc.htm", dir / "out.htm");
    EXPECT_EQ(ReadFile(dir / "out.htm"), page);
}

TEST(CipherFiles, EncipheredLinesHoldNoPlainText) {
    ScratchFolder dir;
    WriteFile(dir / "page.htm", "<p>secret words</p>\r\n");
    EncipherFile(dir / "page.htm", dir / "enc.htm");
    const std::string expected =
        std::string(kEncipheredMarker) + "\r\n" + EncodeText("<p>secret words</p>") + "\r\n";
    EXPECT_EQ(ReadFile(dir / "enc.htm"), expected);
}

TEST(CipherFiles, TheMarkerIsMatchedExactly) {
    ScratchFolder dir;
    // A marker in other letter case is plain text and copied unchanged.
    WriteFile(dir / "a.htm", "This File Is {~ENCRYPTED~}\r\nplain\r\n");
    DecipherFile(dir / "a.htm", dir / "a.out");
    EXPECT_EQ(ReadFile(dir / "a.out"), "This File Is {~ENCRYPTED~}\r\nplain\r\n");
    // A plain page that starts with the marker line is taken as enciphered.
    WriteFile(dir / "b.htm", std::string(kEncipheredMarker) + "\r\n" + EncodeText("hidden") + "\r\n");
    DecipherFile(dir / "b.htm", dir / "b.out");
    EXPECT_EQ(ReadFile(dir / "b.out"), "hidden\r\n");
    // An empty source reads as one empty plain line.
    WriteFile(dir / "c.htm", "");
    DecipherFile(dir / "c.htm", dir / "c.out");
    EXPECT_EQ(ReadFile(dir / "c.out"), "\r\n");
}

TEST(CipherFiles, MissingOrUnwritableFilesRaise) {
    ScratchFolder dir;
    WriteFile(dir / "page.htm", "x");
    EXPECT_THROW(EncipherFile(dir / "missing.htm", dir / "out.htm"), EInOutError);
    EXPECT_THROW(DecipherFile(dir / "missing.htm", dir / "out.htm"), EInOutError);
    EXPECT_THROW(EncipherFile(dir / "page.htm", dir / "no/such/folder.htm"), EInOutError);
}

}  // namespace
}  // namespace quillery

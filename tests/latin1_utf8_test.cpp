// The one UTF-8 encoder and decoder the engine's text passes through.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/latin1/utf8.h"

namespace quillery {
namespace {

std::string Encoded(char32_t c) {
    char bytes[4];
    return std::string(bytes, EncodeUtf8(c, bytes));
}

// Every character comes back from its encoding, taking all its bytes; a
// surrogate or a value past the last character goes out as U+FFFD.
TEST(Utf8, EveryCharacterRoundTrips) {
    for (char32_t c = 0x80; c <= 0x110000; ++c) {
        const std::string bytes = Encoded(c) + "x";  // something after it, as in running text
        char32_t decoded = 0;
        const std::size_t length = DecodeUtf8At(bytes, 0, decoded);
        const bool replaced = (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF;
        ASSERT_EQ(decoded, replaced ? U'\uFFFD' : c) << std::hex << static_cast<std::uint32_t>(c);
        ASSERT_EQ(length, bytes.size() - 1) << std::hex << static_cast<std::uint32_t>(c);
    }
    for (char32_t c = 0; c < 0x80; ++c) ASSERT_EQ(Encoded(c), std::string(1, static_cast<char>(c)));
}

TEST(Utf8, EncodesEachLengthAtItsBounds) {
    EXPECT_EQ(Encoded(0x7F), "\x7F");
    EXPECT_EQ(Encoded(0x80), "\xC2\x80");
    EXPECT_EQ(Encoded(0x7FF), "\xDF\xBF");
    EXPECT_EQ(Encoded(0x800), "\xE0\xA0\x80");
    EXPECT_EQ(Encoded(0xFFFF), "\xEF\xBF\xBF");
    EXPECT_EQ(Encoded(0x10000), "\xF0\x90\x80\x80");
    EXPECT_EQ(Encoded(0x10FFFF), "\xF4\x8F\xBF\xBF");
    EXPECT_EQ(Encoded(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(Encoded(0x110000), "\xEF\xBF\xBD");
}

// ASCII reads as itself, and a byte that starts no complete sequence as one
// U+FFFD; what the decoder does not check (overlong forms, surrogates) it
// reads as the bits say.
TEST(Utf8, DecodesBrokenSequencesAsReplacements) {
    struct Case {
        const char* what;
        std::string bytes;
        char32_t c;
        std::size_t length;
    };
    const Case cases[] = {
        {"ASCII", "az", U'a', 1},
        {"ASCII at the very end", "z", U'z', 1},
        {"stray continuation", "\x80z", 0xFFFD, 1},
        {"lead never used", "\xC0\x80z", 0xFFFD, 1},
        {"two bytes cut by the end", "\xCE", 0xFFFD, 1},
        {"two bytes at the very end", "\xCE\xBA", 0x3BA, 2},
        {"three bytes cut by the end", "\xE4\xB8", 0xFFFD, 1},
        {"three bytes cut by ASCII", "\xE4\xB8z", 0xFFFD, 1},
        {"second byte not a continuation", "\xE4z\xAD", 0xFFFD, 1},
        {"overlong three-byte form", "\xE0\x80\x81z", 0x01, 3},
        {"surrogate", "\xED\xA0\x80z", 0xD800, 3},
        {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
        {"four bytes cut", "\xF0\x9F\x98z", 0xFFFD, 1},
        {"lead past the last", "\xF5\x80\x80\x80", 0xFFFD, 1},
    };
    for (const Case& c : cases) {
        char32_t decoded = 0;
        EXPECT_EQ(DecodeUtf8At(c.bytes, 0, decoded), c.length) << c.what;
        EXPECT_EQ(decoded, c.c) << c.what;
    }
}

}  // namespace
}  // namespace quillery

/*
 * Tests the hand-over message, a 7-byte header followed by a name: "QLV1", one key byte (58 for a
 * name), then the name's length as two bytes with the low byte first. EncodeHandOver and
 * DecodeHandOver must round-trip absolute names and refuse anything else. HandOverBuffer gathers a
 * message from pieces of any size and reports NeedMore, Complete or Bad, and rejects any byte past
 * one message. AbsoluteName joins relative names to a folder.
 */
#include "platform/core/hand_over_message.h"

#include <gtest/gtest.h>

#include <string>

namespace quillery::platform {
namespace {

std::string Header(char key, std::size_t length) {
    // Splits length into two bytes, low byte first: 10 gives 10, 0 and 300 gives 44, 1. Lengths
    // above 65535 lose their high bits.
    return std::string("QLV1") + key + static_cast<char>(length & 0xFF) + static_cast<char>(length >> 8);
}

TEST(HandOverMessage, CarriesAnAbsoluteNameThereAndBack) {
    // Covers the shortest name, one with a space and a non-ASCII byte, and the longest allowed
    // name of kMaxHandOverName bytes.
    for (const std::string& name : {std::string("/a"), std::string("/books/caf\xe9 page.html"),
                                   "/" + std::string(kMaxHandOverName - 1, 'x')}) {
        const std::optional<std::string> message = EncodeHandOver(name);
        ASSERT_TRUE(message) << name.size();
        // The first 7 bytes must be exactly the header for key 58 and the name's length.
        EXPECT_EQ(message->substr(0, 7), Header(58, name.size()));
        EXPECT_EQ(DecodeHandOver(*message), name);
    }
}

TEST(HandOverMessage, RefusesWhatTheRunningViewerMustNotTake) {
    const std::string good = *EncodeHandOver("/page.html");
    const std::string longName = "/" + std::string(kMaxHandOverName, 'x');
    // Each case breaks one rule of a valid message: size, header, key, an absolute name, no NUL,
    // an exact length, or the name limit.
    const struct {
        const char* what;
        std::string message;
    } cases[] = {
        {"empty", ""},
        {"header only", Header(58, 0)},
        {"other key", Header(57, 10) + "/page.html"},
        {"other magic", "QLV2" + good.substr(4)},
        {"relative name", Header(58, 9) + "page.html"},
        {"NUL inside", Header(58, 10) + std::string("/pa\0e.html", 10)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"one byte over", good + "x"},
        {"name too long", Header(58, longName.size()) + longName},
    };
    for (const auto& each : cases) EXPECT_FALSE(DecodeHandOver(each.message)) << each.what;
    // Encoding refuses the same names that decoding does: relative, too long, or containing a NUL.
    EXPECT_FALSE(EncodeHandOver("page.html"));
    EXPECT_FALSE(EncodeHandOver(longName));
    EXPECT_FALSE(EncodeHandOver(std::string("/a\0b", 4)));
}

TEST(HandOverBuffer, TakesAMessageInAnyPiecesAndNothingBeyondIt) {
    const std::string message = *EncodeHandOver("/books/index.html");
    HandOverBuffer byByte;
    for (std::size_t i = 0; i + 1 < message.size(); ++i)
        ASSERT_EQ(byByte.Append(message.substr(i, 1)), HandOverBuffer::State::NeedMore) << i;
    // Room() gives the bytes still needed; one byte short of the end it is 1.
    EXPECT_EQ(byByte.Room(), 1u);
    EXPECT_EQ(byByte.Append(message.substr(message.size() - 1)), HandOverBuffer::State::Complete);
    EXPECT_EQ(byByte.Name(), "/books/index.html");
    // After Complete, any further byte makes the buffer Bad.
    EXPECT_EQ(byByte.Append("x"), HandOverBuffer::State::Bad);

    HandOverBuffer withTail;
    // Bytes past the message are refused even when they arrive in the same Append.
    EXPECT_EQ(withTail.Append(message + "trailing"), HandOverBuffer::State::Bad);
    HandOverBuffer headerFirst;
    // A piece shorter than the 4-byte magic is accepted pending more, but the tail in the next
    // piece is still refused.
    EXPECT_EQ(headerFirst.Append(message.substr(0, 3)), HandOverBuffer::State::NeedMore);
    EXPECT_EQ(headerFirst.Append(message.substr(3) + "x"), HandOverBuffer::State::Bad);
}

TEST(HandOverBuffer, GivesUpOnAForeignHeaderAtOnce) {
    HandOverBuffer buffer;
    // An empty buffer never offers more than one whole message of room.
    EXPECT_LE(buffer.Room(), kMaxHandOverMessage);
    // A header that cannot start a message is refused on the first piece, and Room() drops to 0 so
    // nothing more is read.
    EXPECT_EQ(buffer.Append("GET / HTTP/1.0"), HandOverBuffer::State::Bad);
    EXPECT_EQ(buffer.Room(), 0u);
    HandOverBuffer oversized;
    EXPECT_EQ(oversized.Append(std::string(kMaxHandOverMessage + 1, '/')), HandOverBuffer::State::Bad);
}

TEST(HandOverMessage, AbsoluteNameJoinsRelativeNamesToTheFolder) {
    EXPECT_EQ(AbsoluteName("page.html", "/home/reader"), "/home/reader/page.html");
    // A folder of "/" gives no doubled slash, and an absolute name ignores the folder.
    EXPECT_EQ(AbsoluteName("sub/page.html", "/"), "/sub/page.html");
    EXPECT_EQ(AbsoluteName("/abs/page.html", "/home/reader"), "/abs/page.html");
}

}  // namespace
}  // namespace quillery::platform

// The selection buffers: counting, copying into a fixed buffer, and the
// clipboard copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/htmlun2/errors.h"
#include "engine/htmlun2/selection.h"
#include "platform/core/clipboard.h"
#include "support/recording_host.h"

namespace quillery {
namespace {

// The recording clipboard stores each text it receives in copies, in order.
class SelectionBufferClip : public ::testing::Test {
protected:
    testing::RecordingClipboard clipboard_;
};

// What every buffer is fed: text with the image byte 4 and the control
// byte 2 inside, a line, Latin-1 characters and characters beyond.
void FeedSelection(SelTextCount& buffer) {
    // The explicit length keeps the bytes together. Splitting the literal stops "\x04" from taking
    // the hex digit b, and "\x02" from taking c.
    buffer.AddText(std::string("a\x04" "b\x02" "c", 5));
    buffer.AddLine("line");
    // The byte 0xE9 is read as a Latin-1 character and comes out as two bytes of UTF-8.
    buffer.AddText("caf\xE9");
    buffer.AddCodePoints(U"\u2019\x02\u4E2D");
}

// Copies hold UTF-8; lengths count characters.
constexpr const char* kFedText = "abcline\r\ncaf\xC3\xA9\xE2\x80\x99\xE4\xB8\xAD";

// Finish counts characters: "abc" 3, "line\r\n" 6, "café" 4, and two more code points make 15.
// This count has no terminating zero.
TEST(SelectionBufferCount, CountsWhatACopyWouldHold) {
    SelTextCount count;
    FeedSelection(count);
    EXPECT_EQ(count.Finish(), 15u);  // "abc" "line\r\n" "café" "’中"
}

// Finish returns 15 characters plus the terminating zero, and the zero follows the UTF-8 text
// directly in Buffer.
TEST(SelectionBufferText, CopiesWithoutTheImageAndControlBytes) {
    SelTextBuf buffer(100);
    FeedSelection(buffer);
    EXPECT_EQ(buffer.Text(), kFedText);
    EXPECT_EQ(buffer.Finish(), 16u);
    EXPECT_EQ(buffer.Buffer()[buffer.Text().size()], '\0');
}

// Capacity 5 holds 4 characters and the zero. "é" is one character even though it takes two UTF-8
// bytes. The skipped 0x04 byte uses no room, and everything after "d", including the second
// AddText, is dropped.
TEST(SelectionBufferText, HoldsAtMostCapacityLessOneCharacters) {
    SelTextBuf buffer(5);
    buffer.AddText("\xE9" "b\x04" "cdefgh");
    buffer.AddText("ij");
    EXPECT_EQ(buffer.Text(), "\xC3\xA9" "bcd");
    EXPECT_EQ(buffer.Finish(), 5u);
    EXPECT_EQ(std::string(buffer.Buffer()), "\xC3\xA9" "bcd");
}

// A capacity of 0 is raised to 1, which holds only the terminating zero.
TEST(SelectionBufferText, TheSmallestBufferHoldsOnlyTheZero) {
    SelTextBuf buffer(0);
    buffer.AddText("abc");
    EXPECT_EQ(buffer.Capacity(), 1u);
    EXPECT_EQ(buffer.Finish(), 1u);
    EXPECT_EQ(buffer.Buffer()[0], '\0');
}

// Both buffers are fed through SelTextCount&. Finish called through the base gives the text
// buffer's own answer: the count plus one for the zero.
TEST(SelectionBufferText, TheBuffersAnswerThroughTheBase) {
    SelTextBuf text(100);
    SelTextCount count;
    for (SelTextCount* buffer : {static_cast<SelTextCount*>(&text), &count}) FeedSelection(*buffer);
    SelTextCount& asBase = text;
    EXPECT_EQ(asBase.Finish(), count.Finish() + 1);
}

// Nothing reaches the clipboard while text is added. Finish sends exactly one UTF-8 copy and
// returns 16.
TEST_F(SelectionBufferClip, FinishPutsTheTextOnTheClipboard) {
    ClipBuffer clip(&clipboard_);
    FeedSelection(clip);
    EXPECT_TRUE(clipboard_.copies.empty());
    EXPECT_EQ(clip.Finish(), 16u);
    ASSERT_EQ(clipboard_.copies.size(), 1u);
    EXPECT_EQ(clipboard_.copies[0], kFedText);
}

// From 40000 letters the copy keeps 32499 characters. Finish returns 32500, counting the zero, and
// the later line is lost.
TEST_F(SelectionBufferClip, ALongCopyKeepsItsFirst32499Characters) {
    ClipBuffer clip(&clipboard_);
    std::string text;
    for (int i = 0; i < 40000; ++i) text += static_cast<char>('a' + i % 26);
    clip.AddText(text);
    clip.AddLine("more");
    EXPECT_EQ(clip.Finish(), 32500u);
    ASSERT_EQ(clipboard_.copies.size(), 1u);
    EXPECT_EQ(clipboard_.copies[0], text.substr(0, 32499));
}

// With no clipboard, Finish still returns 3 characters plus the zero.
TEST(SelectionBufferNoClipboard, FinishWithoutAClipboardStillFinishes) {
    ClipBuffer clip(nullptr);
    clip.AddText("abc");
    EXPECT_EQ(clip.Finish(), 4u);
}

// Lengths up to 31999 pass. 32000 throws EBufferTooSmall with that exact message.
TEST(SelectionBufferTooSmall, ACopyAbove31999CharactersIsRefused) {
    EXPECT_NO_THROW(CheckCopyLength(0));
    EXPECT_NO_THROW(CheckCopyLength(31999));
    try {
        CheckCopyLength(32000);
        FAIL() << "32000 characters were accepted";
    } catch (const EBufferTooSmall& error) {
        EXPECT_STREQ(error.what(), "Selected text exceeds buffer size");
    }
}

}  // namespace
}  // namespace quillery

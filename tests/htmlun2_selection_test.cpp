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

class SelectionBufferClip : public ::testing::Test {
protected:
    testing::RecordingClipboard clipboard_;
};

// What every buffer is fed: text with the image byte 4 and the control
// byte 2 inside, a line, and 8-bit characters.
void FeedSelection(SelTextCount& buffer) {
    buffer.AddText(std::string("a\x04" "b\x02" "c", 5));
    buffer.AddLine("line");
    buffer.AddText("caf\xE9");
}

TEST(SelectionBufferCount, CountsWhatACopyWouldHold) {
    SelTextCount count;
    FeedSelection(count);
    EXPECT_EQ(count.Finish(), 13u);  // "abc" "line\r\n" "caf\xE9"
}

TEST(SelectionBufferText, CopiesWithoutTheImageAndControlBytes) {
    SelTextBuf buffer(100);
    FeedSelection(buffer);
    EXPECT_EQ(buffer.Text(), "abcline\r\ncaf\xE9");
    EXPECT_EQ(buffer.Finish(), 14u);
    EXPECT_EQ(buffer.Buffer()[13], '\0');
}

TEST(SelectionBufferText, HoldsAtMostCapacityLessOneBytes) {
    SelTextBuf buffer(5);
    buffer.AddText("ab\x04" "cdefgh");
    buffer.AddText("ij");
    EXPECT_EQ(buffer.Text(), "abcd");
    EXPECT_EQ(buffer.Finish(), 5u);
    EXPECT_EQ(std::string(buffer.Buffer()), "abcd");
}

TEST(SelectionBufferText, TheSmallestBufferHoldsOnlyTheZero) {
    SelTextBuf buffer(0);
    buffer.AddText("abc");
    EXPECT_EQ(buffer.Capacity(), 1u);
    EXPECT_EQ(buffer.Finish(), 1u);
    EXPECT_EQ(buffer.Buffer()[0], '\0');
}

TEST(SelectionBufferText, TheBuffersAnswerThroughTheBase) {
    SelTextBuf text(100);
    SelTextCount count;
    for (SelTextCount* buffer : {static_cast<SelTextCount*>(&text), &count}) FeedSelection(*buffer);
    SelTextCount& asBase = text;
    EXPECT_EQ(asBase.Finish(), count.Finish() + 1);
}

TEST_F(SelectionBufferClip, FinishPutsTheTextOnTheClipboard) {
    ClipBuffer clip(&clipboard_);
    FeedSelection(clip);
    EXPECT_TRUE(clipboard_.copies.empty());
    EXPECT_EQ(clip.Finish(), 14u);
    ASSERT_EQ(clipboard_.copies.size(), 1u);
    EXPECT_EQ(clipboard_.copies[0], "abcline\r\ncaf\xE9");
}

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

TEST(SelectionBufferNoClipboard, FinishWithoutAClipboardStillFinishes) {
    ClipBuffer clip(nullptr);
    clip.AddText("abc");
    EXPECT_EQ(clip.Finish(), 4u);
}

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

#pragma once
// Buffers that a selection's text is handed to, piece by piece, in document
// order: one that only counts, one that copies into a buffer of fixed size,
// and one that also puts the copy on the clipboard.  Text is 8-bit
// (Latin-1); the image byte 4 and the control byte 2 that the engine keeps
// in its text never reach a buffer.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/clipboard.h"

namespace quillery {

class SelTextCount {
public:
    SelTextCount() = default;
    SelTextCount(const SelTextCount&) = delete;
    SelTextCount& operator=(const SelTextCount&) = delete;
    virtual ~SelTextCount() = default;

    // The two operations the buffers differ in, in this order.
    virtual void AddText(std::string_view text);
    virtual std::size_t Finish();  // the count

    // The text followed by CR LF.
    void AddLine(std::string_view text);
    // Engine text (code points; any above 255 become '?') as AddText takes it.
    virtual void AddCodePoints(std::u32string_view text);
    std::size_t Length() const { return length_; }

protected:
    static bool Skipped(char c) { return c == '\x04' || c == '\x02'; }
    std::size_t length_ = 0;

private:
    std::string converted_;  // reused by AddCodePoints
};

class SelTextBuf : public SelTextCount {
public:
    // A capacity below 1 is taken as 1 (room for the closing zero only).
    explicit SelTextBuf(std::size_t capacity);

    // Copies while fewer than Capacity() - 1 bytes are held; the rest of the
    // text is dropped.
    void AddText(std::string_view text) override;
    // Writes a zero byte after the text; returns Length() + 1.
    std::size_t Finish() override;

    std::size_t Capacity() const { return buffer_.size(); }
    // The bytes held (without the zero byte).
    std::string_view Text() const { return std::string_view(buffer_).substr(0, length_); }
    // The whole buffer; after Finish() the text ends with a zero byte.
    const char* Buffer() const { return buffer_.data(); }

private:
    std::string buffer_;
};

class ClipBuffer : public SelTextBuf {
public:
    static constexpr std::size_t kClipCapacity = 32500;

    // `clipboard` (null: none) outlives the buffer.
    explicit ClipBuffer(platform::Clipboard* clipboard) : SelTextBuf(kClipCapacity), clipboard_(clipboard) {}
    // Also puts the text (at most kClipCapacity - 1 characters) on the
    // clipboard, when there is one.
    std::size_t Finish() override;

private:
    platform::Clipboard* clipboard_;
};

}  // namespace quillery

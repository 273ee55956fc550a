#pragma once
// Buffers that a selection's text is handed to, piece by piece, in document
// order: one that only counts, one that copies into a buffer of fixed size,
// and one that also puts the copy on the clipboard.  Pieces come as Latin-1
// bytes or as code points; lengths and capacities count characters, and a
// copy holds UTF-8.  The image byte 4 and the control byte 2 that the
// engine keeps in its text never reach a buffer.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/latin1/narrow_text.h"
#include "platform/core/clipboard.h"

namespace quillery {

class SelTextCount {
public:
    SelTextCount() = default;
    SelTextCount(const SelTextCount&) = delete;
    SelTextCount& operator=(const SelTextCount&) = delete;
    virtual ~SelTextCount() = default;

    // Latin-1 text.  The buffers differ in this, AddCodePoints and Finish.
    virtual void AddText(std::string_view latin1);
    // Engine text beyond Latin-1.
    virtual void AddCodePoints(std::u32string_view text);
    // Characters [from, from + count) of engine text as a section keeps it;
    // by default as Latin-1 when none is stored wide, else as code points.
    virtual void AddNarrowText(const NarrowText& text, std::size_t from, std::size_t count);
    virtual std::size_t Finish();  // the count

    // The text followed by CR LF.
    void AddLine(std::string_view text);
    std::size_t Length() const { return length_; }

protected:
    static bool Skipped(char32_t c) { return c == U'\x04' || c == U'\x02'; }
    std::size_t length_ = 0;
};

class SelTextBuf : public SelTextCount {
public:
    // A capacity below 1 is taken as 1 (room for the closing zero only).
    explicit SelTextBuf(std::size_t capacity);

    // Copies while fewer than Capacity() - 1 characters are held; the rest
    // of the text is dropped.
    void AddText(std::string_view latin1) override;
    void AddCodePoints(std::u32string_view text) override;
    // Returns Length() + 1, the room the text and a closing zero take.
    std::size_t Finish() override;

    std::size_t Capacity() const { return capacity_; }
    // The text held, as UTF-8.
    std::string_view Text() const { return buffer_; }
    // The same with a zero byte after it.
    const char* Buffer() const { return buffer_.c_str(); }

private:
    void Add(char32_t c);

    std::size_t capacity_;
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

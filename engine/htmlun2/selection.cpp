// Counting a selection's text, copying it, and putting it on the clipboard.
#include "engine/htmlun2/selection.h"

#include <algorithm>

#include "engine/latin1/utf8.h"
#include "platform/core/clipboard.h"

namespace quillery {

// Bytes are widened through unsigned char, so 128..255 compare as those code points rather than as
// negative values.
void SelTextCount::AddText(std::string_view latin1) {
    length_ += static_cast<std::size_t>(
        std::count_if(latin1.begin(), latin1.end(), [](char c) { return !Skipped(static_cast<unsigned char>(c)); }));
}

void SelTextCount::AddCodePoints(std::u32string_view text) {
    length_ += static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char32_t c) { return !Skipped(c); }));
}

// With no wide characters in the range, the bytes are counted directly. Otherwise the range is
// expanded into scratch, so the virtual AddCodePoints of a derived buffer copies it.
void SelTextCount::AddNarrowText(const NarrowText& text, std::size_t from, std::size_t count) {
    if (!text.HasWide(from, count)) {
        AddText(text.Slice(from, count));
        return;
    }
    std::u32string scratch;
    AddCodePoints(text.Expand(from, count, scratch));
}

std::size_t SelTextCount::Finish() { return length_; }

// CR LF adds 2 and goes through the virtual AddText, so copying buffers hold it too.
void SelTextCount::AddLine(std::string_view text) {
    AddText(text);
    AddText("\r\n");
}

SelTextBuf::SelTextBuf(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

void SelTextBuf::Add(char32_t c) {
    // Keeping length_ + 1 below capacity_ saves one slot for the closing zero: a capacity of 3
    // holds 2 characters. Skipped characters cost no room.
    if (length_ + 1 >= capacity_ || Skipped(c)) return;
    AppendUtf8(buffer_, c);
    ++length_;
}

void SelTextBuf::AddText(std::string_view latin1) {
    for (const char c : latin1) Add(static_cast<unsigned char>(c));
}

void SelTextBuf::AddCodePoints(std::u32string_view text) {
    for (const char32_t c : text) Add(c);
}

std::size_t SelTextBuf::Finish() { return length_ + 1; }

std::size_t ClipBuffer::Finish() {
    const std::size_t result = SelTextBuf::Finish();
    // Text() is passed rather than Buffer(), so the clipboard gets the UTF-8 text without the zero
    // byte.
    if (clipboard_ != nullptr) clipboard_->CopyText(std::string(Text()));
    return result;
}

}  // namespace quillery

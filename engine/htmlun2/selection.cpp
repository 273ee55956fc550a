// Counting a selection's text, copying it, and putting it on the clipboard.
#include "engine/htmlun2/selection.h"

#include <algorithm>

#include "platform/core/clipboard.h"

namespace quillery {

void SelTextCount::AddText(std::string_view text) {
    length_ += static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !Skipped(c); }));
}

std::size_t SelTextCount::Finish() { return length_; }

void SelTextCount::AddCodePoints(std::u32string_view text) {
    converted_.clear();
    for (const char32_t c : text) converted_.push_back(static_cast<char>(c < 256 ? c : U'?'));
    AddText(converted_);
}

void SelTextCount::AddLine(std::string_view text) {
    AddText(text);
    AddText("\r\n");
}

SelTextBuf::SelTextBuf(std::size_t capacity) : buffer_(std::max<std::size_t>(capacity, 1), '\0') {}

void SelTextBuf::AddText(std::string_view text) {
    for (const char c : text) {
        if (length_ + 1 >= buffer_.size()) return;
        if (!Skipped(c)) buffer_[length_++] = c;
    }
}

std::size_t SelTextBuf::Finish() {
    buffer_[length_] = '\0';
    return length_ + 1;
}

std::size_t ClipBuffer::Finish() {
    const std::size_t result = SelTextBuf::Finish();
    if (clipboard_ != nullptr) clipboard_->CopyText(std::string(Text()));
    return result;
}

}  // namespace quillery

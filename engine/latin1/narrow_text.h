#pragma once
// Engine text kept one byte a character.  Engine text is code points
// 0-255, so a byte holds each one; a long page's paragraphs take a quarter
// of the room four-byte code points would.  Reading a character gives its
// code point; a code point above 255 stored here becomes '?', as it would
// measure and draw.  Slices come out as Latin-1 bytes.
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace quillery {

class NarrowText {
public:
    NarrowText() = default;
    explicit NarrowText(std::u32string_view text) { append(text); }

    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    std::size_t capacity() const { return bytes_.capacity(); }
    char32_t operator[](std::size_t i) const { return static_cast<unsigned char>(bytes_[i]); }
    char32_t back() const { return static_cast<unsigned char>(bytes_.back()); }

    void push_back(char32_t c) { bytes_.push_back(Narrow(c)); }
    void append(std::u32string_view text) {
        const std::size_t at = bytes_.size();
        bytes_.resize(at + text.size());
        for (std::size_t i = 0; i < text.size(); ++i) bytes_[at + i] = Narrow(text[i]);
    }
    void append(std::string_view latin1) { bytes_.append(latin1); }
    void reserve(std::size_t n) { bytes_.reserve(n); }
    void clear() { bytes_.clear(); }
    void shrink_to_fit() { bytes_.shrink_to_fit(); }
    void swap(NarrowText& other) noexcept { bytes_.swap(other.bytes_); }

    // Characters [from, from + count) as Latin-1 bytes (cut at the end).
    std::string_view Slice(std::size_t from, std::size_t count) const {
        return std::string_view(bytes_).substr(from, count);
    }
    std::string_view Bytes() const { return bytes_; }

    bool operator==(std::u32string_view text) const {
        if (text.size() != bytes_.size()) return false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if ((*this)[i] != text[i]) return false;
        }
        return true;
    }
    bool operator==(const NarrowText&) const = default;

private:
    static char Narrow(char32_t c) { return static_cast<char>(static_cast<unsigned char>(c < 256 ? c : U'?')); }

    std::string bytes_;
};

// For test messages: the text as UTF-8.
inline std::ostream& operator<<(std::ostream& out, const NarrowText& text) {
    for (const char c : text.Bytes()) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out << c;
        } else {
            out << static_cast<char>(0xC0 | (b >> 6)) << static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

}  // namespace quillery

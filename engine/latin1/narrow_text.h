#pragma once
// Engine text kept one byte a character.  Almost every character of a page
// is Latin-1, so a byte holds it; a long page's paragraphs take a quarter of
// the room four-byte code points would.  A character beyond Latin-1 (and the
// byte kWideByte itself) is stored as kWideByte with its code point in a
// side list (wide_list.h), in text order, so text in other scripts costs
// its share and Latin-1 text nothing.
//
// Reading a character gives its code point.  Slices come out as bytes, with
// kWideByte standing for each wide character; a caller that may meet one
// takes the slice's wide characters too (WideIn), or takes the slice as
// code points (Expand).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/latin1/byte_scan.h"
#include "engine/latin1/mixed_utf8.h"
#include "engine/latin1/utf8.h"
#include "engine/latin1/wide_list.h"

namespace quillery {

class NarrowText {
public:
    NarrowText() = default;
    explicit NarrowText(std::u32string_view text) { append(text); }
    // A copy holds exactly its text, wide list included.
    NarrowText(const NarrowText& other)
        : bytes_(other.bytes_), wide_(other.wide_) {}
    NarrowText& operator=(const NarrowText& other) {
        if (this != &other) NarrowText(other).swap(*this);
        return *this;
    }
    NarrowText(NarrowText&&) noexcept = default;
    NarrowText& operator=(NarrowText&&) noexcept = default;
    ~NarrowText() = default;

    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    std::size_t capacity() const { return bytes_.capacity(); }
    char32_t operator[](std::size_t i) const {
        const char byte = bytes_[i];
        return byte == kWideByte ? WideAt(i) : static_cast<unsigned char>(byte);
    }
    char32_t back() const { return (*this)[bytes_.size() - 1]; }
    // The byte stored for character i: the character itself when it is
    // narrow, kWideByte otherwise.  Enough to tell the engine's marker bytes
    // (2, 4) and blanks apart, without looking a wide character up.
    unsigned char StoredByte(std::size_t i) const { return static_cast<unsigned char>(bytes_[i]); }

    void push_back(char32_t c) {
        if (IsNarrow(c)) {
            bytes_.push_back(static_cast<char>(static_cast<unsigned char>(c)));
        } else {
            wide_.push_back(c);
            bytes_.push_back(kWideByte);
        }
    }
    void append(std::u32string_view text) {
        const std::size_t at = bytes_.size();
        bytes_.resize(at + text.size());
        char32_t* wide = nullptr;
        std::size_t listed = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char32_t c = text[i];
            if (IsNarrow(c)) {
                bytes_[at + i] = static_cast<char>(static_cast<unsigned char>(c));
                continue;
            }
            if (wide == nullptr) wide = wide_.Room(text.size() - i);
            wide[listed++] = c;
            bytes_[at + i] = kWideByte;
        }
        if (listed > 0) wide_.Listed(listed);
    }
    // Appends the characters of `utf8` (as AssignUtf8Text reads them)
    // without widening them first.
    void AppendUtf8(std::string_view utf8) {
        const std::size_t plain = PlainRunEnd(utf8);
        if (plain == utf8.size()) {
            bytes_.append(utf8);  // ASCII, as almost all text is
            return;
        }
        const std::size_t at = bytes_.size();
        bytes_.resize(at + utf8.size());  // no more characters than bytes
        std::memcpy(bytes_.data() + at, utf8.data(), plain);
        // Each byte left may be a wide character, and one more code point is
        // written (not listed) after the last.
        WideList& list = wide_;
        const MixedDecoded decoded =
            DecodeMixedUtf8(utf8.substr(plain), bytes_.data() + at + plain, list.Room(utf8.size() - plain + 1));
        list.Listed(decoded.wide);
        bytes_.resize(at + plain + decoded.characters);
    }
    void append(const NarrowText& other) {
        bytes_.append(other.bytes_);
        if (!other.HasWide()) return;
        const std::size_t count = other.wide_.size();
        char32_t* const room = wide_.Room(count);  // first: `other` may be this text
        std::copy_n(other.wide_.data(), count, room);
        wide_.Listed(count);
    }
    void reserve(std::size_t n) { bytes_.reserve(n); }
    // Keeps the room it has, wide list included, as a string's clear does:
    // a buffer reused for paragraph after paragraph grows once.
    void clear() {
        bytes_.clear();
        wide_.clear();
    }
    void shrink_to_fit() {
        bytes_.shrink_to_fit();
        wide_.shrink_to_fit();
    }
    void swap(NarrowText& other) noexcept {
        bytes_.swap(other.bytes_);
        wide_.swap(other.wide_);
    }

    // True when a character of [from, from + count) is stored wide.
    bool HasWide(std::size_t from, std::size_t count) const {
        return HasWide() && Slice(from, count).find(kWideByte) != std::string_view::npos;
    }
    bool HasWide() const { return !wide_.empty(); }

    // The code points of the wide characters of [from, from + count), in
    // order: the k-th kWideByte of the slice stands for the k-th of them.
    std::span<const char32_t> WideIn(std::size_t from, std::size_t count) const {
        const std::string_view slice = Slice(from, count);
        if (!HasWide()) return {};
        const std::size_t first = wide_.RankAt(bytes_, from);
        const std::size_t listed = CountBytes(slice, kWideByte);
        wide_.Remember(from + slice.size(), first + listed);  // a reader in text order goes on from there
        return {wide_.data() + first, listed};
    }

    // The wide characters from the first at or after `from` to the text's
    // end, for a reader that goes through the text in order and takes as
    // many as it meets kWideBytes.  It then says where it stopped
    // (WideReadTo), and the next look-up goes on from there without counting.
    std::span<const char32_t> WideFrom(std::size_t from) const {
        if (!HasWide()) return {};
        const std::size_t first = wide_.RankAt(bytes_, std::min(from, bytes_.size()));
        return {wide_.data() + first, wide_.size() - first};
    }
    // `unread` is what is left of a WideFrom span at byte `index`.
    void WideReadTo(std::size_t index, std::span<const char32_t> unread) const {
        if (HasWide()) wide_.Remember(index, static_cast<std::size_t>(unread.data() - wide_.data()));
    }

    // Characters [from, from + count) as bytes (cut at the end), kWideByte
    // standing for each wide one.
    std::string_view Slice(std::size_t from, std::size_t count) const {
        return std::string_view(bytes_).substr(from, count);
    }
    std::string_view Bytes() const { return bytes_; }
    // Characters [from, from + count) as code points, in `scratch`.
    std::u32string_view Expand(std::size_t from, std::size_t count, std::u32string& scratch) const {
        const std::string_view bytes = Slice(from, count);
        scratch.resize(bytes.size());
        for (std::size_t i = 0; i < bytes.size(); ++i) scratch[i] = static_cast<unsigned char>(bytes[i]);
        const std::span<const char32_t> wide = WideIn(from, count);
        std::size_t at = 0;
        for (const char32_t c : wide) {
            at = bytes.find(kWideByte, at);
            scratch[at++] = c;
        }
        return scratch;
    }

    bool operator==(std::u32string_view text) const {
        if (text.size() != bytes_.size()) return false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if ((*this)[i] != text[i]) return false;
        }
        return true;
    }
    bool operator==(const NarrowText& other) const {
        return bytes_ == other.bytes_ && wide_ == other.wide_;
    }

private:
    static bool IsNarrow(char32_t c) { return c < 256 && c != static_cast<unsigned char>(kWideByte); }
    static bool IsPlain(char byte) { return static_cast<unsigned char>(byte) < 0x80 && byte != kWideByte; }
    // The end of the run from utf8[0] of bytes kept as they are.
    static std::size_t PlainRunEnd(std::string_view utf8) {
        std::size_t i = 0;
        for (; i + 8 <= utf8.size(); i += 8) {
            if (const std::uint64_t special = mixed_utf8::NotKeptBytes(LoadEight(utf8.data() + i))) {
                return i + FirstFlaggedByte(special);
            }
        }
        while (i < utf8.size() && IsPlain(utf8[i])) ++i;
        return i;
    }

    // Text is mostly read in order: the count of wide characters before a
    // place is carried on from the last place looked up.
    char32_t WideAt(std::size_t i) const {
        if (!HasWide()) return static_cast<unsigned char>(kWideByte);
        const std::size_t rank = wide_.RankAt(bytes_, i);
        if (rank >= wide_.size()) return static_cast<unsigned char>(kWideByte);
        wide_.Remember(i + 1, rank + 1);
        return wide_[rank];
    }

    std::string bytes_;
    WideList wide_;  // empty, and no allocation, until the first wide character
};

// For test messages: the text as UTF-8.
inline std::ostream& operator<<(std::ostream& out, const NarrowText& text) {
    std::string utf8;
    for (std::size_t i = 0; i < text.size(); ++i) AppendUtf8(utf8, text[i]);
    return out << utf8;
}

}  // namespace quillery

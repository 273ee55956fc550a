#pragma once
// Engine text kept one byte a character.  Almost every character of a page
// is Latin-1, so a byte holds it; a long page's paragraphs take a quarter of
// the room four-byte code points would.  A character beyond Latin-1 (and the
// byte kWideByte itself) is stored as kWideByte with its code point in a
// side list, in text order, so text in other scripts costs its share and
// Latin-1 text nothing.
//
// Reading a character gives its code point.  Slices come out as bytes, with
// kWideByte standing for each wide character; a caller that may meet one
// asks HasWide and then takes the slice as code points (Expand).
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
#include <vector>

#include "engine/latin1/utf8.h"

namespace quillery {

inline constexpr char kWideByte = '\x01';

class NarrowText {
public:
    NarrowText() = default;
    explicit NarrowText(std::u32string_view text) { append(text); }
    NarrowText(const NarrowText& other)
        : bytes_(other.bytes_), side_(other.side_ ? std::make_unique<Side>(*other.side_) : nullptr) {}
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
            Wide().emplace_back(static_cast<std::uint32_t>(bytes_.size()), c);
            bytes_.push_back(kWideByte);
        }
    }
    void append(std::u32string_view text) {
        const auto wide = static_cast<std::size_t>(
            std::count_if(text.begin(), text.end(), [](char32_t c) { return !IsNarrow(c); }));
        if (wide > 0) {
            // Room for them all at once, still growing by doubling when a
            // paragraph's text comes in many pieces.
            std::vector<WideCharacter>& list = Wide();
            const std::size_t needed = list.size() + wide;
            if (needed > list.capacity()) list.reserve(std::max(needed, 2 * list.capacity()));
        }
        const std::size_t at = bytes_.size();
        bytes_.resize(at + text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char32_t c = text[i];
            if (IsNarrow(c)) {
                bytes_[at + i] = static_cast<char>(static_cast<unsigned char>(c));
            } else {
                Wide().emplace_back(static_cast<std::uint32_t>(at + i), c);
                bytes_[at + i] = kWideByte;
            }
        }
    }
    // Appends the characters of `utf8` (as AssignUtf8Text reads them)
    // without widening them first: ASCII runs are copied whole and only the
    // other characters are decoded one by one.
    void AppendUtf8(std::string_view utf8) {
        const std::size_t at = bytes_.size();
        bytes_.resize(at + utf8.size());  // no more characters than bytes
        char* const out = bytes_.data();
        std::size_t to = at;
        std::size_t i = 0;
        while (i < utf8.size()) {
            const std::size_t runEnd = PlainRunEnd(utf8, i);
            std::memcpy(out + to, utf8.data() + i, runEnd - i);
            to += runEnd - i;
            i = runEnd;
            if (i == utf8.size()) break;
            char32_t c = static_cast<unsigned char>(utf8[i]);
            i += c == static_cast<unsigned char>(kWideByte) ? 1 : DecodeUtf8At(utf8, i, c);
            if (IsNarrow(c)) {
                out[to] = static_cast<char>(static_cast<unsigned char>(c));
            } else {
                AddWide(to, c);
                out[to] = kWideByte;
            }
            ++to;
        }
        bytes_.resize(to);
    }
    void append(const NarrowText& other) {
        const auto offset = static_cast<std::uint32_t>(bytes_.size());
        bytes_.append(other.bytes_);
        for (const auto& [index, c] : other.WideList()) Wide().emplace_back(index + offset, c);
    }
    void reserve(std::size_t n) { bytes_.reserve(n); }
    // Keeps the room it has, wide list included, as a string's clear does:
    // a buffer reused for paragraph after paragraph grows once.
    void clear() {
        bytes_.clear();
        if (side_) {
            side_->wide.clear();
            side_->hint = 0;
        }
    }
    void shrink_to_fit() {
        bytes_.shrink_to_fit();
        if (side_) side_->wide.shrink_to_fit();
    }
    void swap(NarrowText& other) noexcept {
        bytes_.swap(other.bytes_);
        side_.swap(other.side_);
    }

    // True when a character of [from, from + count) is stored wide.
    bool HasWide(std::size_t from, std::size_t count) const {
        if (!HasWide()) return false;
        const auto first = FirstWideFrom(from);
        return first != side_->wide.end() && first->first < from + count;
    }
    bool HasWide() const { return side_ && !side_->wide.empty(); }

    using WideCharacter = std::pair<std::uint32_t, char32_t>;  // index, code point
    // The wide characters of [from, from + count), in order.
    std::span<const WideCharacter> WideIn(std::size_t from, std::size_t count) const {
        const auto first = FirstWideFrom(from);
        const auto last = FirstWideFrom(from + count);
        return {first, last};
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
        const auto& wide = WideList();
        for (auto w = FirstWideFrom(from); w != wide.end() && w->first < from + bytes.size(); ++w) {
            scratch[w->first - from] = w->second;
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
        return bytes_ == other.bytes_ && WideList() == other.WideList();
    }

private:

    static bool IsNarrow(char32_t c) { return c < 256 && c != static_cast<unsigned char>(kWideByte); }

    // The wide characters, kept apart and made only when the text has
    // one: most paragraphs have none, and a long table has many paragraphs.
    struct Side {
        std::vector<WideCharacter> wide;
        std::size_t hint = 0;  // where the next wide character is likely listed
    };

    const std::vector<WideCharacter>& WideList() const {
        static const std::vector<WideCharacter> none;
        return side_ ? side_->wide : none;
    }
    std::vector<WideCharacter>& Wide() {
        if (!side_) side_ = std::make_unique<Side>();
        return side_->wide;
    }
    // Lists the wide character at `index`, growing the list by doubling.
    void AddWide(std::size_t index, char32_t c) { Wide().emplace_back(static_cast<std::uint32_t>(index), c); }
    // The end of the run from utf8[from] of bytes kept as they are: ASCII
    // other than kWideByte (a character of its own, stored wide).  Eight
    // bytes are tested at a time.
    static std::size_t PlainRunEnd(std::string_view utf8, std::size_t from) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
        static_assert(kWideByte == '\x01');
        std::size_t i = from;
        for (; i + 8 <= utf8.size(); i += 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, utf8.data() + i, sizeof eight);
            const std::uint64_t markersZero = eight ^ kOnes;  // a zero byte where a byte is kWideByte
            if (((eight | ((markersZero - kOnes) & ~markersZero)) & kHighBits) != 0) break;
        }
        while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80 && utf8[i] != kWideByte) ++i;
        return i;
    }
    std::vector<WideCharacter>::const_iterator FirstWideFrom(std::size_t from) const {
        const auto& wide = WideList();
        return std::lower_bound(wide.begin(), wide.end(), from,
                                [](const WideCharacter& w, std::size_t index) { return w.first < index; });
    }
    // Text is mostly read in order, so the entry after the last one found is
    // tried before a search.
    char32_t WideAt(std::size_t i) const {
        if (!side_) return static_cast<unsigned char>(kWideByte);
        const auto& wide = side_->wide;
        std::size_t& hint = side_->hint;
        if (hint < wide.size() && wide[hint].first == i) return wide[hint++].second;
        const auto found = FirstWideFrom(i);
        if (found == wide.end() || found->first != i) return static_cast<unsigned char>(kWideByte);
        hint = static_cast<std::size_t>(found - wide.begin()) + 1;
        return found->second;
    }

    std::string bytes_;
    std::unique_ptr<Side> side_;
};

// For test messages: the text as UTF-8.
inline std::ostream& operator<<(std::ostream& out, const NarrowText& text) {
    std::string utf8;
    for (std::size_t i = 0; i < text.size(); ++i) AppendUtf8(utf8, text[i]);
    return out << utf8;
}

}  // namespace quillery

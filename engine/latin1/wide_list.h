#pragma once
// The code points of a text's wide characters (see narrow_text.h), in text
// order.  The text's k-th kWideByte stands for the k-th code point, so no
// index is kept beside each (four bytes a character, not eight): a
// character's entry is found by counting the kWideBytes before it.
//
// Readers mostly go through a text in order, so the count is kept for the
// last place asked about and carried on from there.  A place far from it
// starts from the count kept for every kMarkSpacing bytes (worked out for
// the whole text the first time a look-up is that far), so no look-up
// counts more than kMarkSpacing bytes, whatever the order of the look-ups.
// All of it is one allocation, made when the text has its first wide
// character.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "engine/latin1/byte_scan.h"

namespace quillery {

inline constexpr char kWideByte = '\x01';

class WideList {
public:
    WideList() = default;
    // A right-sized copy: a text is built in a buffer with room to spare and
    // then kept as a copy.  What finds entries faster is not copied.
    WideList(const WideList& other) {
        const std::size_t size = other.size();
        if (size == 0) return;
        block_ = NewBlock(size, 0);
        std::memcpy(block_.get() + kHeader, other.data(), size * sizeof(char32_t));
        block_[kSize] = static_cast<char32_t>(size);
    }
    WideList& operator=(const WideList&) = delete;
    WideList(WideList&&) noexcept = default;
    WideList& operator=(WideList&&) noexcept = default;
    ~WideList() = default;
    void swap(WideList& other) noexcept { block_.swap(other.block_); }

    std::size_t size() const { return block_ ? block_[kSize] : 0; }
    bool empty() const { return size() == 0; }
    const char32_t* data() const { return block_ ? block_.get() + kHeader : nullptr; }
    char32_t operator[](std::size_t k) const { return block_[kHeader + k]; }
    bool operator==(const WideList& other) const {
        return size() == other.size() && std::equal(data(), data() + size(), other.data());
    }

    void push_back(char32_t c) {
        *Room(1) = c;
        Listed(1);
    }
    // Room for `extra` more code points after the listed ones, growing by
    // doubling: the caller writes them there and then says how many it
    // listed (Listed), so a long append checks for room once.
    char32_t* Room(std::size_t extra) {
        const std::size_t needed = size() + extra;
        if (needed > Capacity()) Grow(std::max(needed, 2 * Capacity()));
        return block_.get() + kHeader + size();
    }
    void Listed(std::size_t added) { block_[kSize] += static_cast<char32_t>(added); }

    // Keeps the room it has, as a string's clear does.
    void clear() {
        if (!block_) return;
        block_[kSize] = 0;
        Remember(0, 0);
        block_[kMarkCount] = 0;
    }
    void shrink_to_fit() {
        if (Capacity() > size()) Grow(size());
    }

    // The number of wide characters before byte `index` of `bytes`, the
    // text this lists the wide characters of (which has one at least).
    std::size_t RankAt(std::string_view bytes, std::size_t index) const {
        const std::size_t nearIndex = block_[kNearIndex];
        const std::size_t nearRank = block_[kNearRank];
        std::size_t rank = 0;
        if (index >= nearIndex && index - nearIndex <= kMarkSpacing) {
            rank = nearRank + CountBytes(bytes.substr(nearIndex, index - nearIndex), kWideByte);
        } else if (index < nearIndex && nearIndex - index <= kMarkSpacing) {
            rank = nearRank - CountBytes(bytes.substr(index, nearIndex - index), kWideByte);
        } else {
            rank = RankFromMark(bytes, index);
        }
        Remember(index, rank);
        return rank;
    }
    // Says that `rank` wide characters come before byte `index`: where the
    // next look-up is likely to be.
    void Remember(std::size_t index, std::size_t rank) const {
        block_[kNearIndex] = static_cast<char32_t>(index);
        block_[kNearRank] = static_cast<char32_t>(rank);
    }

private:
    static constexpr std::size_t kMarkSpacing = 4096;
    // One block holds it all: these counts, then the code points (room for
    // the capacity), then the marks: [k] the wide characters before byte
    // (k + 1) * kMarkSpacing, made the first time a look-up is far from the
    // last one, for the whole text as it is then.
    enum : std::size_t { kSize, kCapacity, kNearIndex, kNearRank, kMarkCount, kHeader };

    std::size_t Capacity() const { return block_ ? block_[kCapacity] : 0; }
    static std::unique_ptr<char32_t[]> NewBlock(std::size_t capacity, std::size_t marks) {
        auto block = std::make_unique_for_overwrite<char32_t[]>(kHeader + capacity + marks);
        block[kSize] = 0;
        block[kCapacity] = static_cast<char32_t>(capacity);
        block[kNearIndex] = 0;
        block[kNearRank] = 0;
        block[kMarkCount] = static_cast<char32_t>(marks);
        return block;
    }
    // A new block of `capacity` with the listed code points (marks are
    // made again when needed).
    void Grow(std::size_t capacity) const {
        const std::size_t listed = size();
        auto block = NewBlock(capacity, 0);
        if (listed > 0) std::memcpy(block.get() + kHeader, data(), listed * sizeof(char32_t));
        block[kSize] = static_cast<char32_t>(listed);
        block_ = std::move(block);
    }
    // From the mark at or before `index`, making the marks first if the
    // block has none that far.
    std::size_t RankFromMark(std::string_view bytes, std::size_t index) const {
        const std::size_t mark = index / kMarkSpacing;
        if (block_[kMarkCount] < mark) MakeMarks(bytes);
        const char32_t* marks = block_.get() + kHeader + block_[kCapacity];
        const std::size_t start = mark * kMarkSpacing;
        return (mark == 0 ? 0 : marks[mark - 1]) + CountBytes(bytes.substr(start, index - start), kWideByte);
    }
    void MakeMarks(std::string_view bytes) const {
        const std::size_t count = bytes.size() / kMarkSpacing;
        const std::size_t listed = size();
        auto block = NewBlock(Capacity(), count);
        std::memcpy(block.get(), block_.get(), (kHeader + listed) * sizeof(char32_t));
        block[kMarkCount] = static_cast<char32_t>(count);
        char32_t* marks = block.get() + kHeader + Capacity();
        std::size_t before = 0;
        for (std::size_t k = 0; k < count; ++k) {
            before += CountBytes(bytes.substr(k * kMarkSpacing, kMarkSpacing), kWideByte);
            marks[k] = static_cast<char32_t>(before);
        }
        block_ = std::move(block);
    }

    // Made when the text has its first wide character, and changed by
    // look-ups too (what finds entries faster), so kept mutable.
    mutable std::unique_ptr<char32_t[]> block_;
};

}  // namespace quillery

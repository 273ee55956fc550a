#pragma once
// The code points of a text's wide characters (see narrow_text.h), in text
// order.  The text's k-th kWideByte stands for the k-th code point, so no
// index is kept beside each (four bytes a character, not eight): a
// character's entry is found by counting the kWideBytes before it.
//
// Readers mostly go through a text in order, so the count is kept for the
// last place asked about and carried on from there.  A place far from it
// starts from the count kept for every kMarkSpacing bytes (worked out the
// first time a look-up reaches that far), so no look-up counts more than
// kMarkSpacing bytes, whatever the order of the look-ups.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/latin1/byte_scan.h"

namespace quillery {

inline constexpr char kWideByte = '\x01';

class WideList {
public:
    WideList() = default;
    // A right-sized copy: a text is built in a buffer with room to spare and
    // then kept as a copy.
    WideList(const WideList& other)
        : codes_(other.size_ > 0 ? std::make_unique_for_overwrite<char32_t[]>(other.size_) : nullptr),
          size_(other.size_), capacity_(other.size_), nearIndex_(other.nearIndex_), nearRank_(other.nearRank_),
          marks_(other.marks_) {
        if (size_ > 0) std::memcpy(codes_.get(), other.codes_.get(), size_ * sizeof(char32_t));
    }
    WideList& operator=(const WideList&) = delete;
    ~WideList() = default;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const char32_t* data() const { return codes_.get(); }
    char32_t operator[](std::size_t k) const { return codes_[k]; }
    bool operator==(const WideList& other) const {
        return size_ == other.size_ && std::equal(data(), data() + size_, other.data());
    }

    void push_back(char32_t c) { *Room(1) = c, ++size_; }
    // Room for `extra` more code points after the listed ones, growing by
    // doubling: the caller writes them there and then says how many it
    // listed (Listed), so a long append checks for room once.
    char32_t* Room(std::size_t extra) {
        const std::size_t needed = size_ + extra;
        if (needed > capacity_) Grow(std::max(needed, 2 * std::size_t{capacity_}));
        return codes_.get() + size_;
    }
    void Listed(std::size_t added) { size_ += static_cast<std::uint32_t>(added); }

    // Keeps the room it has, as a string's clear does.
    void clear() {
        size_ = 0;
        nearIndex_ = 0;
        nearRank_ = 0;
        marks_.clear();
    }
    void shrink_to_fit() {
        if (capacity_ > size_) Grow(size_);
        marks_.shrink_to_fit();
    }

    // The number of wide characters before byte `index` of `bytes`, the
    // text this lists the wide characters of.
    std::size_t RankAt(std::string_view bytes, std::size_t index) const {
        std::size_t rank = 0;
        if (index >= nearIndex_ && index - nearIndex_ <= kMarkSpacing) {
            rank = nearRank_ + CountBytes(bytes.substr(nearIndex_, index - nearIndex_), kWideByte);
        } else if (index < nearIndex_ && nearIndex_ - index <= kMarkSpacing) {
            rank = nearRank_ - CountBytes(bytes.substr(index, nearIndex_ - index), kWideByte);
        } else {
            rank = RankFromMark(bytes, index);
        }
        Remember(index, rank);
        return rank;
    }
    // Says that `rank` wide characters come before byte `index`: where the
    // next look-up is likely to be.
    void Remember(std::size_t index, std::size_t rank) const {
        nearIndex_ = static_cast<std::uint32_t>(index);
        nearRank_ = static_cast<std::uint32_t>(rank);
    }

private:
    static constexpr std::size_t kMarkSpacing = 4096;

    void Grow(std::size_t capacity) {
        auto codes = capacity > 0 ? std::make_unique_for_overwrite<char32_t[]>(capacity) : nullptr;
        if (size_ > 0) std::memcpy(codes.get(), codes_.get(), size_ * sizeof(char32_t));
        codes_ = std::move(codes);
        capacity_ = static_cast<std::uint32_t>(capacity);
    }
    // From the mark at or before `index`, adding marks up to it first.
    std::size_t RankFromMark(std::string_view bytes, std::size_t index) const {
        const std::size_t mark = index / kMarkSpacing;
        while (marks_.size() < mark) {
            const std::size_t start = marks_.size() * kMarkSpacing;
            const std::size_t before = marks_.empty() ? 0 : marks_.back();
            marks_.push_back(static_cast<std::uint32_t>(
                before + CountBytes(bytes.substr(start, kMarkSpacing), kWideByte)));
        }
        const std::size_t start = mark * kMarkSpacing;
        return (mark == 0 ? 0 : marks_[mark - 1]) + CountBytes(bytes.substr(start, index - start), kWideByte);
    }

    std::unique_ptr<char32_t[]> codes_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
    mutable std::uint32_t nearIndex_ = 0;  // a byte index ...
    mutable std::uint32_t nearRank_ = 0;   // ... and the wide characters before it
    mutable std::vector<std::uint32_t> marks_;  // [k]: wide characters before byte (k + 1) * kMarkSpacing
};

}  // namespace quillery

#pragma once
// TFreeList: a list that owns its items and frees them when it is cleared or
// destroyed.  Items keep their address for as long as they are in the list.
// The list holds its first item's pointer inside itself: a table cell's
// container, most often of one paragraph, needs no allocation for it.
#include <cstddef>
#include <memory>
#include <utility>

#include "engine/htmlun2/small_vector.h"

namespace quillery {

template <typename T>
class TFreeList {
public:
    using Items = SmallVector<std::unique_ptr<T>, 1>;

    TFreeList() = default;
    TFreeList(TFreeList&&) noexcept = default;
    TFreeList& operator=(TFreeList&&) noexcept = default;
    TFreeList(const TFreeList&) = delete;
    TFreeList& operator=(const TFreeList&) = delete;
    // Not virtual: lists are held as what they are, never deleted through
    // this base, so they carry no table of virtual functions (a paragraph
    // and a table cell each hold one, and a long table has many).
    ~TFreeList() = default;

    // Takes the item over and returns it; a null item is not added.
    T* Add(std::unique_ptr<T> item) {
        if (!item) return nullptr;
        items_.push_back(std::move(item));
        return items_.back().get();
    }
    template <typename... Args>
    T& Emplace(Args&&... args) {
        return *Add(std::make_unique<T>(std::forward<Args>(args)...));
    }

    // Frees every item, then empties the list.
    void Clear() {
        for (std::unique_ptr<T>& item : items_) item.reset();
        items_.clear();
    }
    // Frees the item at `index` and closes the gap.
    void Delete(std::size_t index) { Extract(index); }
    // Hands the item at `index` back to the caller, leaving the list.  An
    // index past the end throws std::out_of_range.
    std::unique_ptr<T> Extract(std::size_t index) {
        std::unique_ptr<T> item = std::move(items_.at(index));
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }

    std::size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    T& operator[](std::size_t index) { return *items_[index]; }
    const T& operator[](std::size_t index) const { return *items_[index]; }

    // Iteration yields the owning pointers: `for (const auto& item : list)`.
    typename Items::iterator begin() { return items_.begin(); }
    typename Items::iterator end() { return items_.end(); }
    typename Items::const_iterator begin() const { return items_.begin(); }
    typename Items::const_iterator end() const { return items_.end(); }

private:
    Items items_;
};

}  // namespace quillery

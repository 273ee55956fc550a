#pragma once
// SmallVector: a vector that holds its first N items inside itself and
// moves them all to the heap only when there are more.  A long page has
// tens of thousands of paragraphs and table cells, and most hold a single
// line, a single font run, a single section: kept inside, these cost no
// allocation of their own.  The heap pointer shares the room of the inner
// items, and the size and capacity are 32-bit, so a SmallVector<T*, 1> is
// 16 bytes against a std::vector's 24 and its 8-byte allocation.
//
// Items are contiguous (begin() and end() are pointers) and move when the
// vector grows past its capacity, shrinks or itself is moved, as a
// std::vector's do.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace quillery {

template <typename T, std::size_t N>
class SmallVector {
    static_assert(N > 0, "a SmallVector holds at least one item inside");
    static_assert(std::is_nothrow_move_constructible_v<T>, "items move when the vector grows");

public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = T*;
    using const_iterator = const T*;

    SmallVector() noexcept {}
    SmallVector(const SmallVector& other)
        requires std::is_copy_constructible_v<T>
    {
        reserve(other.size());
        for (const T& item : other) push_back(item);
    }
    SmallVector(SmallVector&& other) noexcept { TakeFrom(other); }
    SmallVector& operator=(const SmallVector& other)
        requires std::is_copy_constructible_v<T>
    {
        if (this != &other) {
            SmallVector copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    SmallVector& operator=(SmallVector&& other) noexcept {
        if (this != &other) {
            Release();
            TakeFrom(other);
        }
        return *this;
    }
    ~SmallVector() { Release(); }

    size_type size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_type capacity() const { return capacity_; }
    // The largest count the 32-bit size holds.
    static constexpr size_type max_size() { return std::numeric_limits<std::uint32_t>::max(); }

    T* data() { return OnHeap() ? storage_.heap : storage_.items; }
    const T* data() const { return OnHeap() ? storage_.heap : storage_.items; }
    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }

    T& operator[](size_type i) { return data()[i]; }
    const T& operator[](size_type i) const { return data()[i]; }
    T& at(size_type i) { return i < size_ ? data()[i] : throw std::out_of_range("SmallVector::at"); }
    const T& at(size_type i) const { return i < size_ ? data()[i] : throw std::out_of_range("SmallVector::at"); }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T& back() { return data()[size_ - 1]; }
    const T& back() const { return data()[size_ - 1]; }

    template <typename... Args>
    T& emplace_back(Args&&... args) {
        if (size_ == capacity_) {
            // Made first, so that an argument naming an item stays valid.
            T item(std::forward<Args>(args)...);
            Reallocate(Grown());
            return *std::construct_at(data() + size_++, std::move(item));
        }
        return *std::construct_at(data() + size_++, std::forward<Args>(args)...);
    }
    void push_back(const T& item) { emplace_back(item); }
    void push_back(T&& item) { emplace_back(std::move(item)); }
    void pop_back() { std::destroy_at(data() + --size_); }

    // Removes the item at `position`, closing the gap; returns the item
    // that now stands there.
    iterator erase(const_iterator position) {
        T* const at = begin() + (position - begin());
        std::move(at + 1, end(), at);
        pop_back();
        return at;
    }
    void clear() {
        std::destroy(begin(), end());
        size_ = 0;
    }
    void reserve(size_type count) {
        if (count > capacity_) Reallocate(count);
    }
    // Gives back the heap room past the size; items that fit inside return
    // there.
    void shrink_to_fit() {
        if (OnHeap() && size_ < capacity_) Reallocate(std::max<size_type>(size_, N));
    }
    void swap(SmallVector& other) noexcept {
        SmallVector held(std::move(other));
        other = std::move(*this);
        *this = std::move(held);
    }

private:
    bool OnHeap() const { return capacity_ > N; }
    size_type Grown() const {
        if (capacity_ == max_size()) throw std::length_error("SmallVector is full");
        return std::min<size_type>(max_size(), std::max<size_type>(2 * size_type{capacity_}, N + 1));
    }

    // Moves the items to room for `count`: the heap when it is above N,
    // else back inside (only from the heap).
    void Reallocate(size_type count) {
        if (count > max_size()) throw std::length_error("SmallVector is full");
        if (count > N) {
            T* const room = std::allocator<T>{}.allocate(count);
            std::uninitialized_move(begin(), end(), room);
            std::destroy(begin(), end());
            FreeHeap();
            storage_.heap = room;
            capacity_ = static_cast<std::uint32_t>(count);
            return;
        }
        // The items overwrite the pointer to where they are: keep it first.
        T* const heap = storage_.heap;
        const std::uint32_t heapCapacity = capacity_;
        std::uninitialized_move(heap, heap + size_, storage_.items);
        std::destroy(heap, heap + size_);
        std::allocator<T>{}.deallocate(heap, heapCapacity);
        capacity_ = N;
    }

    void FreeHeap() {
        if (OnHeap()) std::allocator<T>{}.deallocate(storage_.heap, capacity_);
        capacity_ = N;
    }
    void Release() {
        clear();
        FreeHeap();
    }
    // Takes the items of `other` (whose room this vector does not hold),
    // leaving it empty.
    void TakeFrom(SmallVector& other) noexcept {
        if (other.OnHeap()) {
            storage_.heap = other.storage_.heap;
            capacity_ = other.capacity_;
            size_ = other.size_;
            other.capacity_ = N;
            other.size_ = 0;
            return;
        }
        std::uninitialized_move(other.begin(), other.end(), storage_.items);
        size_ = other.size_;
        other.clear();
    }

    union Storage {
        Storage() noexcept {}
        ~Storage() {}
        T items[N];  // while capacity_ is N
        T* heap;     // while capacity_ is above N
    };

    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = N;
    Storage storage_;
};

}  // namespace quillery

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "serial/FieldPool.h"

// An immutable list four bytes wide. Its elements, after their count, lie in one block: either a copy of
// its own on the heap (a list made from elements) or room in a FieldPool that outlives it (a list the
// archive read for a pool). Copies of a pooled list share the pool's elements; copies of an owned list
// own theirs. The empty list has no block.
template <class T>
class CompactList {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

  public:
    using value_type = T;
    using const_iterator = const T*;
    using iterator = const T*;

    CompactList() = default;
    // These fill a list already made (they delegate to the default), so that a throw while an element is
    // copied runs the list's destructor, which ends the elements made before it.
    CompactList(std::span<const T> elements) : CompactList() {
        Fill(elements.size(), nullptr, Copier{elements.data()});
    }
    CompactList(std::initializer_list<T> elements) : CompactList(std::span<const T>(elements)) {}
    CompactList(const std::vector<T>& elements) : CompactList(std::span<const T>(elements)) {}

    CompactList(const CompactList& other) : CompactList() {
        if (other.block_.Owned()) {
            Fill(other.size(), nullptr, Copier{other.data()});
        } else {
            block_ = other.block_.Shared();
        }
    }
    CompactList(CompactList&&) noexcept = default;
    CompactList& operator=(const CompactList& other) {
        if (this != &other) *this = CompactList(other);
        return *this;
    }
    CompactList& operator=(CompactList&& other) noexcept {
        if (this != &other) {
            Release();
            block_ = std::move(other.block_);
        }
        return *this;
    }
    ~CompactList() { Release(); }

    // Replaces the elements by up to n new ones, each default-made and then given to read(element), in
    // order, in the pool (or in an owned block without one). A false from read drops that element and
    // stops there: the list keeps the elements before it, and false is returned.
    template <class Read>
    bool Fill(std::size_t n, FieldPool* pool, Read&& read) {
        Release();
        if (n == 0) return true;
        block_ = CountedBlock(kFirst + n * sizeof(T), kAlignment, pool);
        std::byte* const block = block_.Get();
        StoreCount(block, 0);
        if constexpr (!kNothingToFreeInPool<T>) {
            if (pool) pool->AtEnd(&DestroyElements, block);
        }
        // The count covers every element made, the one being read included: whatever stops the reading,
        // a throw too, leaves each element made to the list's end or the pool's.
        T* first = reinterpret_cast<T*>(block + kFirst);
        for (std::uint32_t made = 0; made < n; ++made) {
            T* element = ::new (static_cast<void*>(first + made)) T;
            StoreCount(block, made + 1);
            if (!read(*element)) {
                std::destroy_at(element);
                StoreCount(block, made);
                if (made == 0) Release();
                return false;
            }
        }
        return true;
    }

    std::size_t size() const { return block_.Count(); }
    bool empty() const { return !block_; }
    const T* data() const { return block_ ? First(block_.Get()) : nullptr; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size(); }
    const T& operator[](std::size_t i) const { return data()[i]; }
    const T& front() const { return data()[0]; }
    const T& back() const { return data()[size() - 1]; }
    operator std::span<const T>() const { return {data(), size()}; }

    friend bool operator==(const CompactList& a, const CompactList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

  private:
    // A block is the element count and, at the elements' alignment, the elements.
    static constexpr std::size_t kAlignment = std::max(alignof(std::uint32_t), alignof(T));
    static constexpr std::size_t kFirst = std::max(sizeof(std::uint32_t), alignof(T));

    struct Copier {
        const T* from;
        bool operator()(T& element) {
            element = *from++;
            return true;
        }
    };

    static void StoreCount(std::byte* block, std::uint32_t count) {
        std::memcpy(block, &count, sizeof count);
    }
    static T* First(std::byte* block) { return std::launder(reinterpret_cast<T*>(block + kFirst)); }
    static void DestroyElements(void* block) {
        std::uint32_t count = 0;
        std::memcpy(&count, block, sizeof count);
        std::destroy_n(First(static_cast<std::byte*>(block)), count);
    }

    // An owned block's elements end with it; a pooled block's with the pool.
    void Release() {
        if (block_.Owned()) DestroyElements(block_.Get());
        block_.Free();
    }

    CountedBlock block_;
};
static_assert(sizeof(CompactList<std::uint32_t>) == 4, "rows pair a list with a 32-bit number");

// A pooled list's elements are the pool's, and their own destructors are the pool's to run.
template <class T>
inline constexpr bool kNothingToFreeInPool<CompactList<T>> = true;

#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "client/masterdata/RowArena.h"

// The allocator of a table's rows. A row made without arguments is default-initialised: its record gives
// every member its initial value itself. A vector of the standard allocator would value-initialise it,
// clearing the whole record byte by byte before setting those values, for every row of every file read.
// The rows lie in the row arena, or on the heap once the arena is full.
template <class T>
class RowAllocator : public std::allocator<T> {
  public:
    using std::allocator<T>::allocator;

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= RowArena::kBlockAlignment);
        if (n <= RowArena::kReservedBytes / sizeof(T)) {
            if (void* block = RowArena::Take(n * sizeof(T))) return static_cast<T*>(block);
        }
        return std::allocator<T>::allocate(n);
    }
    void deallocate(T* rows, std::size_t n) {
        if (RowArena::Contains(rows))
            RowArena::GiveBack(rows, n * sizeof(T));
        else
            std::allocator<T>::deallocate(rows, n);
    }

    template <class U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        std::construct_at(at, std::forward<Args>(args)...);
    }
};

// A table's rows, made in place as the file is read.
template <class R>
using RowVector = std::vector<R, RowAllocator<R>>;

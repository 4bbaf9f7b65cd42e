#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// The allocator of a table's rows. A row made without arguments is default-initialised: its record gives
// every member its initial value itself. A vector of the standard allocator would value-initialise it,
// clearing the whole record byte by byte before setting those values, for every row of every file read.
template <class T>
class RowAllocator : public std::allocator<T> {
  public:
    using std::allocator<T>::allocator;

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

#include "serial/FieldPool.h"

#include <cstdint>

FieldPool::~FieldPool() {
    for (auto end = ends_.rbegin(); end != ends_.rend(); ++end) end->end(end->what);
}

std::byte* FieldPool::Room(std::size_t bytes, std::size_t alignment) {
    const std::size_t skip = -reinterpret_cast<std::uintptr_t>(free_) & (alignment - 1);
    if (skip + bytes > left_) {
        // A long field gets a block of its own, and the current block keeps its free end.
        if (bytes > kBlockBytes / 4) {
            blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(bytes));
            return blocks_.back().get();
        }
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(kBlockBytes));
        free_ = blocks_.back().get();
        left_ = kBlockBytes;
        return Room(bytes, alignment);
    }
    std::byte* room = free_ + skip;
    free_ = room + bytes;
    left_ -= skip + bytes;
    return room;
}

CountedBlock::CountedBlock(std::size_t bytes, std::size_t alignment, FieldPool* pool)
    : bits_(pool ? reinterpret_cast<std::uintptr_t>(pool->Room(bytes, alignment))
                 : reinterpret_cast<std::uintptr_t>(new std::byte[bytes]) | kOwned) {}

void CountedBlock::FreeOwned() { delete[] Get(); }

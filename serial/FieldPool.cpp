#include "serial/FieldPool.h"

#include <algorithm>
#include <cstdint>
#include <new>

FieldPool::~FieldPool() {
    for (auto end = ends_.rbegin(); end != ends_.rend(); ++end) end->end(end->what);
    for (std::uint32_t slot : slots_) BlockSlots::GiveBack(slot);
    // Runs taken one after another usually lie side by side: each stretch goes back at once.
    std::sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) { return a.offset < b.offset; });
    for (std::size_t i = 0; i < runs_.size();) {
        const std::uint32_t offset = runs_[i].offset;
        std::size_t bytes = 0;
        for (; i < runs_.size() && runs_[i].offset == offset + bytes; ++i) bytes += runs_[i].bytes;
        PoolArena::GiveBack(offset, bytes);
    }
}

std::byte* FieldPool::NewBlock(std::size_t bytes) {
    if (const std::uint32_t offset = PoolArena::Take(bytes)) {
        runs_.push_back({offset, PoolArena::RoundedUp(bytes)});
        return PoolArena::At(offset);
    }
    heapBlocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(bytes));
    return heapBlocks_.back().get();
}

std::byte* FieldPool::Room(std::size_t bytes, std::size_t alignment) {
    const std::size_t skip = -reinterpret_cast<std::uintptr_t>(free_) & (alignment - 1);
    if (skip + bytes > left_) {
        // A long field gets a block of its own, and the current block keeps its free end.
        if (bytes > kBlockBytes / 4) return NewBlock(bytes);
        free_ = NewBlock(kBlockBytes);
        left_ = kBlockBytes;
        return Room(bytes, alignment);
    }
    std::byte* room = free_ + skip;
    free_ = room + bytes;
    left_ -= skip + bytes;
    return room;
}

std::uint32_t FieldPool::Place(std::size_t bytes, std::size_t alignment) {
    std::byte* room = Room(bytes, alignment);
    if (PoolArena::Contains(room)) return PoolArena::OffsetOf(room);
    // The slot's place in the list first, so that a full heap loses no slot taken; growing the list as
    // push_back does keeps that rare.
    slots_.push_back(BlockSlots::kSlots);
    const std::uint32_t slot =
        BlockSlots::Take(reinterpret_cast<std::uintptr_t>(room) | CountedBlock::kPools);
    if (slot == BlockSlots::kSlots) {
        slots_.pop_back();
        throw std::bad_alloc();
    }
    slots_.back() = slot;
    return slot << 1 | CountedBlock::kInSlot;
}

CountedBlock::CountedBlock(std::size_t bytes, std::size_t alignment, FieldPool* pool) {
    if (pool) {
        bits_ = pool->Place(bytes, alignment);
        return;
    }
    auto block = std::make_unique_for_overwrite<std::byte[]>(bytes);
    const std::uint32_t slot = BlockSlots::Take(reinterpret_cast<std::uintptr_t>(block.get()));
    if (slot == BlockSlots::kSlots) throw std::bad_alloc();
    block.release();
    bits_ = slot << 1 | kInSlot;
}

void CountedBlock::FreeOwned() {
    const std::uint32_t slot = bits_ >> 1;
    auto* block = reinterpret_cast<std::byte*>(BlockSlots::At(slot));
    BlockSlots::GiveBack(slot);
    delete[] block;
}

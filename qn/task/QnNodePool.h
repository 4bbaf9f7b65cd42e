#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

// Under the address sanitizer a free node's memory is poisoned, so a use after free is still caught.
namespace qn_pool {
inline void Poison([[maybe_unused]] void* memory, [[maybe_unused]] std::size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    __asan_poison_memory_region(memory, bytes);
#endif
}
inline void Unpoison([[maybe_unused]] void* memory, [[maybe_unused]] std::size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    __asan_unpoison_memory_region(memory, bytes);
#endif
}
}  // namespace qn_pool

// Nodes of one type carved from large blocks: made one after another they lie side by side, so a walk in
// creation order reads memory in sequence, and a freed node is the next one made (still in the cache).
template <class Node>
class QnNodePool {
  public:
    QnNodePool() = default;
    QnNodePool(const QnNodePool&) = delete;
    QnNodePool& operator=(const QnNodePool&) = delete;
    // Every node must have been freed by then.
    ~QnNodePool() {
        for (std::size_t i = 0; i < blocks_.size(); ++i)
            qn_pool::Unpoison(blocks_[i].get(), BlockNodes(i) * sizeof(Slot));
    }

    Node* Make() {
        if (free_.empty()) AddBlock();
        Node* slot = free_.back();
        free_.pop_back();
        qn_pool::Unpoison(slot, sizeof(Node));
        // Default-initialised, not value-initialised: the node's own member initialisers give every value,
        // and the node is not cleared as a whole first.
        return new (slot) Node;
    }

    void Free(Node* node) {
        node->~Node();
        qn_pool::Poison(node, sizeof(Node));
        free_.push_back(node);
    }

  private:
    // Blocks double from a small first one, so a pool of a few nodes stays small and a large one is
    // mostly a few long runs.
    static constexpr std::size_t kFirstBlockNodes = 64;
    static constexpr std::size_t kLargestBlockNodes = 4096;

    struct alignas(Node) Slot {
        std::byte bytes[sizeof(Node)];
    };

    static std::size_t BlockNodes(std::size_t index) {
        return std::min(kFirstBlockNodes << std::min<std::size_t>(index, 6), kLargestBlockNodes);
    }

    void AddBlock() {
        const std::size_t nodes = BlockNodes(blocks_.size());
        // The free list has room for every node, so freeing one never allocates and cannot fail.
        free_.reserve(nodeCount_ + nodes);
        blocks_.push_back(std::make_unique<Slot[]>(nodes));
        nodeCount_ += nodes;
        Slot* block = blocks_.back().get();
        // Handed out from the block's start: the last pushed is the first made.
        for (std::size_t i = nodes; i-- > 0;) free_.push_back(reinterpret_cast<Node*>(&block[i]));
        qn_pool::Poison(block, nodes * sizeof(Slot));
    }

    std::vector<std::unique_ptr<Slot[]>> blocks_;
    std::vector<Node*> free_;
    std::size_t nodeCount_ = 0;
};

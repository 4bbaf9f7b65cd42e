#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct tagQN_FILE;

// One attribute of an area: a kind, naming the area action that takes it, and a value whose meaning
// belongs to that action.
struct AdiPair {
    std::int32_t kind = 0;
    std::int32_t value = 0;
    bool operator==(const AdiPair&) const = default;
};

// One record of the area attribute file: an area number and its attributes in file order.
//
// Record layout (little-endian, packed): uint16 area id, uint8 pair count n, then n pairs of a uint8
// kind and a uint32 value; 3 + 5 x n bytes.
class AdiRecord {
  public:
    // The area actions there are, one per kind; a pair of a kind at or beyond it is dropped when read.
    static constexpr std::int32_t kKinds = 8;
    using Kinds = std::array<std::int32_t, kKinds>;

    // Reads the next record: 1, or 0 for no file or a file that ends inside the record.
    int Read(tagQN_FILE* file);
    // The kinds of the pairs with consecutive repeats dropped, at most kKinds of them: the number written.
    std::int32_t CollectKinds(Kinds& out) const;
    // Null when the index is not below the count.
    const AdiPair* PairAt(std::size_t index) const;

    std::int32_t Id() const { return id_; }
    const std::vector<AdiPair>& Pairs() const { return pairs_; }

  private:
    std::vector<AdiPair> pairs_;
    std::int32_t id_ = 0;
};

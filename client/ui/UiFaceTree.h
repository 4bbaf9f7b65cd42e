#pragma once

#include <cstdint>
#include <map>
#include <tuple>

#include "client/ui/UiFaceFile.h"

class CUiFaceRegistry;

// The entries of one loading pass by (face id, picture state, piece), each compared unsigned; the first
// entry read for a key stays and later ones are dropped, so a file read earlier wins.
class CUiFaceTree {
  public:
    using Key = std::tuple<uint32_t, uint16_t, uint16_t>;

    // Under (face id, state, low 16 bits of the piece). False when the key was taken.
    bool AddEntry(const CUiFaceEntry& entry);
    bool Insert(const Key& key, const CUiFaceEntry& entry);
    // In key order: each face made on its first entry (whose frame type it keeps), then each piece added.
    void BuildRegistry(CUiFaceRegistry& registry) const;

    const std::map<Key, CUiFaceEntry>& Entries() const { return entries_; }

  private:
    std::map<Key, CUiFaceEntry> entries_;
};

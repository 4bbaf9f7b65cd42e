#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/model/pool/HexIdHashTable.h"

class TownElement;

// The loaded cached elements of one town part by key, at most limit of them: a new one beyond the limit
// pushes out the one used least recently.
class TownModelCache {
  public:
    static constexpr uint32_t kLimit = 36;

    // The element and when it was last used (audio clock, milliseconds).
    struct Entry {
        TownElement* element = nullptr;
        uint64_t lastUse = 0;
        std::u16string key;
    };

    // The key's entry, or null.
    Entry* Find(const std::u16string& key) const;
    // Adds the key's entry used now; answers the element whose entry made room, or null.
    TownElement* InsertLru(const std::u16string& key, TownElement* element);
    uint32_t Count() const { return table_.EntryCount(); }
    uint32_t limit = kLimit;

  private:
    HexIdHashTable<Entry> table_;
    std::vector<std::unique_ptr<Entry>> entries_;
};

// Now on the audio clock, in milliseconds.
uint64_t TownClockMs();

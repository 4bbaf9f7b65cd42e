/*
 * Keeps a part's elements under their keys and, when full, gives up the one unused longest. The
 * hash table answers lookups, while entries_ owns the entries it points to. No model is loaded or
 * unloaded here: the caller refreshes lastUse on a hit and unloads the element that an insertion
 * hands back.
 */
#include "client/world/towns/TownModelCache.h"

#include <algorithm>

#include "qn/time/QnClock.h"

uint64_t TownClockMs() { return QnGetAudioTime() / 10000; }

TownModelCache::Entry* TownModelCache::Find(const std::u16string& key) const {
    return table_.Lookup(key.c_str(), uint32_t(key.size()));
}

TownElement* TownModelCache::InsertLru(const std::u16string& key, TownElement* element) {
    TownElement* evicted = nullptr;
    if (table_.EntryCount() >= limit) {
        // The least recently used entry, the first in slot order among equal times.
        Entry* oldest = nullptr;
        for (uint32_t slot = 0; slot < table_.SlotCount(); ++slot) {
            Entry* entry = table_.ValueAt(slot);
            if (entry && (!oldest || entry->lastUse < oldest->lastUse)) oldest = entry;
        }
        if (oldest) {
            evicted = oldest->element;
            table_.Erase(oldest->key.c_str(), uint32_t(oldest->key.size()));
            // Erase above reads the key out of this entry, so the entry is freed only afterwards.
            std::erase_if(entries_,
                          [oldest](const std::unique_ptr<Entry>& held) { return held.get() == oldest; });
        }
    }
    auto entry = std::make_unique<Entry>(Entry{element, TownClockMs(), key});
    if (table_.Insert(entry->key.c_str(), entry.get(), uint32_t(entry->key.size())))
        entries_.push_back(std::move(entry));
    return evicted;
}

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "client/model/pool/HexIdHashTable.h"
#include "client/npc/BackNpcObjectBase.h"

// The live NPC objects by NPC id, owned: the asset library's wide-key table under the id's hexadecimal key.
// Its slot order is the order the manager updates and draws them in.
class BackNpcObjectTable {
  public:
    BackNpcObjectTable() = default;
    ~BackNpcObjectTable() {
        for (std::uint32_t slot = 0; slot < table_.SlotCount(); ++slot) delete table_.ValueAt(slot);
    }
    BackNpcObjectTable(const BackNpcObjectTable&) = delete;
    BackNpcObjectTable& operator=(const BackNpcObjectTable&) = delete;

    BackNpcObjectBase* Find(std::uint32_t npcId) const {
        const std::u16string key = HexIdKey(npcId);
        return table_.Lookup(key.c_str(), static_cast<std::uint32_t>(key.size()));
    }
    // The caller has looked the id up first; false (the object gone) when no slot takes it.
    bool Insert(std::uint32_t npcId, std::unique_ptr<BackNpcObjectBase> object) {
        const std::u16string key = HexIdKey(npcId);
        if (!table_.Insert(key.c_str(), object.get(), static_cast<std::uint32_t>(key.size()))) return false;
        object.release();  // the table holds it now
        return true;
    }
    // The id's object, out of the table; null when there is none.
    std::unique_ptr<BackNpcObjectBase> Remove(std::uint32_t npcId) {
        const std::u16string key = HexIdKey(npcId);
        std::unique_ptr<BackNpcObjectBase> object(Find(npcId));
        if (object) table_.Erase(key.c_str(), static_cast<std::uint32_t>(key.size()));
        return object;
    }
    // Calls visit with each object in slot order.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (std::uint32_t slot = 0; slot < table_.SlotCount(); ++slot) {
            if (BackNpcObjectBase* object = table_.ValueAt(slot)) visit(*object);
        }
    }
    std::uint32_t Count() const { return table_.EntryCount(); }
    std::uint32_t Capacity() const { return table_.SlotCount(); }
    // The slot the id's object is in; -1 when there is none.
    std::int32_t SlotOf(std::uint32_t npcId) const {
        const std::u16string key = HexIdKey(npcId);
        return table_.Find(key.c_str(), static_cast<std::uint32_t>(key.size()));
    }

  private:
    HexIdHashTable<BackNpcObjectBase> table_;
};

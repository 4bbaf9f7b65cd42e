#pragma once

#include <cstdint>
#include <memory>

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
        const HexIdKeyText key(npcId);
        return table_.Lookup(key.Data(), key.Length());
    }
    // The caller has looked the id up first; false (the object gone) when no slot takes it.
    bool Insert(std::uint32_t npcId, std::unique_ptr<BackNpcObjectBase> object) {
        const HexIdKeyText key(npcId);
        if (!table_.Insert(key.Data(), object.get(), key.Length())) return false;
        object.release();  // the table holds it now
        return true;
    }
    // The id's object, out of the table; null when there is none.
    std::unique_ptr<BackNpcObjectBase> Remove(std::uint32_t npcId) {
        const HexIdKeyText key(npcId);
        std::unique_ptr<BackNpcObjectBase> object(table_.Lookup(key.Data(), key.Length()));
        if (object) table_.Erase(key.Data(), key.Length());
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
        const HexIdKeyText key(npcId);
        return table_.Find(key.Data(), key.Length());
    }

  private:
    HexIdHashTable<BackNpcObjectBase> table_;
};

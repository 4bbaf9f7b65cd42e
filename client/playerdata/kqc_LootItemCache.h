#pragma once

#include <cstdint>
#include <list>

#include "client/playerdata/SpaceItemEntry.h"

// The contents of the one container lying in space that the player has locked
// for looting, as the server listed them. The session sets ItemID and
// TemplateID directly after Clear.
class kqc_LootItemCache {
  public:
    kqc_LootItemCache() = default;
    virtual ~kqc_LootItemCache() = default;

    // True while bound to a container.
    bool IsValid() const { return ItemID != 0 && TemplateID != -1; }
    void Clear();
    // Appends a copy; an entry of the same item id stays as well.
    void AddRecord(const SpaceItemEntry& entry);
    // Each of these acts on the first entry whose item id matches.
    bool AddItemCount(std::uint64_t itemId, std::int64_t amount);
    bool FindRecord(std::uint64_t itemId, SpaceItemEntry& entry) const;
    bool RemoveRecord(std::uint64_t itemId);
    void Dump() const;
    const std::list<SpaceItemEntry>& Entries() const { return entries_; }

    std::uint64_t ItemID = 0;
    std::int32_t TemplateID = -1;

  private:
    std::list<SpaceItemEntry> entries_;
};

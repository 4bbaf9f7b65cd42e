#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "client/playerdata/SpaceItemEntry.h"
#include "client/protocol/CoordinateRecords.h"
#include "client/protocol/VectorRecords.h"

// One item of a scale list: its id and its squared distance from the own
// player when it was listed.
struct SpaceListEntry {
    virtual ~SpaceListEntry() = default;

    std::uint64_t itemId = 0;
    double squaredDistance = 0;
};

// The items lying in the world around the own player, by item id, and for
// each of the three scale classes the list of its items, nearest first. Every
// change is announced through the callbacks, which the session replaces after
// game login; they start as a function that does nothing. A scale id above 2
// names no list: operations given one change nothing. Main thread only.
class SpaceItemStore {
  public:
    static constexpr std::size_t kScaleCount = 3;
    // The acting player of changes that come from a scale-list update.
    static constexpr std::uint32_t kNoActingPlayer = 0xFFFFFFFF;

    using ItemCallback = void (*)(const std::uint32_t* playerId, const KQ_SpaceCoordItem* item);
    using ItemIdCallback = void (*)(const std::uint32_t* playerId, const std::uint64_t* itemId);
    using AttackCallback = void (*)(const std::uint32_t* playerId, const KQ_SpaceCoordItem* item,
                                    std::uint16_t attackId);

    // Which of the three attack notices an attack update announces.
    enum AttackNotice : std::int32_t { kAttackNotice1 = 1, kAttackNotice2 = 2, kAttackNotice3 = 3 };

    SpaceItemStore();
    virtual ~SpaceItemStore() = default;

    // Applies the full list of one scale class: new items are added, known ones
    // updated silently, items no longer listed removed.
    void UpdateScaleList(std::uint32_t scaleId, std::int32_t word,
                         const std::vector<KQ_SpaceCoordItem>& items, const Vect3DB& ownPosition);
    // flag 0: an item that came into view; otherwise one a player put there.
    void AddItem(std::int32_t flag, std::uint32_t scaleId, std::int32_t word, std::uint32_t playerId,
                 const KQ_SpaceCoordItem& item, const Vect3DB& ownPosition);
    // Removes the first entry of the item from the scale list and the item
    // itself; nothing when that list does not hold it.
    void RemoveItem(std::int32_t flag, std::uint32_t scaleId, std::int32_t word, std::uint32_t playerId,
                    const KQ_SpaceCoordItem& item);
    // Replace a known item's record and announce it; unknown items are ignored.
    void UpdateItem(std::uint32_t playerId, const KQ_SpaceCoordItem& item);
    void UpdateItemWithAttack(AttackNotice notice, std::uint32_t playerId, const KQ_SpaceCoordItem& item,
                              std::uint16_t attackId);

    // True when the id was stored already: then only its record is replaced.
    bool StoreItem(std::uint64_t itemId, const KQ_SpaceCoordItem& item, std::int32_t word,
                   std::uint32_t scaleId);
    bool EraseItem(std::uint64_t itemId);
    bool GetSpaceCoordItem(std::uint64_t itemId, KQ_SpaceCoordItem& item) const;
    bool GetSpaceCoordItemEx(std::uint64_t itemId, SpaceItemEntry& entry) const;
    // A copy of the scale list, nearest first; empty for a scale id above 2.
    void GetCategoryList(std::uint32_t scaleId, std::vector<SpaceListEntry>& list) const;
    // Empties the lists and the map without announcing anything.
    void Clear();

    ItemCallback SpaceItemAddedCallback;
    ItemIdCallback SpaceItemRemovedCallback;
    ItemCallback SpaceItemUpdatedCallback;
    AttackCallback SpaceItemAttackCallback;
    ItemCallback SpaceItemAddedByPlayerCallback;
    ItemCallback SpaceItemRemovedByPlayerCallback;
    AttackCallback SpaceItemAttackCallback2;
    AttackCallback SpaceItemAttackCallback3;

  private:
    using ScaleList = std::vector<SpaceListEntry>;

    std::array<ScaleList, kScaleCount> scaleLists_;
    std::map<std::uint64_t, SpaceItemEntry> items_;
};

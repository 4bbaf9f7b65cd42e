/*
 * Keeps two views of the items around the own player: a map from item id to full record, and three
 * lists of ids ordered by squared distance. Scale-list updates, additions and removals work on
 * both views, while plain and attack updates replace only the record in the map. The callbacks run
 * synchronously in the middle of these operations and get pointers to parameters or locals, so a
 * callback must copy whatever it wants to keep.
 */
#include "client/playerdata/SpaceItemStore.h"

#include <algorithm>

namespace {

void IgnoreItem(const std::uint32_t*, const KQ_SpaceCoordItem*) {}
void IgnoreItemId(const std::uint32_t*, const std::uint64_t*) {}
void IgnoreAttack(const std::uint32_t*, const KQ_SpaceCoordItem*, std::uint16_t) {}

// Differences wrap in 32 bits, as the coordinates do.
double SquaredDistance(const Vect3DB& own, const Vect3DB& coord) {
    auto axis = [](std::int32_t a, std::int32_t b) {
        // The subtraction is done unsigned because signed overflow would be undefined. Across the
        // wrap, 2147483647 minus -2147483648 gives -1, so the two points count as one unit apart.
        // The result is a double so that squaring a large difference cannot overflow.
        const double d =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
        return d * d;
    };
    return axis(own.x, coord.x) + axis(own.y, coord.y) + axis(own.z, coord.z);
}

void SortByDistance(std::vector<SpaceListEntry>& list) {
    // Squared distances order the same way as real ones, so no root is needed. The stable sort
    // keeps items at equal distance in their previous order, which puts a newly appended one last
    // among them.
    std::stable_sort(list.begin(), list.end(), [](const SpaceListEntry& a, const SpaceListEntry& b) {
        return a.squaredDistance < b.squaredDistance;
    });
}

SpaceListEntry ListEntry(std::uint64_t itemId, double squaredDistance) {
    SpaceListEntry entry;
    entry.itemId = itemId;
    entry.squaredDistance = squaredDistance;
    return entry;
}

}  // namespace

// Apart from the attack notices, the callbacks are called without a null test, so each one has to
// point to a real function from the start.
SpaceItemStore::SpaceItemStore()
    : SpaceItemAddedCallback(IgnoreItem),
      SpaceItemRemovedCallback(IgnoreItemId),
      SpaceItemUpdatedCallback(IgnoreItem),
      SpaceItemAttackCallback(IgnoreAttack),
      SpaceItemAddedByPlayerCallback(IgnoreItem),
      SpaceItemRemovedByPlayerCallback(IgnoreItem),
      SpaceItemAttackCallback2(IgnoreAttack),
      SpaceItemAttackCallback3(IgnoreAttack) {}

void SpaceItemStore::UpdateScaleList(std::uint32_t scaleId, std::int32_t word,
                                     const std::vector<KQ_SpaceCoordItem>& items,
                                     const Vect3DB& ownPosition) {
    if (scaleId >= kScaleCount) return;
    // The old list serves as the set of items not yet seen: each item of the new list is struck
    // from it, and what remains has gone. With 1 and 2 listed before and 2 and 3 arriving, 3 is
    // announced as added, 2 is updated silently and 1 is removed.
    ScaleList& old = scaleLists_[scaleId];
    ScaleList listed;
    for (const KQ_SpaceCoordItem& item : items) {
        const double distance = SquaredDistance(ownPosition, item.Coord);
        if (!StoreItem(item.ItemID, item, word, scaleId)) SpaceItemAddedCallback(&kNoActingPlayer, &item);
        listed.push_back(ListEntry(item.ItemID, distance));
        std::erase_if(old, [&](const SpaceListEntry& e) { return e.itemId == item.ItemID; });
    }
    // The ids are copied out because the old list is overwritten before the removals are
    // announced; a callback that asks for the scale list then already gets the new one.
    std::vector<std::uint64_t> dropped;
    for (const SpaceListEntry& entry : old) dropped.push_back(entry.itemId);
    old = std::move(listed);
    SortByDistance(old);
    for (const std::uint64_t& itemId : dropped) {
        // Announced before the record is erased, so the callback can still look the item up by its
        // id.
        SpaceItemRemovedCallback(&kNoActingPlayer, &itemId);
        EraseItem(itemId);
    }
}

void SpaceItemStore::AddItem(std::int32_t flag, std::uint32_t scaleId, std::int32_t word,
                             std::uint32_t playerId, const KQ_SpaceCoordItem& item,
                             const Vect3DB& ownPosition) {
    if (scaleId >= kScaleCount) return;
    const double distance = SquaredDistance(ownPosition, item.Coord);
    StoreItem(item.ItemID, item, word, scaleId);
    ScaleList& list = scaleLists_[scaleId];
    list.push_back(ListEntry(item.ItemID, distance));
    SortByDistance(list);
    (flag != 0 ? SpaceItemAddedByPlayerCallback : SpaceItemAddedCallback)(&playerId, &item);
}

// Unlike in UpdateScaleList, the record has left the map before the callback runs. A removal by a
// player therefore passes the whole item from the caller, any other removal only its id.
void SpaceItemStore::RemoveItem(std::int32_t flag, std::uint32_t scaleId, std::int32_t /*word*/,
                                std::uint32_t playerId, const KQ_SpaceCoordItem& item) {
    if (scaleId >= kScaleCount) return;
    ScaleList& list = scaleLists_[scaleId];
    const auto entry = std::find_if(list.begin(), list.end(),
                                    [&](const SpaceListEntry& e) { return e.itemId == item.ItemID; });
    if (entry == list.end()) return;
    list.erase(entry);
    const std::uint64_t itemId = item.ItemID;
    EraseItem(itemId);
    if (flag != 0) {
        SpaceItemRemovedByPlayerCallback(&playerId, &item);
    } else {
        SpaceItemRemovedCallback(&playerId, &itemId);
    }
}

void SpaceItemStore::UpdateItem(std::uint32_t playerId, const KQ_SpaceCoordItem& item) {
    const auto stored = items_.find(item.ItemID);
    if (stored == items_.end()) return;
    // Only the record changes. The scale list keeps the distance and order from when the item was
    // listed, even if the new coordinates differ.
    stored->second.item = item;
    SpaceItemUpdatedCallback(&playerId, &item);
}

void SpaceItemStore::UpdateItemWithAttack(AttackNotice notice, std::uint32_t playerId,
                                          const KQ_SpaceCoordItem& item, std::uint16_t attackId) {
    // Stays null for a notice other than 1 to 3; the item is then neither replaced nor announced.
    AttackCallback callback = nullptr;
    switch (notice) {
        case kAttackNotice1:
            callback = SpaceItemAttackCallback;
            break;
        case kAttackNotice2:
            callback = SpaceItemAttackCallback2;
            break;
        case kAttackNotice3:
            callback = SpaceItemAttackCallback3;
            break;
    }
    const auto stored = items_.find(item.ItemID);
    if (callback == nullptr || stored == items_.end()) return;
    stored->second.item = item;
    callback(&playerId, &item, attackId);
}

bool SpaceItemStore::StoreItem(std::uint64_t itemId, const KQ_SpaceCoordItem& item, std::int32_t word,
                               std::uint32_t scaleId) {
    // One lookup both finds a known item and makes room for a new one. The word and scale id are
    // set only on insertion, so a known item keeps its first ones.
    const auto [stored, inserted] = items_.try_emplace(itemId);
    stored->second.item = item;
    if (!inserted) return true;
    stored->second.word = word;
    stored->second.scaleId = static_cast<std::int32_t>(scaleId);
    return false;
}

bool SpaceItemStore::EraseItem(std::uint64_t itemId) { return items_.erase(itemId) != 0; }

bool SpaceItemStore::GetSpaceCoordItem(std::uint64_t itemId, KQ_SpaceCoordItem& item) const {
    const auto stored = items_.find(itemId);
    if (stored == items_.end()) return false;
    item = stored->second.item;
    return true;
}

bool SpaceItemStore::GetSpaceCoordItemEx(std::uint64_t itemId, SpaceItemEntry& entry) const {
    const auto stored = items_.find(itemId);
    if (stored == items_.end()) return false;
    entry = stored->second;
    return true;
}

void SpaceItemStore::GetCategoryList(std::uint32_t scaleId, std::vector<SpaceListEntry>& list) const {
    if (scaleId >= kScaleCount) {
        list.clear();
        return;
    }
    list = scaleLists_[scaleId];
}

void SpaceItemStore::Clear() {
    for (ScaleList& list : scaleLists_) list.clear();
    items_.clear();
}

#pragma once

#include <cstddef>
#include <cstdint>

#include "client/playerdata/ItemQueries.h"
#include "client/protocol/ItemIdentityRecords.h"

// The largest amount of money a container may hold: the money limit, unsigned as the room checks count.
inline constexpr std::uint64_t kContainerMoneyLimit = static_cast<std::uint64_t>(kMoneyLimit);

// What a storage holds that a new item is measured against.
struct StorageRoom {
    // Entries counted against the entry limit.
    std::size_t entries = 0;
    std::size_t entryLimit = 0;
    // Stacks: the count of the template already held and the largest stack.
    bool countable = false;
    std::uint64_t held = 0;
    std::uint64_t stackLimit = 0;
    // Money joins its stack whatever the entry count.
    bool ignoresEntries = false;
};

// How many more of the template fit. A stack grows up to its limit (limit − held, so a held count near the
// top never wraps); a new stack or a new piece needs a free entry.
std::uint64_t RoomLeft(const StorageRoom& room);
// Whether count more of the template fit (count ≤ RoomLeft).
bool FitsInRoom(const StorageRoom& room, std::uint64_t count);

// Room checks of the player's storages: 1 when the count fits, 0 when not or when a lookup fails.
std::int32_t CanAddToHangar(std::int32_t templateId, std::uint64_t count);
// The bank keeps 30 entries of each weight-unit class; lightItem is the template's class.
std::int32_t CanAddToBank(std::int32_t templateId, std::uint64_t count, bool lightItem);
std::int32_t CanAddToTradeContainer(std::int32_t templateId, std::uint64_t count);
std::int32_t CountBankEntriesOfClass(bool lightItem);
// The trade container: the first container-class entry of the worn slot-9 item's contents.
std::int32_t FindTradeContainer(KQ_ItemIDPack& out);

// The load the player may carry from the skill value: 7000 + skill × (200000 − 7000) / 700, truncated,
// kept within 7000 and 200000.
std::int64_t CarryCapacityForSkill(std::int64_t skill);
std::int64_t ComputeCarryCapacity();

// The character's own load, the first number of the character sheet's load over ComputeCarryCapacity: the
// carried weight of the light items, in their unit (grams) as the player data sums it.
std::int64_t GetCharacterCounter();

// The machine's load in whole units (the carried weight of everything but light items, kept in
// thousandths) and what the machine's body parameters let it carry; no machine data: a limit of 0.
std::int64_t GetCurrentLoad();
std::int64_t GetWornVehicleLoadLimit();
// Whether the load is above the limit (at the limit is not over); refreshes the machine sheet's load when
// it is shown, posts the overweight line when post is set and the load is over, and updates the overload
// warning.
bool CheckOverweight(std::int32_t post);
// The character sheet's load over the carry capacity (254), when it is shown: the carried-weight display.
void RefreshCharacterWindowValues();

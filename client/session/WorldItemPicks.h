#pragma once
// Every item lying in the world is a pick target of the 3D view: the asset library's picking checker holds
// its object (of the world-object directory) with the item's identity, so that the view can tell which
// item the pointer is on. The space-item store's add, remove and change callbacks keep them in step.
#include <cstdint>
#include <optional>

struct KQ_SpaceCoordItem;
class CXmObjectData;
struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;

// The world model that shows a heap of money of the amount; -1 below 1 and above 999,999,999.
std::int32_t GetMoneyModelTemplateId(std::int64_t amount);
// The model the item is shown with in the world: the heap of its amount for money, the machine's world
// model for a machine standing in the world, else its template; -1 for none.
std::int32_t GetWorldItemModelId(const KQ_SpaceCoordItem& item);

// The item's object in the game state's object directory, by its world model: false when there is none.
bool FindWorldItemObject(const KQ_SpaceCoordItem& item, tagQNF_FRAME*& frame, tagQNF_DRAWELEMENT*& element);

// 1 when the item's world object was found and registered as a pick target, else 0.
std::int32_t RegisterWorldItemPick(const KQ_SpaceCoordItem& item);
// Unregisters the first pick target of the item; nothing when it has none.
void UnregisterWorldItemPick(std::uint64_t itemId);
// The index among the picking checker's targets of the item's first pick target.
std::optional<std::uint32_t> FindWorldItemPick(std::uint64_t itemId);

// The picking checker's call: event 1 (picked) writes a debug line; event 2 (the target is released)
// drops the item from the lock-on list. The item's identity belongs to the callback and goes with it.
std::int32_t WorldItemPickCallback(CXmObjectData& pick, std::int32_t event);

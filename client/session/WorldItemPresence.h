#pragma once
// What players do with the items lying in the world, as the space-item store reports it: attacks on them,
// boarding a machine that stood in the world and leaving one there. The login chain installs these as the
// store's callbacks; the pick targets of the items join them with the picking of the 3D view.
#include <cstdint>

#include "qn/math/QnMath.h"

struct KQ_SpaceCoordItem;

// Where an attack strikes the item and how big it is: its world object's "chest", else "mainbody", else
// its root frame; the item's own place, of no size, while it has no object.
struct ItemTargetPose {
    tagQN_3DQST pose;
    float radius = 0.0f;
};
ItemTargetPose AttackedItemPose(const KQ_SpaceCoordItem& item);

// Slots 1 to 3: the item's pick target made, dropped, and for money remade for its new amount.
void OnSpaceItemAdded(const std::uint32_t* playerId, const KQ_SpaceCoordItem* item);
void OnSpaceItemRemoved(const std::uint32_t* playerId, const std::uint64_t* itemId);
void OnSpaceItemChanged(const std::uint32_t* playerId, const KQ_SpaceCoordItem* item);
// A destroyed item explodes; the attacker turns to it with the attack motion of its weapon.
void ShowWorldItemAttacked(const std::uint32_t* attackerId, const KQ_SpaceCoordItem* item,
                           std::uint16_t specialAttackId);
// The attack, then the pick target remade for what the attack changed.
void OnSpaceItemAttackedChanged(const std::uint32_t* attackerId, const KQ_SpaceCoordItem* item,
                                std::uint16_t specialAttackId);
// A machine leaves the world with its rider, or is left standing in it, its pick target with it.
void OnVehicleBoarded(const std::uint32_t* playerId, const KQ_SpaceCoordItem* item);
void OnVehicleLeft(const std::uint32_t* playerId, const KQ_SpaceCoordItem* item);

void InstallSpaceItemHooks();

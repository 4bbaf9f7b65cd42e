#pragma once
// What players do with the items lying in the world, as the space-item store reports it: attacks on them,
// boarding a machine that stood in the world and leaving one there. The login chain installs these as the
// store's callbacks; the pick targets of the items join them with the picking of the 3D view.
#include <cstdint>

struct KQ_SpaceCoordItem;

void ShowWorldItemAttacked(const std::uint32_t* attackerId, const KQ_SpaceCoordItem* item,
                           std::uint16_t specialAttackId);
void OnVehicleBoarded(const std::uint32_t* playerId, const KQ_SpaceCoordItem* item);
void OnVehicleLeft(const std::uint32_t* playerId, const KQ_SpaceCoordItem* item);

void InstallSpaceItemHooks();

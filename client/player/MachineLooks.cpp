/*
 * Gathers a player's slot, equipment templates and colour from the player data and its cache, then
 * hands them to ModelObject as one parts list for the machine's 3D object. The own player reads
 * live data where others depend on what the cache holds.
 */
#include "client/player/MachineLooks.h"

#include "client/core/SessionPort.h"
#include "client/model/ModelObject.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/OwnPlayerData.h"

void ApplyMachineLooks(PlayerObject* player) {
    if (!player || !player->machineModel || !player->machineModel->Get3DObject()) return;
    const KQC_PlayerUtility& data = OwnPlayerData();
    const auto id = static_cast<std::uint32_t>(player->playerId);
    const bool own = id == SessionPort::Get().OwnPlayerId();
    ActionState action;
    std::uint32_t slot = data.activeWeaponIndex;
    // Another player without a cached action state counts as having slot 0 selected.
    if (!own) slot = data.PlayerCache().GetActionState(id, action) ? action.weaponIndex : 0;

    LooksCacheEntry looks;
    data.PlayerCache().GetLooks(id, looks);
    if (looks.kind == LooksCacheEntry::kNone || looks.kind == LooksCacheEntry::kRequested) {
        if (!own) return;
        looks = data.OwnLooks();
    }
    const KQ_VehicleLooksInfo& vehicle = looks.vehicle;
    WeaponPartsList parts;
    for (const std::uint32_t templateId : vehicle._equipment_list)
        parts.templateIds.push_back(static_cast<std::int32_t>(templateId));
    // A slot past the end of the colour list, such as slot 2 of two colours, gets colour 0.
    parts.value = slot < vehicle._equipment_color.size() ? vehicle._equipment_color[slot] : 0;
    ModelObject::ApplyWeaponParts(player->machineModel->Get3DObject(), parts,
                                  static_cast<std::int32_t>(slot));
}

#include "client/session/WorldItemPresence.h"

#include "client/app/GameState.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/GameWindowIds.h"
#include "client/player/PlayerObject.h"
#include "client/session/ClientSession.h"

namespace {

constexpr std::uint32_t kNoPlayer = 0xFFFFFFFF;

ClientSession& Session() { return *GetClientSession(); }

PlayerObject* Find(std::uint32_t playerId, std::int32_t start) {
    return GetGameState()->FindPlayer(static_cast<std::int32_t>(playerId), start);
}

// The weapon the attacker holds: its index from the cached coordinates, its template from the cached
// machine looks; 0 when either is missing.
std::uint32_t HeldWeapon(std::uint32_t attackerId) {
    KQC_PlayerCache& cache = Session().PlayerCache();
    ActionState action;
    LooksCacheEntry looks;
    if (!cache.GetActionState(attackerId, action) || !cache.GetLooks(attackerId, looks)) return 0;
    if (looks.kind != LooksCacheEntry::kHuman && looks.kind != LooksCacheEntry::kVehicle) return 0;
    const auto& weapons = looks.vehicle._equipment_list;
    return action.weaponIndex < weapons.size() ? weapons[action.weaponIndex] : 0;
}

}  // namespace

void ShowWorldItemAttacked(const std::uint32_t* attackerId, const KQ_SpaceCoordItem* item,
                           std::uint16_t specialAttackId) {
    // The shot's effect and a destroyed item's explosion belong to the effects; the attacker shows it.
    PlayerObject* attacker = *attackerId == kNoPlayer ? nullptr : Find(*attackerId, 0);
    if (!attacker) return;
    attacker->attackTarget = kNoPlayer;
    attacker->attackMotion =
        Session().Registry().FindWeaponSpecialAttackSlot(HeldWeapon(*attackerId), specialAttackId) + 2;
    attacker->attackTargetItem = item->ItemID;
    PlayerObject::AddStatus(attacker, 0, PlayerObject::kAttack);
}

void OnVehicleBoarded(const std::uint32_t* playerId, const KQ_SpaceCoordItem* item) {
    PlayerObject* player = Find(*playerId, 0);
    if (!player) return;
    player->ApplyCoordData(item->Coord, item->Rotate, 1);
    if (player == GetGameState()->GetOwnPlayer()) return;
    player->vehicleTemplateId = static_cast<std::int32_t>(item->TemplateID);
    PlayerObject::AddStatus(player, 0, PlayerObject::kRide);
}

void OnVehicleLeft(const std::uint32_t* playerId, const KQ_SpaceCoordItem* item) {
    if (*playerId == Session().PlayerId()) {
        if (PlayerObject* own = GetGameState()->GetOwnPlayer()) {
            own->vehicleItemId = item->ItemID;
            own->vehicleTemplateId = -1;
            PlayerObject::AddStatus(own, 0, PlayerObject::kGetOffOk);
        }
        HideWindow(window_id::kAutopilot);
        return;
    }
    if (PlayerObject* other = Find(*playerId, 1)) {
        other->vehicleItemId = item->ItemID;
        other->vehicleTemplateId = 0;
        PlayerObject::AddStatus(other, 0, PlayerObject::kGetOffOk);
    }
}

void InstallSpaceItemHooks() {
    SpaceItemStore& store = Session().SpaceItems();
    store.SpaceItemAttackCallback = ShowWorldItemAttacked;
    store.SpaceItemAddedByPlayerCallback = OnVehicleLeft;
    store.SpaceItemRemovedByPlayerCallback = OnVehicleBoarded;
    store.SpaceItemAttackCallback2 = ShowWorldItemAttacked;
    store.SpaceItemAttackCallback3 = ShowWorldItemAttacked;
}

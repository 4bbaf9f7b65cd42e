/*
 * Shows what happens to items in the world: attacks, destruction, boarding and leaving.
 * InstallSpaceItemHooks places these functions in the session's space-item store, which then calls
 * them on its changes. They keep the pick targets in step with the items, and they pass actions to
 * player objects by setting the object's fields and then adding a status. A boarded vehicle loses
 * its pick target and gets it back when the player leaves it.
 */
#include "client/session/WorldItemPresence.h"

#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/core/WindowsPort.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/model/ModelFrames.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "client/player/SizedExplosion.h"
#include "client/session/ClientSession.h"
#include "client/session/WorldItemPicks.h"
#include "client/world/coords/WorldCoordinates.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"

namespace {

constexpr std::uint32_t kNoPlayer = 0xFFFFFFFF;

ClientSession& Session() { return *GetClientSession(); }

// Callers pass start 0 when the own player may be meant, and 1 when it has already been ruled out.
PlayerObject* Find(std::uint32_t playerId, std::int32_t start) {
    return FindPlayer(*GetGameState(), static_cast<std::int32_t>(playerId), start);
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
    // The index and the list come from separate caches and may not match: index 3 in a list of
    // three weapons gives 0 instead of reading past the end.
    return action.weaponIndex < weapons.size() ? weapons[action.weaponIndex] : 0;
}

void ShowItemDestroyed(const KQ_SpaceCoordItem& item, const ItemTargetPose& target) {
    tagQN_3DVECTOR ground;
    ServerCoordToLocal(item.Coord, ground);
    // The ground point is handed over only in a ground area; elsewhere the explosion gets null.
    TriggerSizedExplosion(target.pose, target.radius, GetGameState()->IsGroundArea() ? &ground : nullptr);
}

void ShowLeftVehicle(std::uint32_t playerId, const KQ_SpaceCoordItem& item) {
    if (playerId == Session().PlayerId()) {
        if (PlayerObject* own = GetGameState()->GetOwnPlayer()) {
            // The fields are filled before the get-off status is added, so the status finds the
            // vehicle's item id in place.
            own->objectId = item.ItemID;
            own->requestedForm = -1;
            PlayerObject::AddStatus(own, 0, PlayerObject::kGetOffOk);
        }
        WindowsPort::Get().HideWindow(window_id::kAutopilot);
        return;
    }
    if (PlayerObject* other = Find(playerId, 1)) {
        other->objectId = item.ItemID;
        other->requestedForm = 0;
        PlayerObject::AddStatus(other, 0, PlayerObject::kGetOffOk);
    }
}

void ReregisterPick(const KQ_SpaceCoordItem& item) {
    // The old target has to go first, or the item would have two and a later unregister would
    // remove only the first of them.
    UnregisterWorldItemPick(item.ItemID);
    RegisterWorldItemPick(item);
}

}  // namespace

// Finds where a hit on the item should appear. The item's model gives the pose and radius, taken
// from its chest frame, else its mainbody frame, else the root. Without a model the server's
// coordinates and rotation are converted, and the radius keeps its default.
ItemTargetPose AttackedItemPose(const KQ_SpaceCoordItem& item) {
    ItemTargetPose target;
    tagQNF_FRAME* frame = nullptr;
    tagQNF_DRAWELEMENT* element = nullptr;
    FindWorldItemObject(item, frame, element);
    if (tagQNF_FRAME* root = element ? element->root : frame) {
        tagQNF_FRAME* hit = root->FindFrame("chest");
        if (!hit) hit = root->FindFrame("mainbody");
        if (!hit) hit = root;
        target.pose = FrameWorldTransform(hit);
        target.radius = hit->bounds.radius;
        return target;
    }
    ServerCoordToLocal(item.Coord, target.pose.translation);
    ServerRotToQuaternion(item.Rotate, target.pose.rotation);
    return target;
}

void OnSpaceItemAdded(const std::uint32_t*, const KQ_SpaceCoordItem* item) { RegisterWorldItemPick(*item); }

void OnSpaceItemRemoved(const std::uint32_t*, const std::uint64_t* itemId) {
    UnregisterWorldItemPick(*itemId);
}

void OnSpaceItemChanged(const std::uint32_t*, const KQ_SpaceCoordItem* item) {
    // Money is shown by its amount.
    if (kqItemTemplateUtil::Instance().IsMoneyTemplate(item->TemplateID)) ReregisterPick(*item);
}

void ShowWorldItemAttacked(const std::uint32_t* attackerId, const KQ_SpaceCoordItem* item,
                           std::uint16_t specialAttackId) {
    const ItemTargetPose target = AttackedItemPose(*item);
    PlayerObject* attacker = *attackerId == kNoPlayer ? nullptr : Find(*attackerId, 0);
    // Destruction is shown even when the attacker is unknown or out of sight; only the attacker's
    // own motion further down needs a player object.
    if (item->Durability == 0) {
        WindowsPort::Get().CloseWindowsOfLostCamp(KQ_ItemIDPack(item->ItemID, item->TemplateID));
        ShowItemDestroyed(*item, target);
    } else if (*attackerId != kNoPlayer) {
        // A surviving item shows the attacker's shot reaching it; an attacker out of sight shows nothing.
        if (!attacker) return;
        PlayerObject::FireWeaponEffect(attacker, target.pose, target.radius, 0);
    }
    if (!attacker) return;
    // The target is an item, so the player target is emptied and attackTargetItem names it
    // instead.
    attacker->attackTarget = kNoPlayer;
    // Motions start at 2: slot 0 gives motion 2, slot 1 gives 3.
    attacker->attackMotion =
        Session().Registry().FindWeaponSpecialAttackSlot(HeldWeapon(*attackerId), specialAttackId) + 2;
    attacker->attackTargetItem = item->ItemID;
    PlayerObject::AddStatus(attacker, 0, PlayerObject::kAttack);
}

void OnSpaceItemAttackedChanged(const std::uint32_t* attackerId, const KQ_SpaceCoordItem* item,
                                std::uint16_t specialAttackId) {
    ShowWorldItemAttacked(attackerId, item, specialAttackId);
    ReregisterPick(*item);
}

void OnVehicleBoarded(const std::uint32_t* playerId, const KQ_SpaceCoordItem* item) {
    // Done before the player is looked up, so the vehicle stops being a target even when its
    // driver is not found.
    UnregisterWorldItemPick(item->ItemID);
    PlayerObject* player = Find(*playerId, 0);
    if (!player) return;
    player->ApplyCoordData(item->Coord, item->Rotate, 1);
    // The own player only takes over the vehicle's position here; its ride is started by the
    // pick-up reply, in StartRideOnVehicle.
    if (player == GetGameState()->GetOwnPlayer()) return;
    player->requestedForm = static_cast<std::int32_t>(item->TemplateID);
    PlayerObject::AddStatus(player, 0, PlayerObject::kRide);
}

void OnVehicleLeft(const std::uint32_t* playerId, const KQ_SpaceCoordItem* item) {
    ShowLeftVehicle(*playerId, *item);
    RegisterWorldItemPick(*item);
}

// Needs an existing session, whose store receives the hooks. Of the three attack callbacks, two
// only show the attack; the third also registers the pick target anew.
void InstallSpaceItemHooks() {
    SpaceItemStore& store = Session().SpaceItems();
    store.SpaceItemAddedCallback = OnSpaceItemAdded;
    store.SpaceItemRemovedCallback = OnSpaceItemRemoved;
    store.SpaceItemUpdatedCallback = OnSpaceItemChanged;
    store.SpaceItemAttackCallback = ShowWorldItemAttacked;
    store.SpaceItemAddedByPlayerCallback = OnVehicleLeft;
    store.SpaceItemRemovedByPlayerCallback = OnVehicleBoarded;
    store.SpaceItemAttackCallback2 = ShowWorldItemAttacked;
    store.SpaceItemAttackCallback3 = OnSpaceItemAttackedChanged;
}

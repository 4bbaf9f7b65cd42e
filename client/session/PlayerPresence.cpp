/*
 * Keeps an object for each other player in step with the player cache, through callbacks that
 * InstallPlayerCacheHooks assigns. An appearing player is created and added to the game state's
 * player list; later callbacks look the player up by id and do nothing when it is not found. One
 * looks callback only records the form a player should have in requestedForm, while the other
 * compares against it to choose between an equipment change and a vehicle change. The own id is
 * ignored by all callbacks but the stored looks, and ApplyOwnPlayerRecord fills the own object
 * instead.
 */
#include "client/session/PlayerPresence.h"

#include "client/core/GameState.h"
#include "client/core/HudPort.h"
#include "client/player/GamePlayers.h"
#include "client/player/LockOnList.h"
#include "client/player/PlayerBodyModels.h"
#include "client/player/PlayerTcbs.h"
#include "client/session/ClientSession.h"

namespace {

constexpr std::uint32_t kMachineLooksMessage = 5124;
// Only these top four bits of the action state are compared for an equipment change: 0x1005 to
// 0x2005 counts as one, 0x1005 to 0x1007 does not.
constexpr std::uint16_t kEquipmentStateBits = 0xF000;

ClientSession& Session() { return *GetClientSession(); }
bool IsOwn(std::uint32_t playerId) { return playerId == Session().PlayerId(); }

PlayerObject* Find(std::uint32_t playerId, std::int32_t start) {
    return FindPlayer(*GetGameState(), static_cast<std::int32_t>(playerId), start);
}

// The rank byte is reinterpreted as signed: 0xFF becomes -1 and 200 becomes -56.
std::int32_t SignedRank(std::uint8_t rank) { return static_cast<std::int8_t>(rank); }

void TakeCoordValues(PlayerObject& player, const KQ_PlayerCoordData& coord) {
    player.rank = SignedRank(coord.Rank);
    // Only the low eight bits are kept, so 0x2005 is stored as 0x05. The equipment bits must
    // therefore be compared on the cache's records, not on the player object.
    player.actionState = static_cast<std::uint8_t>(coord.ActionState);
}

// A player on foot wears its new looks at once: a new body when its sex changed, else new clothes.
void DressHuman(PlayerObject& player, std::uint32_t sexBefore) {
    // Without a human model there is nothing to dress, and the call has no effect.
    if (!player.humanModel) return;
    if (player.TestFlags(PlayerObject::kSexMask) != sexBefore)
        RebuildHumanModel(&player);
    else
        PlayerObject::SetupHumanWearModels(&player);
}

}  // namespace

void OnCachedPlayerAppeared(const KQ_PlayerCoordData& coord) {
    if (IsOwn(coord._player_id)) return;
    PlayerObject* player = CreatePlayerNpcTcb(coord._player_id, coord.Coord, coord.Rotate);
    if (!player) return;
    player->objectId = coord._vehicleID;
    player->kindOfPlayer = coord.KindOfPlayer;
    TakeCoordValues(*player, coord);
    // Removal searches this list, so a player left out of it would never be deleted by
    // OnCachedPlayerRemoved.
    GetGameState()->playerList.push_back(player->tcbLink);
}

void OnCachedPlayerMoved(const KQ_PlayerCoordData& coord, const KQ_PlayerCoordData& previous) {
    if (IsOwn(coord._player_id)) return;
    PlayerObject* player = Find(coord._player_id, 1);
    if (!player) return;
    player->ApplyCoordData(coord.Coord, coord.Rotate, 2);
    TakeCoordValues(*player, coord);
    if ((coord.ActionState & kEquipmentStateBits) != (previous.ActionState & kEquipmentStateBits))
        PlayerObject::AddStatus(player, 0, PlayerObject::kEquipChange);
}

void OnCachedPlayerRemoved(std::uint32_t playerId) {
    if (IsOwn(playerId)) return;
    // The lock-on is dropped first and by id, so it goes even when the player has no list entry.
    RemovePlayerLockOn(GetLockOnList(), static_cast<std::int32_t>(playerId));
    PlayerLink* entry = FindPlayerListEntry(playerId);
    // The player and its entry in the list go with the TCB; a load it left settling frees the lock.
    if (entry && entry->tcb) DeletePlayerTcb(entry->tcb);
}

void OnCachedPlayerInfo(const CachedSimplePlayerInfo& cached) {
    const KQ_SimplePlayerInfo& info = cached.info;
    if (IsOwn(info.PlayerID)) return;
    PlayerObject* player = Find(info.PlayerID, 0);
    if (!player) return;
    player->userId = static_cast<std::int32_t>(info.UserID);
    player->SetName(info.Name.c_str());
    player->SetNationalityMarker(info.Nationality);
}

void OnCachedPlayerLooksFromCoord(const LooksCacheEntry& looks) {
    if (IsOwn(looks.playerId)) return;
    PlayerObject* player = Find(looks.playerId, 0);
    if (!player) return;
    player->SetSexMarker(looks.human._sex);
    // Only the wanted form is noted here and no status is added; -1 stands for a player on foot.
    player->requestedForm = looks.kind == LooksCacheEntry::kVehicle
                                ? static_cast<std::int32_t>(looks.vehicle._vehicle_template_id)
                                : -1;
}

void OnCachedPlayerLooksStored(const LooksCacheEntry& looks) {
    PlayerObject* player = Find(looks.playerId, 0);
    if (!player) return;
    // The own player is let through here, unlike in the other callbacks, and takes its own branch
    // for both kinds of looks.
    const bool own = player == GetGameState()->GetOwnPlayer();
    if (looks.kind != LooksCacheEntry::kVehicle) {
        if (own) {
            // The current sex flags are passed as the earlier ones, so the comparison finds no
            // change and only the clothes are set up, never a new body.
            DressHuman(*player, player->TestFlags(PlayerObject::kSexMask));
            PlayerObject::AddStatus(player, 0, PlayerObject::kEquipChange);
            return;
        }
        player->requestedForm = -1;
        // The flags must be read before SetSexMarker overwrites them, or DressHuman could not see
        // that the sex changed and would keep the old body.
        const std::uint32_t sexBefore = player->TestFlags(PlayerObject::kSexMask);
        player->SetSexMarker(looks.human._sex);
        DressHuman(*player, sexBefore);
        // A player now on foot whose machine is still loaded needs a vehicle change; otherwise an
        // equipment change is enough.
        PlayerObject::AddStatus(
            player, 0, player->IsMachineLoaded() ? PlayerObject::kChangeVehicle : PlayerObject::kEquipChange);
        return;
    }
    if (own) {
        PlayerObject::AddStatus(player, 0, PlayerObject::kEquipChange);
        HudPort::Get().PlayAnimMessage(hud_message::kWarningSequence, kMachineLooksMessage, 0);
        return;
    }
    const auto machine = static_cast<std::int32_t>(looks.vehicle._vehicle_template_id);
    // The wanted machine is already the one requested, so only its equipment can differ.
    if (machine == player->requestedForm) {
        PlayerObject::AddStatus(player, 0, PlayerObject::kEquipChange);
        return;
    }
    player->requestedForm = machine;
    // With loadedForm 7, looks naming machine 9 request a vehicle change. With loadedForm 9 only
    // requestedForm is corrected, as that machine is already loaded.
    if (machine != player->loadedForm) PlayerObject::AddStatus(player, 0, PlayerObject::kChangeVehicle);
}

void InstallPlayerCacheHooks() {
    KQC_PlayerCache& cache = Session().PlayerCache();
    cache.onNewPlayer = OnCachedPlayerAppeared;
    cache.onUpdatedPlayer = OnCachedPlayerMoved;
    cache.onRemovedPlayer = OnCachedPlayerRemoved;
    cache.onSimpleInfo = OnCachedPlayerInfo;
    // The two looks callbacks take the same type, so swapping them would compile; this one must be
    // the routine that only records the form.
    cache.onLooks = OnCachedPlayerLooksFromCoord;
    cache.onRequestedLooks = OnCachedPlayerLooksStored;
}

PlayerLink* FindPlayerListEntry(std::uint32_t playerId) {
    for (PlayerLink* entry : GetGameState()->playerList) {
        // Null entries are skipped and the first match wins. Ids are compared as signed values, so
        // 0xFFFFFFFF matches a stored -1.
        if (entry && entry->playerId == static_cast<std::int32_t>(playerId)) return entry;
    }
    return nullptr;
}

void ApplyOwnPlayerRecord(const KQ_Player& record) {
    ClientSession& session = Session();
    PlayerObject* own = GetGameState()->GetOwnPlayer();
    // The session must already hold the own player's id, or the record is ignored.
    if (!own || record.playerID != session.PlayerId()) return;
    own->userId = static_cast<std::int32_t>(session.UserId());
    own->SetName(record.name.c_str());
    own->SetNationalityMarker(record.nationality);
    own->SetSexMarker(record.sex);
    own->rank = record.RankPoint;
    SimpleItemInfo machine;
    // Without a worn vehicle the form is -1, the same on-foot value the looks callbacks use.
    own->requestedForm = session.GetWornVehicle(machine) ? machine._item_template_id : -1;
}

// The account's player list and the choice of a player.
#include <algorithm>

#include "client/session/PlayerSession.h"

// Keeps the account's player slots up to date and turns a chosen slot into the session's current
// player. NotifyUserInfo rebuilds the list with bare IDs, and the two player info handlers then
// replace whole entries. The account record has to come first, because an update lands only on an
// entry whose player ID is already listed. ApplyPlayerEntry finally spreads one entry over the
// status, skill, looks and placement data. The last two functions answer questions from the
// account status and the registry.
bool PlayerSession::NotifyUserInfo(KQ_User& record) {
    if (!kqc_Freedom::NotifyUserInfo(record)) return false;
    RebuildPlayerList(record);
    return true;
}

bool PlayerSession::NotifyPlayerInfo(KQ_LoginPlayerInfo& record) {
    if (!kqc_Freedom::NotifyPlayerInfo(record)) return false;
    UpdatePlayerEntry(record);
    return true;
}

bool PlayerSession::NotifyGCPlayerInfo(KQ_LoginPlayerInfo& record) {
    if (!kqc_Freedom::NotifyGCPlayerInfo(record)) return false;
    UpdatePlayerEntry(record);
    return true;
}

// The list ends up with kPlayerSlots entries whatever the account holds: surplus registrations are
// left out and unused slots keep their default values. Session data is reset as well, so nothing
// from an earlier player carries over into the search settings.
void PlayerSession::RebuildPlayerList(const KQ_User& user) {
    playerList_.clear();
    Reset();
    searchCentres_ = {};
    searchRadii_ = kSearchRadii;
    playerList_.resize(kPlayerSlots);
    const std::size_t registered = std::min(user.player_regist.size(), kPlayerSlots);
    for (std::size_t i = 0; i < registered; ++i) {
        KQ_Player player;
        player.userID = user.player_regist[i].userID;
        player.playerID = user.player_regist[i].playerID;
        playerList_[i]._player = player;
    }
}

// The pointer leads into playerList_ and goes stale when RebuildPlayerList clears the list. Null
// means that the ID is not listed.
const KQ_LoginPlayerInfo* PlayerSession::FindPlayerEntry(std::uint32_t playerId) const {
    const auto found =
        std::find_if(playerList_.begin(), playerList_.end(),
                     [&](const KQ_LoginPlayerInfo& entry) { return entry._player.playerID == playerId; });
    return found == playerList_.end() ? nullptr : &*found;
}

std::int32_t PlayerSession::UpdatePlayerEntry(const KQ_LoginPlayerInfo& record) {
    constexpr std::uint32_t kEmpty = 0xFFFFFFFF;
    for (KQ_LoginPlayerInfo& entry : playerList_) {
        // Slots marked 0xFFFFFFFF are passed over, so a record carrying that ID cannot fill an
        // empty slot.
        if (entry._player.playerID != kEmpty && entry._player.playerID == record._player.playerID) {
            entry = record;
            return 1;
        }
    }
    return 0;
}

// Returns the first occupied slot without a name, or 0xFFFFFFFF if there is none.
// RebuildPlayerList sets no names, so a slot that no player info has reached yet also matches.
std::uint32_t PlayerSession::FindUnnamedPlayer() const {
    for (const KQ_LoginPlayerInfo& entry : playerList_) {
        if (entry._player.playerID != 0xFFFFFFFF && entry._player.name.empty()) return entry._player.playerID;
    }
    return 0xFFFFFFFF;
}

std::int32_t PlayerSession::ApplyPlayerEntry(std::uint32_t playerId) {
    const KQ_LoginPlayerInfo* found = FindPlayerEntry(playerId);
    if (!found) return 0;
    const KQ_LoginPlayerInfo& entry = *found;
    // The player is set with the present cluster first and again at the end, when the cluster from
    // the entry's location takes over.
    SetPlayer(playerId, ClusterId());
    SetPlayerRecord(entry._player);
    PlayerCache().Init(entry._player.nationality, this);
    SetPlayerName(entry._player.name);
    SetNationality(entry._player.nationality);
    Status().SetFromStatus(entry._status);
    for (const KQ_Skill* skill :
         {&entry._fight_skill, &entry._develop_skill, &entry._product_skill, &entry._other_skill}) {
        Skills().SetFromSkill(*skill);
    }
    LooksCacheEntry& looks = OwnLooks();
    looks.SetHumanLooks(entry._player_looks);
    looks.SetVehicleLooks(entry._vehicle_looks);
    looks.kind = entry._vehicle_looks._vehicle_template_id == 0xFFFFFFFF ? LooksCacheEntry::kHuman
                                                                         : LooksCacheEntry::kVehicle;
    // The starting revision joins both check sums: vehicle 0x12 and human 0x34 give 0x00120034.
    // Later looks changes count up from there.
    looksRevision = std::uint32_t{looks.vehicle._sum_check} << 16 | looks.human._sum_check;
    SetOwnPlacement(entry._location.Coord, entry._location.Rotate);
    SetPlayer(playerId, entry._location.ClusterID);
    return 1;
}

bool PlayerSession::HasAccountAttribute(std::uint32_t attribute) const {
    return Registry().HasAccountAttribute(static_cast<std::uint32_t>(AccountStatus()), attribute);
}

// An unknown template or an unlisted place gives 0. Status 7 shows how places 1 and 2 differ:
// place 1 refuses it even with the attribute, and place 2 accepts it even without.
std::int32_t PlayerSession::IsItemUsableInState(std::uint32_t templateId) const {
    const ItemTemplate* item = Registry().GetItemTemplate(templateId);
    if (!item) return 0;
    const std::int32_t status = AccountStatus();
    switch (item->usablePlace) {
        case 0:
            return 1;
        case 1:
            return status != 7 && HasAccountAttribute5() ? 1 : 0;
        case 2:
            return status == 7 || HasAccountAttribute5() ? 1 : 0;
        case 3:
            return status == 3 || status == 4 || status == 5 || status == 7 || status == 9 || status == 15
                       ? 1
                       : 0;
        case 9:
            return status == 9 ? 1 : 0;
        default:
            return 0;
    }
}

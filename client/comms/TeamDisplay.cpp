// The team window's member list, names and statuses from the team information and the status notices.
#include "client/comms/TeamHandlerSupport.h"
#include "client/comms/TeamHandlers.h"

using namespace teamhandlers;

namespace {

constexpr std::uint16_t kTeamName = 2;

// A record of another team than the own one, while the player is in a team.
bool OfAnotherTeam(std::uint32_t teamId) {
    // While the own id is kNone the answer is false for every record, so the handlers below take
    // any team's.
    const std::uint32_t ownTeam = Connection().ownTeamId;
    return ownTeam != kNone && ownTeam != teamId;
}

}  // namespace

void OnTeamInfo(const KQ_TeamInfo& info) {
    TeamWindowsPort& windows = Windows();
    if (OfAnotherTeam(info.TeamID) || !windows.HasWindow(team_window::kMembers)) return;
    // Read before ClearMembers empties the list, and put back by SelectMember once the rows exist
    // again.
    const std::uint32_t selected = windows.GetSelectedMemberId();
    windows.SetTeamName(info.Name);
    windows.ClearMembers();
    if (info.TeamLeaderID == OwnPlayerId())
        windows.ShowLeaderControls();
    else
        windows.ShowMemberControls();
    for (const KQ_TeamPlayerInfo& member : info.MemberList.List)
        windows.AddMemberRow({member.PlayerName, member.PlayerID, member.Sex, member.Rank, 0,
                              member.PlayerID == info.TeamLeaderID});
    windows.RefreshList();
    windows.SelectMember(selected);
    // The rows were just rebuilt, so the statuses the connection holds are laid on them again;
    // this has to follow the AddMemberRow loop.
    for (const auto& [player, status] : Connection().memberStatus)
        windows.SetMemberStatus(player, status, false);
    windows.SetFirstControlEnabled(true);
    windows.SetCharacterTeamName(info.Name);
    windows.SetWindowTitleText(team_window::kLog, info.Name);
}

void OnTeamPlayerInfo(const KQ_TeamPlayerInfo& member) {
    if (OfAnotherTeam(member.TeamID)) return;
    // UpdateMemberRow gets no leader flag; only the rows OnTeamInfo builds carry one.
    Windows().UpdateMemberRow(member.PlayerID, member.PlayerName, member.Sex, member.Rank);
}

void OnMemberStatus(const comms_result& status) {
    Windows().SetMemberStatus(status.playerId, static_cast<std::int32_t>(status.value), true);
}

void OnMemberStatusList(const CommsStatusList& list) {
    for (const CommsStatusEntry& entry : list.entries)
        Windows().SetMemberStatus(entry.playerId, entry.status, false);
}

void OnTeamNameNotice(const CommsPlayerName& notice) {
    // In a notice of this kind the playerId field is the key the team's name is stored under;
    // other kinds change nothing.
    if (notice.result == kTeamName) GetClientSession()->teamNames.Assign(notice.playerId, notice.playerName);
}

// The results of creating, leaving and disbanding a team, and the waits that finish a join.
#include "client/comms/CommsServerSteps.h"
#include "client/comms/TeamHandlerSupport.h"
#include "client/comms/TeamHandlers.h"
#include "qn/task/QnTask.h"

using namespace teamhandlers;

namespace {

constexpr std::uint16_t kCreateSection = 28;
constexpr std::uint16_t kLeaveSection = 32;
constexpr std::uint16_t kDisbandSection = 33;
constexpr std::uint16_t kCreateTooSoon = 41;
constexpr std::uint16_t kAlreadyInTeam = 40;
// Code 40 is read by section: already in a team for a create (28), a failed leave for section 32.
constexpr std::uint16_t kLeaveFailed = 40;
constexpr const char16_t* kLeaveFailedText = u"脱隊に失敗しました";

// Ends the running wait. Without it the routine would run again and repeat its boxes and requests.
void DeleteSelf() {
    tagQN_TCB* self = QnCurrentTcb();
    self->pTask->DeleteTcb(self);
}

// Nothing until the own team's information lists the player the running wait is for.
bool WaitedPlayerListed() { return IsListed(WaitedTeamInfoId()); }

}  // namespace

void OnCreateTeamResult(const CmsResultCreateTeam& created) {
    const KQ_ResultMsg& result = created.result;
    // Without the organize window even a success is dropped, and no wait starts.
    if (result.resultSection != kCreateSection || !Windows().HasWindow(team_window::kOrganize)) return;
    switch (result.resultCode) {
        case kSuccess:
            Windows().ShowTeamBox(TeamBox::kCreated, created.teamName);
            Connection().RequestTeamInfo();
            // The session's team id and name are not set here but by this wait, once the own
            // player is listed.
            CreateWaitTeamInfoTcb(OwnPlayerId(), WaitCreatedTeamRoutine);
            break;
        case kCreateTooSoon:
            Windows().ShowTeamBox(TeamBox::kCreateTooSoon);
            break;
        case kAlreadyInTeam:
            Windows().ShowTeamBox(TeamBox::kAlreadyInTeam);
            break;
        default:
            Windows().ShowTeamBox(TeamBox::kCreateFailed);
            break;
    }
}

void OnDisbandTeamResult(const KQ_ResultMsg& result) {
    TeamWindowsPort& windows = Windows();
    if (result.resultSection != kDisbandSection || !windows.HasWindow(team_window::kDisband)) return;
    if (result.resultCode != kSuccess) {
        windows.ShowTeamBox(TeamBox::kDisbandFailed);
        return;
    }
    if (PlayerValue(result) != OwnPlayerId()) {
        // The name comes from the stored team information here, and from the disband window when
        // the own player disbanded.
        windows.ShowTeamBox(TeamBox::kWasDisbanded, Connection().ownTeamInfo.Name);
        Connection().RequestTeamInfo();
        return;
    }
    windows.ShowTeamBox(TeamBox::kDisbanded, windows.DisbandWindowTeamName());
    windows.SetFirstControlEnabled(false);
    windows.ShowWindow(team_window::kMembers, false);
    windows.ShowWindow(team_window::kDisband, false);
    windows.ClearTeamLog();
    windows.ShowWindow(team_window::kLog, false);
    windows.SetCharacterTeamName({});
    GetClientSession()->teamId = ClientSession::kNoTeam;
}

void OnLeaveTeamResult(const CmsResult& left) {
    const KQ_ResultMsg& result = left.result;
    if (result.resultSection != kLeaveSection) return;
    const std::uint32_t ownTeam = Connection().ownTeamId;
    // With no own team id the result passes, so the own leave still closes the windows if the
    // connection has cleared the id by now.
    if (ownTeam != kNone && ownTeam != TeamValue(result)) return;
    if (result.resultCode == kLeaveFailed) {
        Windows().ShowRefusalText(kLeaveFailedText);
        return;
    }
    // Codes other than 2 and 40 end here without a text.
    if (result.resultCode != kSuccess) return;
    if (PlayerValue(result) == OwnPlayerId()) {
        // The windows close before the box opens, since the box's name is what CloseOwnTeamWindows
        // returns.
        Windows().ShowTeamBox(TeamBox::kLeft, CloseOwnTeamWindows());
        return;
    }
    Windows().ShowTeamBox(TeamBox::kMemberLeft, left.teamName);
    Windows().PostTeamLogMessage(NamedText(static_cast<std::int32_t>(TeamBox::kMemberLeft), left.teamName));
    // The list and the statuses are separate requests, and this handler removes no row itself.
    Connection().RequestTeamInfo();
    Connection().RequestMemberStatus();
}

void WaitJoinedTeamRoutine() {
    // Each run does nothing until the team information OnMemberAdded asked for lists the own
    // player; only then are the name and the windows filled in.
    if (!WaitedPlayerListed()) return;
    const std::u16string& name = Connection().ownTeamInfo.Name;
    TeamWindowsPort& windows = Windows();
    windows.ShowTeamBox(TeamBox::kJoined, name);
    windows.SetFirstControlEnabled(true);
    windows.SetCharacterTeamName(name);
    windows.ClearTeamLog();
    windows.SetWindowTitleText(team_window::kLog, name);
    // Unlike OnTeamInfo this does not compare the leader's id: a join gets the member controls.
    windows.ShowMemberControls();
    windows.SetTeamName(name);
    Connection().RequestMemberStatus();
    DeleteSelf();
}

void WaitNewMemberRoutine() {
    if (!WaitedPlayerListed()) return;
    // The statuses are asked for only now that the list holds the new player.
    Connection().RequestMemberStatus();
    DeleteSelf();
}

void WaitCreatedTeamRoutine() {
    if (!WaitedPlayerListed()) return;
    CommsServerConnection& connection = Connection();
    connection.RequestMemberStatus();
    ClientSession& session = *GetClientSession();
    session.teamId = static_cast<std::int32_t>(connection.ownTeamId);
    // The same store OnTeamNameNotice fills, so the own team's name is known without such a
    // notice.
    session.teamNames.Assign(connection.ownTeamInfo.TeamID, connection.ownTeamInfo.Name);
    DeleteSelf();
}

// The results of adding a member to the team and of expelling one, as every member's client gets them.
#include "client/comms/CommsServerSteps.h"
#include "client/comms/TeamHandlerSupport.h"
#include "client/comms/TeamHandlers.h"

using namespace teamhandlers;

namespace {

constexpr std::uint16_t kAddSection = 29;
constexpr std::uint16_t kExpelSection = 31;
constexpr std::uint16_t kAlreadyInATeam = 40;
constexpr std::uint16_t kAlreadyInATeamB = 42;
constexpr std::int32_t kExpelledByOther = 488;
constexpr const char16_t* kAddFailedText = u"部隊への勧誘に失敗しました";
constexpr const char16_t* kExpelFailedText = u"除名に失敗しました";

void OnMemberAdded(const CmsResult& added) {
    CommsServerConnection& connection = Connection();
    if (connection.ownTeamId == kNone) return;
    const std::uint32_t player = PlayerValue(added.result);
    if (player == OwnPlayerId()) {
        // The windows fill once the team's information lists the own player.
        CreateWaitTeamInfoTcb(OwnPlayerId(), WaitJoinedTeamRoutine);
        // Set at once, without waiting for the list; a created team's id is set only in
        // WaitCreatedTeamRoutine.
        GetClientSession()->teamId = static_cast<std::int32_t>(connection.ownTeamId);
    } else {
        if (OwnPlayerLeads()) Windows().ShowTeamBox(TeamBox::kMemberJoined, added.teamName);
        // The box id doubles as the string-table id of its text, hence the cast. The log line is
        // posted whoever leads, while the box above opens only for the leader.
        Windows().PostTeamLogMessage(
            NamedText(static_cast<std::int32_t>(TeamBox::kMemberJoined), added.teamName));
        CreateWaitTeamInfoTcb(player, WaitNewMemberRoutine);
    }
    // One request serves both branches: each wait ends only when the stored team information lists
    // its player.
    connection.RequestTeamInfo();
}

}  // namespace

void OnInviteMemberResult(const CmsResult& added) {
    const KQ_ResultMsg& result = added.result;
    if (result.resultSection != kAddSection) return;
    switch (result.resultCode) {
        case kSuccess:
            OnMemberAdded(added);
            break;
        case kAlreadyInATeam:
        case kAlreadyInATeamB:
            // Both codes lead here, and the own team's list picks the box: a player it does not
            // hold counts as a member of another team.
            Windows().ShowTeamBox(
                IsListed(PlayerValue(result)) ? TeamBox::kAlreadyInSameTeam : TeamBox::kAlreadyInOtherTeam,
                added.teamName);
            break;
        default:
            Windows().ShowRefusalText(kAddFailedText);
            break;
    }
}

void OnExpelMemberResult(const CmsResult& expelled) {
    const KQ_ResultMsg& result = expelled.result;
    if (result.resultSection != kExpelSection) return;
    if (result.resultCode != kSuccess) {
        Windows().ShowRefusalText(kExpelFailedText);
        return;
    }
    if (PlayerValue(result) == OwnPlayerId()) {
        // The argument is evaluated first: CloseOwnTeamWindows reads the team's name before it
        // hides the window, and the box then opens with that name.
        Windows().ShowTeamBox(TeamBox::kExpelledFromTeam, CloseOwnTeamWindows());
        return;
    }
    // The leader gets a box and the box's text in the log; the other members get text 488 and no
    // box.
    std::int32_t logText = kExpelledByOther;
    if (OwnPlayerLeads()) {
        Windows().ShowTeamBox(TeamBox::kMemberExpelled, expelled.teamName);
        logText = static_cast<std::int32_t>(TeamBox::kMemberExpelled);
    }
    Windows().PostTeamLogMessage(NamedText(logText, expelled.teamName));
    Connection().RequestTeamInfo();
    Connection().RequestMemberStatus();
}

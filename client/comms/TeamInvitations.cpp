// The invitations into a team, relayed between two clients: the invited client shows or refuses them, the
// inviting one takes the answer, either side takes a cancellation. The sender's ids in each record are the
// ones the server stamped on the relayed message (TeamMessageDispatch), and each acts only when they match
// the invitation this client shows or waits for.
#include "client/comms/TeamHandlerSupport.h"
#include "client/comms/TeamHandlers.h"
#include "client/core/GameState.h"
#include "client/core/OptionSettings.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"

using namespace teamhandlers;

namespace {

constexpr std::uint16_t kAnswerSection = 30;
constexpr std::uint16_t kRefused = 1;
constexpr std::int32_t kOtherPlayersOnly = 1;
constexpr std::int32_t kInvitationRefusedText = 482;

bool Visible(std::int32_t id) { return Windows().HasWindow(id) && Windows().IsWindowShown(id); }

// The invitation page shows the team's invitation from the player.
bool InvitationShown(std::uint32_t teamId, std::uint32_t inviterId) {
    return Visible(team_window::kInvitation) &&
           Windows().GetWindowArgument2(team_window::kInvitation) == teamId &&
           Windows().GetWindowArgument1(team_window::kInvitation) == inviterId;
}

void Refuse(const CommsTeamInvitation& invitation) {
    Connection().SendResultToPlayers(invitation.invitingPlayerId, invitation.teamId, false);
    Windows().PostJournalInfo(NamedText(kInvitationRefusedText, invitation.teamName));
}

}  // namespace

void OnTeamInvitation(const CommsTeamInvitation& invitation) {
    if (GetOptionSettings()->enableTeam == 0) {
        Connection().SendResultToPlayers(invitation.invitingPlayerId, invitation.teamId, false);
        return;
    }
    const PlayerObject* inviter = FindPlayer(
        *GetGameState(), static_cast<std::int32_t>(invitation.invitingPlayerId), kOtherPlayersOnly);
    if (!inviter || Visible(team_window::kOrganize) || Visible(team_window::kDisband)) {
        Refuse(invitation);
        return;
    }
    if (Visible(team_window::kInvitation)) {
        if (!InvitationShown(invitation.teamId, invitation.invitingPlayerId)) Refuse(invitation);
        return;
    }
    TeamWindowsPort& windows = Windows();
    windows.SetWindowArgument2(team_window::kInvitation, invitation.teamId);
    windows.SetWindowTitleText(team_window::kInvitation, invitation.teamName);
    windows.SetWindowArgument1(team_window::kInvitation, invitation.invitingPlayerId);
    windows.SetInvitationSender(inviter->name);
    windows.ShowWindow(team_window::kInvitation, true);
}

void OnInvitationAnswer(const KQ_ResultMsg& answer) {
    if (answer.resultSection != kAnswerSection) return;
    const std::uint32_t player = PlayerValue(answer);
    const std::uint32_t team = TeamValue(answer);
    if (team == kNone) {
        Connection().SendMessage90008(player, kNone);
        return;
    }
    TeamWindowsPort& windows = Windows();
    if (!Visible(team_window::kInviting) || windows.GetWindowArgument1(team_window::kInviting) != player ||
        windows.GetWindowArgument2(team_window::kInviting) != team) {
        // No invitation of this client into that team waits for that player: the other client closes its
        // page.
        Connection().SendMessage90008(player, team);
        return;
    }
    windows.ShowWindow(team_window::kInviting, false);
    if (answer.resultCode == kSuccess)
        Connection().RequestAddTeamMember(player);
    else if (answer.resultCode == kRefused)
        windows.ShowTeamBox(TeamBox::kInviteRefused, windows.GetWindowTitleText(team_window::kInviting));
}

void OnInvitationCancelled(const KQ_IDMsg& cancellation) {
    const auto team = static_cast<std::uint32_t>(cancellation.id64);
    const auto sender = static_cast<std::uint32_t>(cancellation.id64 >> 32);
    if (!InvitationShown(team, sender)) return;
    TeamWindowsPort& windows = Windows();
    const std::u16string name = windows.GetWindowTitleText(team_window::kInvitation);
    windows.DisableInvitationButtons();
    windows.ShowWindow(team_window::kInvitation, false);
    windows.ShowTeamBox(TeamBox::kInviteCancelled, name);
}

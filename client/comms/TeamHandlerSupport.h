#pragma once
// What the team handlers share: the connection's team data, the session's own player, the team windows
// and the texts of the team log.
#include <algorithm>
#include <cstdint>
#include <string>

#include "client/core/SupportTexts.h"
#include "client/core/TeamWindowsPort.h"
#include "client/session/ClientSession.h"
#include "client/session/CommsServerConnection.h"
#include "platform/text/WideFormat.h"

namespace teamhandlers {

inline constexpr std::uint16_t kSuccess = 2;
inline constexpr std::uint32_t kNone = CommsServerConnection::kNone;

inline CommsServerConnection& Connection() { return GetCommsServerConnection(); }
inline TeamWindowsPort& Windows() { return TeamWindowsPort::Get(); }
inline std::uint32_t OwnPlayerId() { return GetClientSession()->PlayerId(); }
inline std::uint32_t TeamValue(const KQ_ResultMsg& result) { return result.resultValue[0]; }
inline std::uint32_t PlayerValue(const KQ_ResultMsg& result) { return result.resultValue[2]; }

// Whether the own team's information lists the player.
inline bool IsListed(std::uint32_t playerId) {
    const auto& members = Connection().ownTeamInfo.MemberList.List;
    return std::any_of(members.begin(), members.end(),
                       [&](const KQ_TeamPlayerInfo& member) { return member.PlayerID == playerId; });
}

inline bool OwnPlayerLeads() { return Connection().ownTeamInfo.TeamLeaderID == OwnPlayerId(); }

// The string-table text with the name in its "%s".
inline std::u16string NamedText(std::int32_t textId, const std::u16string& name) {
    return platform::WideFormatString(ResourceText(textId).c_str(), name.c_str());
}

// The own player is out of the team (left or expelled): the team button off, the character sheet's team
// name cleared, the log page hidden and emptied, the team window hidden and the session in no team. The
// team's name as the team window showed it, empty without that window.
inline std::u16string CloseOwnTeamWindows() {
    TeamWindowsPort& windows = Windows();
    windows.SetFirstControlEnabled(false);
    windows.SetCharacterTeamName({});
    windows.ShowWindow(team_window::kLog, false);
    windows.ClearTeamLog();
    std::u16string name = windows.HasWindow(team_window::kMembers) ? windows.GetTeamName() : std::u16string();
    windows.ShowWindow(team_window::kMembers, false);
    GetClientSession()->teamId = ClientSession::kNoTeam;
    return name;
}

}  // namespace teamhandlers

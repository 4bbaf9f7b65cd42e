#pragma once

#include <cstdint>
#include <string>

#include "client/core/ClientHub.h"

// The windows of the team pages by id.
namespace team_window {
inline constexpr std::int32_t kMainMenu = 249;
inline constexpr std::int32_t kCharacter = 254;
inline constexpr std::int32_t kOrganize = 291;
inline constexpr std::int32_t kDisband = 292;
inline constexpr std::int32_t kMembers = 293;
inline constexpr std::int32_t kInviting = 294;
inline constexpr std::int32_t kLog = 295;
inline constexpr std::int32_t kInvitation = 296;
}  // namespace team_window

// The team boxes by the id of their string-table text; those with "%s" take the name given.
enum class TeamBox : std::int32_t {
    kCreated = 465,
    kAlreadyInTeam = 467,
    kCreateFailed = 468,
    kDisbanded = 470,
    kDisbandFailed = 471,
    kJoined = 472,
    kMemberJoined = 473,
    kWasDisbanded = 475,
    kInviteRefused = 481,
    kLeft = 483,
    kMemberLeft = 484,
    kMemberExpelled = 487,
    kAlreadyInSameTeam = 489,
    kAlreadyInOtherTeam = 490,
    kExpelledFromTeam = 491,
    kInviteCancelled = 493,
    kCreateTooSoon = 498,
};

// One row of the team window's member list.
struct TeamMemberRow {
    std::u16string name;
    std::uint32_t playerId = 0xFFFFFFFF;
    std::uint8_t sex = 2;
    std::uint8_t rank = 0;
    std::int32_t status = 0;
    bool leader = false;
};

// What the team handlers of the communication client ask of the team windows (the main menu bar, the
// character sheet and the team pages 291 to 296), of the team boxes and of the logs. Every operation on a
// window that does not exist does nothing; without the windows none exists.
class TeamWindowsPort : public HubPort<TeamWindowsPort> {
  public:
    virtual bool HasWindow(std::int32_t /*id*/) const { return false; }
    virtual bool IsWindowShown(std::int32_t /*id*/) const { return false; }
    virtual void ShowWindow(std::int32_t /*id*/, bool /*show*/) {}
    // A window's two 32-bit arguments and its title (the pending invitation lives in them); 0 and an
    // empty title for a window that does not exist.
    virtual void SetWindowArgument1(std::int32_t /*id*/, std::uint32_t /*value*/) {}
    virtual void SetWindowArgument2(std::int32_t /*id*/, std::uint32_t /*value*/) {}
    virtual std::uint32_t GetWindowArgument1(std::int32_t /*id*/) const { return 0; }
    virtual std::uint32_t GetWindowArgument2(std::int32_t /*id*/) const { return 0; }
    virtual void SetWindowTitleText(std::int32_t /*id*/, const std::u16string& /*text*/) {}
    virtual std::u16string GetWindowTitleText(std::int32_t /*id*/) const { return {}; }

    // The main menu bar's first control (the team button).
    virtual void SetFirstControlEnabled(bool /*enabled*/) {}
    // The character sheet's team name; empty clears it.
    virtual void SetCharacterTeamName(const std::u16string& /*name*/) {}
    // The team name the disbanding window shows.
    virtual std::u16string DisbandWindowTeamName() const { return {}; }

    // The team window (293).
    virtual void SetTeamName(const std::u16string& /*name*/) {}
    virtual std::u16string GetTeamName() const { return {}; }
    virtual void ClearMembers() {}
    // A player already listed is not added again.
    virtual void AddMemberRow(const TeamMemberRow& /*row*/) {}
    virtual void UpdateMemberRow(std::uint32_t /*playerId*/, const std::u16string& /*name*/,
                                 std::uint8_t /*sex*/, std::uint8_t /*rank*/) {}
    // The row's status; announcing a changed status posts string 492 to the team log.
    virtual void SetMemberStatus(std::uint32_t /*playerId*/, std::int32_t /*status*/, bool /*announce*/) {}
    // -1 when no row is selected.
    virtual std::uint32_t GetSelectedMemberId() const { return 0xFFFFFFFF; }
    // The player's row, the first row when the player is not listed.
    virtual void SelectMember(std::uint32_t /*playerId*/) {}
    virtual void RefreshList() {}
    virtual void ShowLeaderControls() {}
    virtual void ShowMemberControls() {}

    // The team log page (295): its text and the message log's team lines cleared.
    virtual void ClearTeamLog() {}
    // The invitation page (296): its accept and refuse buttons off.
    virtual void DisableInvitationButtons() {}
    // The invitation page (296): the inviting player's name shown beside the team's.
    virtual void SetInvitationSender(const std::u16string& /*name*/) {}

    // A team line in the message log and on the team log page.
    virtual void PostTeamLogMessage(const std::u16string& /*text*/) {}
    // An information line in the message log and the journal.
    virtual void PostJournalInfo(const std::u16string& /*text*/) {}
    virtual void ShowTeamBox(TeamBox /*box*/, const std::u16string& /*name*/ = {}) {}
    // A refusal box (flags 0x10004) with a ready text.
    virtual void ShowRefusalText(const std::u16string& /*text*/) {}
};

#pragma once

#include <cstdint>
#include <string>

#include "client/core/TeamWindowsPort.h"

// The team windows as the team handlers reach them: the main menu bar's team button (249), the character
// sheet's team name (254) and the team pages 291 to 296 (TeamPages.h), found in the registry by id. The
// boxes go to the message-box catalogue, the lines to the message log.
class TeamWindows : public TeamWindowsPort {
  public:
    static TeamWindows& GetInstance();

    bool HasWindow(std::int32_t id) const override;
    bool IsWindowShown(std::int32_t id) const override;
    void ShowWindow(std::int32_t id, bool show) override;
    void SetWindowArgument1(std::int32_t id, std::uint32_t value) override;
    void SetWindowArgument2(std::int32_t id, std::uint32_t value) override;
    std::uint32_t GetWindowArgument1(std::int32_t id) const override;
    std::uint32_t GetWindowArgument2(std::int32_t id) const override;
    void SetWindowTitleText(std::int32_t id, const std::u16string& text) override;
    std::u16string GetWindowTitleText(std::int32_t id) const override;

    void SetFirstControlEnabled(bool enabled) override;
    void SetCharacterTeamName(const std::u16string& name) override;
    std::u16string DisbandWindowTeamName() const override;

    void SetTeamName(const std::u16string& name) override;
    std::u16string GetTeamName() const override;
    void ClearMembers() override;
    void AddMemberRow(const TeamMemberRow& row) override;
    void UpdateMemberRow(std::uint32_t playerId, const std::u16string& name, std::uint8_t sex,
                         std::uint8_t rank) override;
    void SetMemberStatus(std::uint32_t playerId, std::int32_t status, bool announce) override;
    std::uint32_t GetSelectedMemberId() const override;
    void SelectMember(std::uint32_t playerId) override;
    void RefreshList() override;
    void ShowLeaderControls() override;
    void ShowMemberControls() override;

    void ClearTeamLog() override;
    void DisableInvitationButtons() override;
    void SetInvitationSender(const std::u16string& name) override;

    void PostTeamLogMessage(const std::u16string& text) override;
    void PostJournalInfo(const std::u16string& text) override;
    void ShowTeamBox(TeamBox box, const std::u16string& name) override;
    void ShowRefusalText(const std::u16string& text) override;
};

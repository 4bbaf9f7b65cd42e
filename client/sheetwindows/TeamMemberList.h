#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/core/TeamWindowsPort.h"

// The member list of the team window (293): one row a player, the selected row, and the status texts.
class TeamMemberList {
  public:
    static constexpr std::uint32_t kNoRow = 0xFFFFFFFF;
    // Where an announced status change goes (string 492 with the member's name and the status text).
    using Announce = std::function<void(const std::u16string& line)>;

    void Clear();
    // A player already listed is not added again.
    void Add(const TeamMemberRow& row);
    void Update(std::uint32_t playerId, const std::u16string& name, std::uint8_t sex, std::uint8_t rank);
    // Announcing, a status that differs from the row's posts the status line.
    void SetStatus(std::uint32_t playerId, std::int32_t status, bool announce, const Announce& post);
    // The player's row, else the first row; none when the list is empty.
    void Select(std::uint32_t playerId);
    std::uint32_t SelectedId() const { return selected_; }
    const std::vector<TeamMemberRow>& Rows() const { return rows_; }

    // The text of a status; a first version: the status number.
    static std::u16string StatusText(std::int32_t status);

  private:
    TeamMemberRow* Find(std::uint32_t playerId);

    std::vector<TeamMemberRow> rows_;
    std::uint32_t selected_ = kNoRow;
};

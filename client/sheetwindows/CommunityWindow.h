#pragma once
// The community window (250): the friend list. This first version keeps what the friend code asks of it
// (its rows rebuilt from friend group 1, emptied, the rows the player has chosen, the deletion questions
// answered) until the window is built from its layout with its list, buttons and drag and drop.
#include <cstdint>
#include <vector>

#include "client/core/CommunityPort.h"
#include "client/gamewindow/AnsweringWindows.h"
#include "client/gamewindow/GameWindow.h"

class CommunityWindow final : public GameWindow, public PendingNamesWindow {
  public:
    static constexpr std::int32_t kId = 250;

    CommunityWindow() : GameWindow(kId) {}

    // The rows: the player ids of friend group 1, in the group's order.
    void RefreshFriendList();
    void ResetFriendList();
    void RemovePendingName(std::uint32_t playerId) override { answeredDeletions.push_back(playerId); }

    const std::vector<std::uint32_t>& Rows() const { return rows_; }
    std::int32_t Refreshes() const { return refreshes_; }
    std::int32_t Resets() const { return resets_; }

    // The rows the player has chosen, by player id.
    std::vector<std::uint32_t> chosen;
    std::vector<std::uint32_t> answeredDeletions;

  private:
    std::vector<std::uint32_t> rows_;
    std::int32_t refreshes_ = 0;
    std::int32_t resets_ = 0;
};

// The community window's side of the client hub: window 250 of the registry, when it is a community
// window.
class CommunityWindows final : public CommunityPort {
  public:
    bool HasCommunityWindow() const override { return Window() != nullptr; }
    void RefreshFriendList() override;
    void ResetFriendList() override;
    std::vector<std::uint32_t> ChosenPlayerIds() const override;

  private:
    static CommunityWindow* Window();
};

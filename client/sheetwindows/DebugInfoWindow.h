#pragma once

#include <cstdint>

#include "client/gamewindow/GameWindow.h"

class CUiControl;
class CUiListBox;

// The debug information window (304): every player the client knows by its nameplate text, and the
// server's player counts of the cluster and of the world. Ctrl+J on the list moves the own player to the
// selected player (developer accounts only). Every update waits until all its controls are bound.
class DebugInfoWindow : public GameWindow {
  public:
    static constexpr std::int32_t kId = 304;
    static constexpr std::uint32_t kClusterId = 200, kClusterPlayers = 201, kClusterMaximum = 202,
                                   kClusterQueued = 203, kWorldPlayers = 204, kWorldMaximum = 205,
                                   kWorldQueued = 206, kRefresh = 207, kPlayers = 208, kPlayerCount = 209;

    DebugInfoWindow() : GameWindow(kId) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    int MsgProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

    void SetClusterCounts(std::int32_t clusterId, std::int32_t players, std::int32_t maximum,
                          std::int32_t queued);
    void SetWorldCounts(std::int32_t players, std::int32_t maximum, std::int32_t queued);
    // The list rebuilt, own player first, sorted by its current key with row 0 selected; the player
    // numbers asked of the server.
    void RefreshPlayerList();
    bool IsReady() const;

  private:
    void OnHotKey(std::uintptr_t key);

    CUiControl* clusterId_ = nullptr;
    CUiControl* clusterPlayers_ = nullptr;
    CUiControl* clusterMaximum_ = nullptr;
    CUiControl* clusterQueued_ = nullptr;
    CUiControl* worldPlayers_ = nullptr;
    CUiControl* worldMaximum_ = nullptr;
    CUiControl* worldQueued_ = nullptr;
    CUiControl* playerCount_ = nullptr;
    CUiListBox* players_ = nullptr;
};

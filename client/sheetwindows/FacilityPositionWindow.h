#pragma once

#include <array>
#include <cstdint>

#include "client/gamewindow/GameWindow.h"

class CUiControl;
class CUiListView;

// The facility position window (308), a developer tool: the towns of the town information list, the
// facilities of the selected town and the selected facility's position (km), and a button that puts the
// own player at the position the fields hold. It sends no request: the player's next position report
// carries the move, and the server decides what to make of it. List mode 0 lists only the towns 48 to 51
// and 57; any other mode every other town.
class FacilityPositionWindow : public GameWindow {
  public:
    static constexpr std::int32_t kId = 308;
    static constexpr std::uint32_t kTowns = 200, kFacilities = 202, kMove = 208, kClose = 209;
    static constexpr std::array<std::uint32_t, 3> kFields = {205, 206, 207};

    FacilityPositionWindow() : GameWindow(kId) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void Reset() override;
    void Refresh() override { FillTowns(); }

    std::int32_t listMode = 0;

  private:
    void FillTowns();
    void FillFacilities();
    void ShowPosition();
    void MovePlayer();

    CUiListView* towns_ = nullptr;
    CUiListView* facilities_ = nullptr;
    std::array<CUiControl*, 3> fields_{};
};

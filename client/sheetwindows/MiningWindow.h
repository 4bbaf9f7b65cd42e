#pragma once

#include <cstdint>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"
#include "client/itemwindows/ProductionWindow.h"

class CUiButton;

// The mining window (299): shown for a mine block, it runs a gauge over the block's mining time and then
// asks for the excavation, once per showing; until then the player may break off. The player's work is
// mining from the showing until the break or the server's answer.
class MiningWindow : public GameWindow {
  public:
    static constexpr std::int32_t kNoBlock = -1;
    static constexpr std::uint32_t kGauge = 200, kPercent = 201, kCancel = 202;
    static constexpr std::int32_t kMiningWork = 1;

    MiningWindow() : GameWindow(window_id::kMining) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void OnFrame() override;
    void Reset() override { mineBlock = kNoBlock; }

    void SetMineBlock(std::int32_t block) { mineBlock = block; }
    std::int32_t GetMineBlock() const { return mineBlock; }
    bool Requested() const { return requested_; }
    const ProgressTimer& Timer() const { return timer_; }

    std::int32_t mineBlock = kNoBlock;

  private:
    // A block the master data lack closes the window before any work starts.
    void OnShown();
    void SendExcavate();
    void OnCancel() override;

    ProgressTimer timer_;
    CUiButton* cancel_ = nullptr;
    bool requested_ = false;
};

// The small dialog (298) that holds a mine block and opens the mining window for it.
class MiningConfirmWindow : public GameWindow {
  public:
    static constexpr std::int32_t kId = 298;
    static constexpr std::uint32_t kCancel = 201, kOk = 202;

    MiningConfirmWindow() : GameWindow(kId) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void OnFrame() override { CenterOnScreen(); }
    void Reset() override { mineBlock = MiningWindow::kNoBlock; }

    std::int32_t mineBlock = MiningWindow::kNoBlock;

  private:
    void OpenMining();

    CUiButton* ok_ = nullptr;
    CUiButton* cancel_ = nullptr;
};

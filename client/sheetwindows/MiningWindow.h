#pragma once

#include <cstdint>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"

// The mining window (299): the mine block the player mines in.
class MiningWindow : public GameWindow {
  public:
    static constexpr std::int32_t kNoBlock = -1;

    MiningWindow() : GameWindow(window_id::kMining) {}

    void Reset() override { mineBlock = kNoBlock; }
    void SetMineBlock(std::int32_t block) { mineBlock = block; }

    std::int32_t mineBlock = kNoBlock;
};

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "qn/math/QnMath.h"

struct tagQN_STATEBLOCK;
class GameState;

// The sprites every player detail panel is drawn from, all cut from "chardetail.dds" (512 x 512): the
// pointer, the name bar's middle and end, three frame icons (by faction) and two sets of 16 rank icons.
// One skin lives in the game state; the panels only point to it.
class DetailPanelSkin {
  public:
    static constexpr int32_t kRankIcons = 16;
    static constexpr int32_t kFrameIcons = 3;

    DetailPanelSkin() = default;
    // Deletes the sprites it cut.
    ~DetailPanelSkin();
    DetailPanelSkin(const DetailPanelSkin&) = delete;
    DetailPanelSkin& operator=(const DetailPanelSkin&) = delete;

    // Every sprite id 0, both state blocks null (the sprites stay in the sprite set).
    void Clear();
    // Keeps the state blocks and cuts every sprite: pointer, bar middle, bar end, the frame icons, the rank
    // icons of set 1, then those of set 2.
    void Load(tagQN_STATEBLOCK* spriteBlock, tagQN_STATEBLOCK* textBlock);
    // The rank icon of set 1 or 2 for a rank of 0 to 15; -1 otherwise.
    int32_t GetRankIcon(int32_t set, int32_t rank) const;

    int32_t pointer = 0;
    int32_t barMiddle = 0;
    int32_t barEnd = 0;
    std::array<int32_t, kFrameIcons> frameIcons{};
    std::array<std::array<int32_t, kRankIcons>, 2> rankIcons{};
    tagQN_STATEBLOCK* spriteBlock = nullptr;
    tagQN_STATEBLOCK* textBlock = nullptr;

  private:
    // The sprites cut by Load, deleted with the skin.
    std::vector<int32_t> cut_;
};

// One sprite of "chardetail.dds" in the engine's 2D sprite set (flag 1, no state block of its own); -1
// without the sprite set.
int32_t CutDetailSprite(const tagQN_FXRECT& source);

// The game state's skin (cleared when made).
DetailPanelSkin& GetDetailPanelSkin(GameState& state);

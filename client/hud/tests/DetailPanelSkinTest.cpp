/*
 * Checks that the detail panel's skin cuts its 38 sprites from one 512 by 512 sheet, hands out
 * rank icons by set and rank, and deletes the sprites when it is destroyed. The fixture supplies
 * the sheet in its constructor, before a test body calls Load. Sprite ids come from the fixture's
 * sprite set, so the tests compare counts and differences of ids. Clear and destruction are
 * separate steps: the first zeroes the fields, the second deletes the sprites.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/hud/DetailPanelSkin.h"
#include "client/hud/tests/HudFixture.h"

namespace {

using hudtest::HudTest;
using Rect = std::vector<int32_t>;

Rect SourceOf(tagQN_SPRITESET& sprites, int32_t id) {
    tagQN_FXRECT source;
    if (!sprites.GetSpriteSource(id, source)) return {};
    return {source.x, source.y, source.width, source.height};
}

class DetailPanelSkinTest : public HudTest {
  protected:
    DetailPanelSkinTest() {
        files.AddFile("SPRITE/chardetail.dds", WriteDdsFile(QnDdsFormat::A8R8G8B8, 512, 512, 1,
                                                            std::vector<uint8_t>(512 * 512 * 4, 0xFF)));
    }
};

TEST_F(DetailPanelSkinTest, CutsEverySpriteFromItsRectangleInLoadingOrder) {
    DetailPanelSkin skin;
    // These addresses are made up, so the skin has to keep them without reading through them.
    auto* spriteBlock = reinterpret_cast<tagQN_STATEBLOCK*>(0x10);
    auto* textBlock = reinterpret_cast<tagQN_STATEBLOCK*>(0x20);
    const uint32_t before = sprites->SpriteCount();
    skin.Load(spriteBlock, textBlock);
    EXPECT_EQ(sprites->SpriteCount(), before + 3 + 3 + 32);
    EXPECT_EQ(skin.spriteBlock, spriteBlock);
    EXPECT_EQ(skin.textBlock, textBlock);

    struct Case {
        int32_t id;
        Rect rect;
    };
    // Rank icons are 64 by 32 and lie in one column per set, x 192 for set 1 and 256 for set 2,
    // with y at 32 times the rank: rank 7 is at 224 and rank 15 at 480.
    const std::vector<Case> cases = {
        {skin.pointer, {144, 464, 48, 48}},         {skin.barMiddle, {0, 480, 128, 32}},
        {skin.barEnd, {128, 480, 8, 32}},           {skin.frameIcons[0], {0, 0, 80, 48}},
        {skin.frameIcons[1], {0, 48, 80, 48}},      {skin.frameIcons[2], {0, 96, 80, 48}},
        {skin.GetRankIcon(1, 0), {192, 0, 64, 32}}, {skin.GetRankIcon(1, 15), {192, 480, 64, 32}},
        {skin.GetRankIcon(2, 0), {256, 0, 64, 32}}, {skin.GetRankIcon(2, 7), {256, 224, 64, 32}},
    };
    for (const Case& c : cases) EXPECT_EQ(SourceOf(*sprites, c.id), c.rect) << c.id;
    // Made one after another: pointer first, the last rank icon of set 2 last.
    EXPECT_EQ(skin.barMiddle, skin.pointer + 1);
    EXPECT_EQ(skin.frameIcons[0], skin.barEnd + 1);
    EXPECT_EQ(skin.GetRankIcon(1, 0), skin.frameIcons[2] + 1);
    EXPECT_EQ(skin.GetRankIcon(2, 0), skin.GetRankIcon(1, 15) + 1);
    EXPECT_EQ(skin.GetRankIcon(2, 15), skin.GetRankIcon(2, 0) + 15);
}

TEST_F(DetailPanelSkinTest, RankIconsExistForSetsOneAndTwoAndRanksZeroToFifteen) {
    DetailPanelSkin skin;
    skin.Load(nullptr, nullptr);
    struct Case {
        int32_t set, rank;
        bool found;
    };
    for (const Case& c : std::vector<Case>{{1, 0, true},
                                           {2, 15, true},
                                           {0, 3, false},
                                           {3, 3, false},
                                           {1, -1, false},
                                           {2, 16, false},
                                           {-1, 0, false}}) {
        // A result of -1 marks a set or rank out of range. It does not tell whether the skin is
        // loaded, because a cleared skin gives 0 for a valid pair.
        const int32_t icon = skin.GetRankIcon(c.set, c.rank);
        EXPECT_EQ(icon != -1, c.found) << c.set << " " << c.rank;
    }
}

TEST_F(DetailPanelSkinTest, TheSkinDeletesTheSpritesItCut) {
    const uint32_t before = sprites->SpriteCount();
    {
        // The inner scope ends the skin's life before the last count. The destructor still deletes
        // the 38 sprites although Clear has zeroed the ids, so it cannot rely on those fields.
        DetailPanelSkin skin;
        skin.Load(nullptr, nullptr);
        skin.Clear();
        EXPECT_EQ(sprites->SpriteCount(), before + 38) << "clearing keeps them";
    }
    EXPECT_EQ(sprites->SpriteCount(), before);
}

TEST_F(DetailPanelSkinTest, ClearForgetsTheSpritesAndBlocks) {
    DetailPanelSkin skin;
    skin.Load(reinterpret_cast<tagQN_STATEBLOCK*>(0x10), nullptr);
    skin.Clear();
    EXPECT_EQ(skin.pointer, 0);
    EXPECT_EQ(skin.GetRankIcon(2, 15), 0);
    EXPECT_EQ(skin.spriteBlock, nullptr);
    EXPECT_EQ(GetDetailPanelSkin(State()).barEnd, 0) << "the game state's skin starts cleared";
}

}  // namespace

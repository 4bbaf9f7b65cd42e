/*
 * Cuts the shared sprites of the player detail panels from one texture and remembers their ids for
 * deletion. The public fields are what panels draw with, while cut_ alone decides what the
 * destructor deletes.
 */
#include "client/hud/DetailPanelSkin.h"

#include "client/core/GameState.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnSpriteSet.h"

namespace {

constexpr uint32_t kTextureSize = 512;
constexpr int32_t kRankIconX[2] = {192, 256};

}  // namespace

DetailPanelSkin::~DetailPanelSkin() {
    // The engine's sprite set may already be gone when the skin dies; then there is nothing to
    // delete from.
    tagQN_SPRITESET* sprites = QN::g_pGlobal ? QN::g_pGlobal->pSpriteSet : nullptr;
    if (!sprites) return;
    for (int32_t id : cut_) {
        // -1 marks a sprite that was never cut because the sprite set was absent.
        if (id != -1) sprites->DeleteSprite(id);
    }
}

void DetailPanelSkin::Clear() {
    // cut_ is left as it is, so sprites cut earlier are still deleted with the skin.
    pointer = barMiddle = barEnd = 0;
    frameIcons.fill(0);
    for (auto& set : rankIcons) set.fill(0);
    spriteBlock = textBlock = nullptr;
}

void DetailPanelSkin::Load(tagQN_STATEBLOCK* sprites, tagQN_STATEBLOCK* texts) {
    spriteBlock = sprites;
    textBlock = texts;
    pointer = CutDetailSprite({144, 464, 48, 48});
    barMiddle = CutDetailSprite({0, 480, 128, 32});
    barEnd = CutDetailSprite({128, 480, 8, 32});
    for (int32_t i = 0; i < kFrameIcons; ++i) frameIcons[size_t(i)] = CutDetailSprite({0, 48 * i, 80, 48});
    for (size_t set = 0; set < rankIcons.size(); ++set) {
        // Ranks run down a column in steps of 32, so rank 15 starts at y 480 and ends at the
        // texture's bottom, 512.
        for (int32_t rank = 0; rank < kRankIcons; ++rank)
            rankIcons[set][size_t(rank)] = CutDetailSprite({kRankIconX[set], 32 * rank, 64, 32});
    }
    cut_.insert(cut_.end(), {pointer, barMiddle, barEnd});
    cut_.insert(cut_.end(), frameIcons.begin(), frameIcons.end());
    for (const auto& set : rankIcons) cut_.insert(cut_.end(), set.begin(), set.end());
}

int32_t DetailPanelSkin::GetRankIcon(int32_t set, int32_t rank) const {
    // Sets count from 1 for callers but from 0 in the array.
    if (set < 1 || set > 2 || rank < 0 || rank >= kRankIcons) return -1;
    return rankIcons[size_t(set - 1)][size_t(rank)];
}

int32_t CutDetailSprite(const tagQN_FXRECT& source) {
    tagQN_SPRITESET* sprites = QN::g_pGlobal ? QN::g_pGlobal->pSpriteSet : nullptr;
    if (!sprites) return -1;
    return sprites->CreateSprite(u"chardetail.dds", kTextureSize, kTextureSize, source, 1,
                                 static_cast<tagQN_STATEBLOCK*>(nullptr));
}

DetailPanelSkin& GetDetailPanelSkin(GameState& state) { return state.Part<DetailPanelSkin>(); }

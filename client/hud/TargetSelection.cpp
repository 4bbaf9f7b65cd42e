/*
 * Answers what is selected and draws the marker for it. At most one reference is held, and the
 * getters cast it to the kind they ask for, so a question about another kind fails.
 * LoadMarkerSprite has to run before DrawMarker has a sprite to draw.
 */
#include "client/hud/TargetSelection.h"

#include "client/core/LongLived.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnSpriteSet.h"

TargetSelection& TargetSelection::GetInstance() {
    static LongLivedSlot<TargetSelection> selection;
    // The constructor is private, so make_unique could not be used here.
    return selection.Get([] { return std::unique_ptr<TargetSelection>(new TargetSelection); });
}

void TargetSelection::Clear() {
    reference_.reset();
    markerColour_ = kMarkerColour;
}

bool TargetSelection::GetPlayerId(std::int32_t& id) const {
    id = -1;
    return Get<PlayerReference>(id);
}

bool TargetSelection::IsSelectedPlayer(std::int32_t id) const {
    std::int32_t held = -1;
    return Get<PlayerReference>(held) && held == id;
}

bool TargetSelection::IsSelectedSpaceItem(const KQ_ItemIDPack& pack) const {
    KQ_ItemIDPack held;
    return GetSpaceItem(held) && held == pack;
}

bool TargetSelection::GetFacility(std::int32_t& townId, std::int32_t& facilityIndex) const {
    FacilityRef held;
    // On failure both outputs keep their old values, unlike GetPlayerId, which writes -1.
    if (!Get<FacilityReference>(held)) return false;
    townId = held.townId;
    facilityIndex = held.facilityIndex;
    return true;
}

void TargetSelection::LoadMarkerSprite() {
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    if (!sprites) return;
    markerSprite_ =
        sprites->CreateSprite(u"cursor.dds", 128, 128, tagQN_FXRECT{32, 64, 32, 32}, 0, u"font_window.rss");
}

void TargetSelection::DrawMarker(const tagQN_2DVECTOR& screen) const {
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    if (!reference_ || !sprites) return;
    // With x at 100.7 the cast cuts 84.7 to 84, and the right edge becomes 115: corners 31 apart
    // cover 32 pixels.
    const auto left = static_cast<std::int16_t>(screen.x - 16.0f);
    const auto top = static_cast<std::int16_t>(screen.y);
    sprites->Draw2DSprite({left, top},
                          {static_cast<std::int16_t>(left + 31), static_cast<std::int16_t>(top + 31)},
                          markerSprite_, markerColour_, 0, nullptr);
}

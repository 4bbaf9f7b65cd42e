/*
 * Keeps the HUD's per-player overlay state. GetHudMarkerSet attaches a set to the player on first
 * request, and the player's hudOverlay pointer owns it from then on. On destruction, pending draws
 * that point at the set are removed before the widgets go.
 */
#include "client/hud/HudMarkerSet.h"

#include "client/core/GameState.h"
#include "client/hud/DirectionMarker.h"
#include "client/hud/PlayerDetailPanel.h"
#include "client/hud/RangeWidget.h"
#include "client/hud/StatusMarker.h"
#include "client/player/PlayerObject.h"
#include "qn/task/QnTask.h"

namespace {

// The engine's control timer in seconds.
constexpr int kSeconds = tagQN_CONTROLTIMER::kRead;

}  // namespace

// Defined here and not in the header, where the widget types are just declared: the unique_ptr
// members need the complete types to delete them.
HudMarkerSet::HudMarkerSet() = default;

HudMarkerSet::~HudMarkerSet() {
    // A draw posted this frame and not yet run would read the set: it goes with it.
    if (tagQN_TASK* render = FindGameTask(GameState::SlotRend2D)) {
        for (tagQN_TCB* draw : render->Tcbs()) {
            if (draw->pWork == static_cast<void*>(this)) render->DeleteTcb(draw, 0);
        }
    }
    Release();
}

void HudMarkerSet::Release() {
    targetAnimation.reset();
    detailPanel.reset();
    rangeWidget.reset();
    directionMarker.reset();
    statusMarker.reset();
}

void HudMarkerSet::CreateDetailPanel() { detailPanel = std::make_unique<PlayerDetailPanel>(nullptr); }

void HudMarkerSet::CreateDirectionMarker() { directionMarker = std::make_unique<DirectionMarker>(); }

void HudMarkerSet::CreateStatusMarker() { statusMarker = std::make_unique<StatusMarker>(); }

void HudMarkerSet::SetDirectionArmed(bool armed) {
    if (!armed) {
        // Clears the one bit: flags of 0x18 become 0x10, so the on-screen mark survives.
        flags &= ~kDirectionArmed;
        return;
    }
    flags |= kDirectionArmed;
    timeArmed = GetGameState()->controlTimer.Control(kSeconds);
}

HudMarkerSet& GetHudMarkerSet(PlayerObject& player) {
    if (!player.hudOverlay) player.hudOverlay = std::make_unique<HudMarkerSet>();
    // The cast is unchecked and relies on hudOverlay holding nothing but a HudMarkerSet.
    return static_cast<HudMarkerSet&>(*player.hudOverlay);
}

/*
 * Builds and tears down the HUD task, projects world points to the screen and drives the overlays
 * of the other players. On each pass SeekOtherPlayersTcb walks the player list, updates each
 * player's HudMarkerSet and posts draws to the 2D render task, which read that same set and then
 * delete themselves. Players on screen get a target draw and perhaps a status draw; those off
 * screen get a direction arrow while it is armed. A flag shared across one walk lets a single
 * player claim the cursor's hover.
 */
#include "client/hud/HudTask.h"

#include <cmath>

#include "client/core/GameState.h"
#include "client/core/HudTaskData.h"
#include "client/core/OptionSettings.h"
#include "client/core/WorldViewPort.h"
#include "client/hud/DetailPanelSkin.h"
#include "client/hud/DirectionMarker.h"
#include "client/hud/HudMarkerSet.h"
#include "client/hud/HudOwnTcbs.h"
#include "client/hud/PlayerDetailPanel.h"
#include "client/hud/RangeWidget.h"
#include "client/hud/StatusMarker.h"
#include "client/hud/WorldPicking.h"
#include "client/model/HumanModel.h"
#include "client/model/ModelObject.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/ActionState.h"
#include "client/session/ClientSession.h"
#include "client/ui/ScreenUnits.h"
#include "client/ui/animation/BrvGameAnimations.h"
#include "client/ui/widgets/UiSpriteWindow.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnViewport.h"
#include "qn/task/QnTask.h"

namespace {

constexpr int32_t kBottomBand = 24;
constexpr float kHoverDistance = 2500.0f;
constexpr float kStaffDistance = 5000.0f;
constexpr float kArmedSeconds = 5.0f;
constexpr int32_t kOwnPlayMode = 5;
constexpr uint32_t kTargetDrawOrder = 0x20000100;
constexpr uint32_t kDirectionDrawOrder = 0x20000150;
constexpr uint32_t kFactionBits = 0xff000000;

// One player of the walk claimed the nameplate's hover in this frame.
bool g_hoverClaimed = false;

bool IsStaff(int32_t userType) { return userType >= 3 && userType <= 5; }

tagQN_FX2DVECTOR Truncated(const tagQN_2DVECTOR& point) { return {Truncate16(point.x), Truncate16(point.y)}; }

// The same clock stamps timeOnScreen and is compared with timeArmed, so timeArmed has to come from
// the control timer as well.
float Now() { return GetGameState()->controlTimer.Control(tagQN_CONTROLTIMER::kRead); }

HudMarkerSet& CurrentMarkers() { return *static_cast<HudMarkerSet*>(QnCurrentTcb()->pWork); }

// The draw borrows the marker set by address, so the set must still exist when the draw runs. Null
// without the render task, in which case nothing is drawn.
tagQN_TCB* CreateRender(const char16_t* name, QnTcbRoutine routine, HudMarkerSet& markers, uint32_t order) {
    tagQN_TASK* render = GetGameState()->tasks[GameState::SlotRend2D];
    return render ? render->CreateTcbEx(name, routine, &markers, order, 0, nullptr, nullptr) : nullptr;
}

// The panel made on first use with the game state's skin.
PlayerDetailPanel& DetailPanelOf(HudMarkerSet& markers) {
    // The skin is set only at creation; later calls return the panel as it is.
    if (!markers.detailPanel) {
        markers.CreateDetailPanel();
        markers.detailPanel->skin = &GetDetailPanelSkin(*GetGameState());
    }
    return *markers.detailPanel;
}

void HudTaskEnd(tagQN_TASK* task) {
    auto* data = static_cast<HudTaskData*>(task->pData);
    // A draw of the own panel posted this frame and not yet run would read it: it goes with it.
    tagQN_TASK* render = FindGameTask(GameState::SlotRend2D);
    // The render task may be gone already when the HUD ends; there is then no draw to remove, and
    // the data is freed all the same.
    if (data && data->ownDetailPanel && render) {
        for (tagQN_TCB* draw : render->Tcbs()) {
            if (draw->pWork == static_cast<void*>(data->ownDetailPanel.get())) render->DeleteTcb(draw, 0);
        }
    }
    delete data;
    task->pData = nullptr;
    GetSpritePatternRegistry().Clear();
}

}  // namespace

tagQN_TASK* CreateHudTcbs(const char16_t* name, uint32_t order) {
    // The engine owns the data's life: the task's end routine deletes it.
    auto* data = new HudTaskData();
    tagQN_TASK* task = QN::g_pGlobal->pTask->CreateTaskEx(name, data, order, 0, 0, nullptr, HudTaskEnd);
    // Without a task no end routine will ever run, so the data has to be freed here.
    if (!task) {
        delete data;
        return nullptr;
    }
    task->CreateTcb(u"PickingCheckTcb", PickingCheckTcb, 0, 0x100, 0, nullptr, nullptr);
    task->CreateTcb(u"ReleaseCheckTcb", ReleaseCheckTcb, 0, 0x100, 0, nullptr, nullptr);
    task->CreateTcb(u"CreatePickingObjectToolTip", CreatePickingObjectToolTip, 0, 0x200, 0, nullptr, nullptr);
    task->CreateTcb(u"ControlPickingToolTipTcb", ControlPickingToolTipTcb, 0, 0x300, 0, nullptr, nullptr);
    task->CreateTcb(u"ControlAnimMessageTcb", ControlAnimMessageTcb, 0, 0x400, 0, nullptr, nullptr);
    task->CreateTcb(u"RendSelectIconTcb", RendSelectIconTcb, 0, 0x100, 0, nullptr, nullptr);
    task->CreateTcb(u"SeekOtherPlayersTcb", SeekOtherPlayersTcb, 0, 0x500, 0, nullptr, nullptr);
    // The work starts as null because the start routine allocates the sight's state and stores it
    // there; the end routine frees it.
    task->CreateTcbEx(u"CreateTargetAnimationTcb", CreateTargetAnimationTcb, nullptr, 0x600, 0,
                      CreateTargetAnimationStart, CreateTargetAnimationEnd);
    return task;
}

tagQN_TASK* GetHudTask() { return FindGameTask(GameState::Slot2DObjectTask); }

void DeleteHudTask() {
    GameState* state = FindGameState();
    if (!state || !state->tasks[GameState::Slot2DObjectTask]) return;
    QN::g_pGlobal->pTask->DeleteTask(state->tasks[GameState::Slot2DObjectTask], 0);
    // Clearing the slot keeps a dangling pointer out of the game state and makes a second call
    // return at the test above.
    state->tasks[GameState::Slot2DObjectTask] = nullptr;
}

int32_t ProjectToScreen(tagQN_2DVECTOR& out, const tagQN_3DVECTOR& position) {
    const tagQN_VIEWPORT* viewport = WorldViewPort::Get().GameSceneViewport(*GetGameState());
    if (!viewport) return 0;
    const tagQN_VIEWPORT::ScreenPoint point = viewport->Convert3DtoScreen(position);
    // The point is written even when the depth test fails and 0 is returned. SeekOtherPlayersTcb
    // relies on this: it hands the anchor of a player off screen on to the direction arrow.
    // Without a viewport the output stays untouched.
    out = {point.x, point.y};
    return point.depth >= 0.0f && point.depth <= 1.0f ? 1 : 0;
}

int32_t GetPlayerScreenAnchor(tagQN_2DVECTOR& out, const PlayerObject& player) {
    tagQN_3DVECTOR anchor = player.GetWorldTransform().translation;
    // The world position is the fallback: it stays in use without a body, without a loaded model
    // or when the attach point is not found.
    if (player.installedForm != PlayerObject::kNoBody) {
        tagQN_3DQST transform;
        const bool found =
            player.IsInHumanForm()
                ? player.humanModel && player.humanModel->GetAttachPointTransform(1, transform)
                : player.machineModel && player.machineModel->GetAttachPointTransform(1, transform);
        if (found) anchor = transform.translation;
    }
    return ProjectToScreen(out, anchor);
}

int32_t IsInsideHudArea(const tagQN_2DVECTOR& point) {
    const float width = static_cast<float>(QN::g_pGlobal->screenWidth);
    // The height is made signed before the band is taken off, so a height below 24 gives a
    // negative limit instead of wrapping round. A height of 768 gives 744, and a point exactly on
    // an edge counts as inside.
    const float height = static_cast<float>(static_cast<int32_t>(QN::g_pGlobal->screenHeight) - kBottomBand);
    return point.x >= 0.0f && point.x <= width && point.y >= 0.0f && point.y <= height ? 1 : 0;
}

float GetStatusShowDistance(int32_t statusKind) {
    // Kind 9 must be tested first because it also lies in the range 1 to 12. So 9 gives 2000, 5
    // gives 300, and 0 or 13 gives 0.
    if (statusKind == 9) return 2000.0f;
    if (statusKind >= 1 && statusKind <= 12) return 300.0f;
    return 0.0f;
}

void SeekOtherPlayersTcb() {
    GameState& state = *GetGameState();
    if (state.playerList.empty()) return;
    // Reset once per walk, so that the hover can be claimed anew in each pass.
    g_hoverClaimed = false;
    const OptionSettings* options = GetOptionSettings();
    const bool showStatus = options && options->showPlayerStatus;
    // Walks from the last entry to the first, so of several players near the cursor the one latest
    // in the list claims the hover. The test comes before the decrement, which keeps the unsigned
    // index from wrapping.
    for (size_t i = state.playerList.size(); i-- > 0;) {
        PlayerLink* link = state.playerList[i];
        PlayerObject* player = link && link->tcb ? static_cast<PlayerObject*>(link->tcb->pWork) : nullptr;
        if (!player) continue;
        HudMarkerSet& markers = GetHudMarkerSet(*player);
        tagQN_2DVECTOR anchor;
        const bool onScreen = GetPlayerScreenAnchor(anchor, *player) && IsInsideHudArea(anchor);
        // The time is stamped only on the change from off to on screen. It must come before
        // SetOnScreen, which overwrites the state it is compared with.
        if (onScreen && !markers.IsOnScreen()) markers.timeOnScreen = Now();
        markers.SetOnScreen(onScreen);
        if (onScreen) {
            const float distance = std::sqrt(link->distanceSq);
            const tagQN_FX2DVECTOR screen = Truncated(anchor);
            ShowPlayerTarget(*player, distance, screen);
            // The status needs the option; the target draw is posted regardless of it.
            if (showStatus) ShowPlayerStatus(*player, distance, screen);
        } else if (markers.IsDirectionArmed()) {
            ShowPlayerDirection(*player, anchor);
        }
    }
}

tagQN_TCB* ShowPlayerTarget(PlayerObject& player, float distance, tagQN_FX2DVECTOR screen) {
    HudMarkerSet& markers = GetHudMarkerSet(player);
    markers.screenPosition = screen;
    const bool staff = IsStaff(player.userType);
    // At a distance of 3000 only staff reach the panel code; at 6000 nobody does, and a panel left
    // from before is hidden below.
    if (distance < kHoverDistance || (staff && distance < kStaffDistance)) {
        PlayerDetailPanel& panel = DetailPanelOf(markers);
        // The anchor is set before the cursor test, so that the test uses this frame's place and
        // not the last one.
        panel.SetAnchor(screen.x, screen.y);
        const GameState& state = *GetGameState();
        const bool near = panel.IsNearAnchor(static_cast<int16_t>(state.cursorPoint[0]),
                                             static_cast<int16_t>(state.cursorPoint[1]));
        // Staff are shown without the hover, yet one near the cursor still claims it, which keeps
        // the nameplate of an ordinary player later in the walk closed.
        bool shown = staff;
        if (near && !g_hoverClaimed) {
            g_hoverClaimed = true;
            shown = true;
        }
        if (shown) {
            panel.expanded = 1;
            FillPlayerDetailPanel(panel, player.playerId);
            panel.SetAnchor(screen.x, screen.y);
        } else {
            panel.visible = 0;
        }
    } else if (markers.detailPanel) {
        markers.detailPanel->visible = 0;
    }
    // Posted even when the panel is hidden, because the same draw also shows the target animation
    // and the range widget.
    return CreateRender(u"Rend2DTargetTcb", Rend2DTargetTcb, markers, kTargetDrawOrder);
}

void Rend2DTargetTcb() {
    HudMarkerSet& markers = CurrentMarkers();
    // These parts are optional; each is drawn only if the set has it.
    if (markers.targetAnimation) markers.targetAnimation->Draw(markers.screenPosition, kOwnPlayMode, nullptr);
    if (markers.rangeWidget) markers.rangeWidget->Draw();
    if (markers.detailPanel) markers.detailPanel->Draw();
    QnDeleteCurrentTcb();
}

tagQN_TCB* ShowPlayerStatus(PlayerObject& player, float distance, tagQN_FX2DVECTOR screen) {
    ActionState action;
    // Without a cached action state nothing is drawn, and no marker is created.
    if (!GetClientSession()->PlayerCache().GetActionState(static_cast<uint32_t>(player.playerId), action))
        return nullptr;
    HudMarkerSet& markers = GetHudMarkerSet(player);
    if (!markers.statusMarker) {
        markers.CreateStatusMarker();
        CBrvGameAnimations& animations = GetBrvAnimations(*GetGameState());
        markers.statusMarker->SetSources(&animations.patterns, &animations.sounds);
    }
    StatusMarker& marker = *markers.statusMarker;
    // Action 0 hides the marker. The state is still passed on first, so the marker keeps its
    // latest action and place even when no draw follows.
    marker.visible = action.action != 0 ? 1 : 0;
    marker.SetState(action, screen);
    if (!marker.visible) return nullptr;
    const float limit = GetStatusShowDistance(action.action);
    // A limit of 0 means never and is tested apart, since a distance of 0 would otherwise pass.
    // The limit itself is included: at 300 a marker of kind 5 still shows, at 301 it does not.
    if (limit == 0.0f || distance > limit) return nullptr;
    return CreateRender(u"Rend2DPlayerStatusTcb", Rend2DPlayerStatusTcb, markers, kTargetDrawOrder);
}

void Rend2DPlayerStatusTcb() {
    if (StatusMarker* marker = CurrentMarkers().statusMarker.get()) marker->Draw();
    QnDeleteCurrentTcb();
}

tagQN_TCB* ShowPlayerDirection(PlayerObject& player, const tagQN_2DVECTOR& projected) {
    HudMarkerSet& markers = GetHudMarkerSet(player);
    // The arrow lasts as long as kArmedSeconds. Disarming here makes the walk skip this player
    // until the direction is armed again.
    if (Now() - markers.timeArmed > kArmedSeconds) {
        markers.SetDirectionArmed(false);
        return nullptr;
    }
    if (!markers.directionMarker) {
        const PlayerObject* own = GetGameState()->GetOwnPlayer();
        // Only the top byte of the flags is compared. With own bits 0x2000000 the type is 2, and
        // the kind is 2 for a player with the same bits, else 1. Without an own player the bits
        // count as 0. All this is chosen once, when the marker is made.
        const uint32_t ownFaction = own ? own->TestFlags(kFactionBits) : 0;
        const int32_t type = ownFaction == 0x1000000 ? 1 : ownFaction == 0x2000000 ? 2 : 0;
        const int32_t kind = ownFaction == player.TestFlags(kFactionBits) ? 2 : 1;
        markers.CreateDirectionMarker();
        DirectionMarker& marker = *markers.directionMarker;
        CBrvGameAnimations& animations = GetBrvAnimations(*GetGameState());
        marker.SetSources(&animations.patterns, &animations.sounds);
        marker.SetType(type, kind);
        marker.active = 1;
    }
    tagQN_FX2DVECTOR label;
    // Turns the projected point, which may lie far outside the screen, into a place on its edge
    // and yields the label point that the panel is anchored to below.
    markers.directionMarker->PlaceOnScreenEdge(projected, &label);
    PlayerDetailPanel& panel = DetailPanelOf(markers);
    panel.expanded = 1;
    panel.visible = 1;
    FillPlayerDetailPanel(panel, player.playerId);
    panel.SetAnchor(label.x, label.y);
    return CreateRender(u"RendDirectionTcb", RendDirectionTcb, markers, kDirectionDrawOrder);
}

void RendDirectionTcb() {
    HudMarkerSet& markers = CurrentMarkers();
    // The panel is the one the target draw also uses; a player is either on or off screen in a
    // walk, so only one of the two draws is posted for it.
    if (markers.directionMarker) markers.directionMarker->Draw();
    if (markers.detailPanel) markers.detailPanel->Draw();
    QnDeleteCurrentTcb();
}

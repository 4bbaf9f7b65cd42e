/*
 * Draws the own player's HUD parts in two steps: control TCBs work out what to show and where,
 * then post TCBs to the 2D render task that draw once and delete themselves. The selection icon
 * copies its point into the draw's own work, while the lock-on sight and the detail panel pass a
 * pointer to state that outlives the frame. Whoever deletes such state must therefore first remove
 * the draws still pointing at it. The sight's state lives between its start and end routines, and
 * the detail panel belongs to the HUD task's data.
 */
#include "client/hud/HudOwnTcbs.h"

#include <cmath>
#include <cstdint>

#include "client/core/GameState.h"
#include "client/core/HudTaskData.h"
#include "client/core/WorldViewPort.h"
#include "client/hud/DetailPanelSkin.h"
#include "client/hud/HudAnimMessage.h"
#include "client/hud/HudTask.h"
#include "client/hud/PlayerDetailPanel.h"
#include "client/hud/RangeWidget.h"
#include "client/hud/TargetSelection.h"
#include "client/hud/WorldPicking.h"
#include "client/npc/BackNpcService.h"
#include "client/player/GamePlayers.h"
#include "client/player/LockOnList.h"
#include "client/player/PlayerObject.h"
#include "client/player/WeaponValues.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/playerdata/SimpleItemInfo.h"
#include "client/session/ClientSession.h"
#include "client/ui/ScreenUnits.h"
#include "client/ui/animation/BrvGameAnimations.h"
#include "client/ui/animation/BrvLibrary.h"
#include "client/world/coords/WorldCoordinates.h"
#include "client/world/terrain/TerrainTask.h"
#include "client/world/towns/TownPicking.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnViewport.h"
#include "qn/task/QnTask.h"

namespace {

constexpr int32_t kOwnPlayMode = 5;
constexpr uint32_t kSelectedIconOrder = 0x20000200;
constexpr uint32_t kSightOrder = 0x20000100;
constexpr uint32_t kAnimMessageOrder = 0x20000500;
constexpr uint32_t kOwnDetailOrder = 0x20000450;
constexpr uint32_t kOwnDetailControlOrder = 0x350;

tagQN_TASK* RenderTask() { return GetGameState()->tasks[GameState::SlotRend2D]; }

const tagQN_VIEWPORT* Viewport() { return WorldViewPort::Get().GameSceneViewport(*GetGameState()); }

// Projected without a depth test and truncated.
bool ProjectRaw(const tagQN_3DVECTOR& position, tagQN_FX2DVECTOR& out) {
    // Unlike ProjectToScreenMirrored, this ignores the depth, so a point behind the camera still
    // gives a screen point and true.
    const tagQN_VIEWPORT* viewport = Viewport();
    if (!viewport) return false;
    const tagQN_VIEWPORT::ScreenPoint point = viewport->Convert3DtoScreen(position);
    out = {Truncate16(point.x), Truncate16(point.y)};
    return true;
}

// The selected object's icon point; false for none in this frame.
bool SelectedIconPoint(tagQN_FX2DVECTOR& out) {
    const TargetSelection& selection = TargetSelection::GetInstance();
    switch (selection.GetKind()) {
        case target_kind::kPlayer: {
            int32_t playerId = -1;
            if (!selection.GetPlayerId(playerId)) return false;
            // A player who is no longer found, or whose anchor has a depth outside 0 to 1, gets no
            // icon in this frame; the selection itself is left as it is.
            const PlayerObject* player = FindPlayer(*GetGameState(), playerId, 1);
            tagQN_2DVECTOR anchor;
            if (!player || !GetPlayerScreenAnchor(anchor, *player)) return false;
            out = {Truncate16(anchor.x), Truncate16(anchor.y)};
            return true;
        }
        case target_kind::kSpaceItem: {
            KQ_ItemIDPack pack;
            KQ_SpaceCoordItem item;
            if (!selection.GetSpaceItem(pack) ||
                !OwnPlayerData().SpaceItems().GetSpaceCoordItem(pack._itemID, item))
                return false;
            tagQN_3DVECTOR position;
            ServerCoordToLocal(item.Coord, position);
            // In a ground area the item's z is taken from the terrain at its x and y, so the icon
            // sits on the ground there.
            if (GetGameState()->IsGroundArea()) GetTerrainHeight(position.z, position.x, position.y);
            return ProjectRaw(position, out);
        }
        case target_kind::kFacility: {
            FacilityRef facility;
            tagQN_3DVECTOR position;
            // The viewport is tested here because ProjectToScreenMirrored returns nothing and
            // leaves its output unwritten without one; the icon would then be drawn at an unset
            // point.
            if (!selection.GetFacility(facility.townId, facility.facilityIndex) ||
                !GetTownPickPosition(facility.townId, facility.facilityIndex, position) || !Viewport())
                return false;
            ProjectToScreenMirrored(position, out);
            return true;
        }
        case target_kind::kBackgroundNpc: {
            KQ_ItemIDPack pack;
            tagQN_3DQST pose;
            if (!selection.GetBackgroundNpc(pack) || !GetBackNpcTransform(pack._templateID, pose))
                return false;
            return ProjectRaw(pose.translation, out);
        }
        default:
            return false;
    }
}

// Valid only inside a TCB whose work is a LockOnSight: the control TCB that owns it and the draw
// that borrows it.
LockOnSight& CurrentSight() { return *static_cast<LockOnSight*>(QnCurrentTcb()->pWork); }

// The worn vehicle's sight style; -1 without a template.
int32_t SightStyle(const SimpleItemInfo& vehicle) {
    const VehicleTemplate* vehicleTemplate =
        GetClientSession()->Registry().GetVehicleTemplate(static_cast<uint32_t>(vehicle._item_template_id));
    return vehicleTemplate ? vehicleTemplate->classByte1 : -1;
}

// The lock names the remembered target.
bool NamesRemembered(const LockOnSight& sight, const LockOnEntry& lock) {
    // The kind is compared along with the id, so a player and an object with the same number are
    // not taken for one another.
    if (const PlayerLink* link = lock.Player()) return sight.kind == 0 && sight.targetWord == link->playerId;
    if (const uint64_t* id = lock.ObjectId()) return sight.kind == 1 && sight.targetId == *id;
    return false;
}

// An object lock leaves targetWord at its old value, which does no harm because NamesRemembered
// reads it only for kind 0.
void Remember(LockOnSight& sight, const LockOnEntry& lock) {
    if (const PlayerLink* link = lock.Player()) {
        sight.kind = 0;
        sight.targetId = 0;
        sight.targetWord = link->playerId;
    } else if (const uint64_t* id = lock.ObjectId()) {
        sight.kind = 1;
        sight.targetId = *id;
    }
}

// Null when there is no HUD task, so callers must test it before they touch the own panel or the
// label setting.
HudTaskData* HudData() {
    tagQN_TASK* hud = GetHudTask();
    return hud ? static_cast<HudTaskData*>(hud->pData) : nullptr;
}

// The deleter handed to OwnedPanel; it stands here, where the panel's full type is included, as
// delete needs.
void DeletePanel(PlayerDetailPanel* panel) { delete panel; }

}  // namespace

void RendSelectIconTcb() {
    tagQN_FX2DVECTOR point;
    if (SelectedIconPoint(point)) CreateSelectedIconTcb(point);
}

tagQN_TCB* CreateSelectedIconTcb(tagQN_FX2DVECTOR screen) {
    tagQN_TASK* render = RenderTask();
    if (!render) return nullptr;
    tagQN_TCB* tcb = render->CreateTcb(u"RendSelectedIconTcb", RendSelectedIconTcb, sizeof(tagQN_FX2DVECTOR),
                                       kSelectedIconOrder, 0, nullptr, nullptr);
    // The point is copied into the work memory allocated with the TCB, so the draw does not depend
    // on the caller's local variable.
    if (tcb) *static_cast<tagQN_FX2DVECTOR*>(tcb->pWork) = screen;
    return tcb;
}

void RendSelectedIconTcb() {
    const auto& point = *static_cast<const tagQN_FX2DVECTOR*>(QnCurrentTcb()->pWork);
    TargetSelection::GetInstance().DrawMarker({static_cast<float>(point.x), static_cast<float>(point.y)});
    // RendSelectIconTcb posts a new draw whenever it finds a point. Without this deletion old
    // icons would pile up at their former places.
    QnDeleteCurrentTcb();
}

void ProjectToScreenMirrored(const tagQN_3DVECTOR& position, tagQN_FX2DVECTOR& out) {
    const tagQN_VIEWPORT* viewport = Viewport();
    if (!viewport) return;
    tagQN_VIEWPORT::ScreenPoint point = viewport->Convert3DtoScreen(position);
    if (point.depth < 0.0f || point.depth > 1.0f) {
        // Behind the camera the projection comes out reversed, so both axes are flipped: on a
        // screen 1024 wide, x = 300 becomes 724. The result may lie outside the screen; it is not
        // clamped.
        point.x = static_cast<float>(QN::g_pGlobal->screenWidth) - point.x;
        point.y = static_cast<float>(QN::g_pGlobal->screenHeight) - point.y;
    }
    out = {Truncate16(point.x), Truncate16(point.y)};
}

uint32_t SightSequenceId(int32_t style) { return style == 1 ? 1 : style == 2 ? 8 : 0; }

void CreateTargetAnimationStart(tagQN_TASK* /*task*/, tagQN_TCB* tcb) {
    // The TCB owns its state: the end routine deletes it.
    auto* sight = new LockOnSight();
    CBrvGameAnimations& animations = GetBrvAnimations(*GetGameState());
    sight->sight.SetSources(&animations.patterns, &animations.sounds);
    tcb->pWork = sight;
}

void CreateTargetAnimationEnd(tagQN_TASK* /*task*/, tagQN_TCB* tcb) {
    auto* sight = static_cast<LockOnSight*>(tcb->pWork);
    // The work is null when the start routine has not set it, and then there is nothing to free.
    if (!sight) return;
    // A draw posted this frame and not yet run would read the state: it goes with it.
    if (tagQN_TASK* render = FindGameTask(GameState::SlotRend2D)) {
        for (tagQN_TCB* draw : render->Tcbs()) {
            // Draws of the sight are recognised by their work pointer, since RenderTargetAnimation
            // is posted with the address of this very state. This must happen before the delete
            // below.
            if (draw->pWork == static_cast<void*>(sight)) render->DeleteTcb(draw, 0);
        }
    }
    delete sight;
    tcb->pWork = nullptr;
}

void CreateTargetAnimationTcb() {
    LockOnSight& sight = CurrentSight();
    SimpleItemInfo vehicle;
    // Each early return from here on skips the posting at the end, so the sight is not drawn in
    // that frame.
    if (!GetClientSession()->GetWornVehicle(vehicle)) return;
    GameState& state = *GetGameState();
    const LockOnList& locks = GetLockOnList(state);
    if (locks.empty()) {
        // The remembered target is kept, so locking on to the same target again does not set up
        // the widget anew.
        sight.sight.SetSequence(nullptr, 0);
        return;
    }
    // Only the first lock gets a sight; further entries in the list have no effect here.
    const LockOnEntry& lock = locks.front();
    tagQN_3DQST aim;
    if (!GetTargetAimPoint(lock, aim)) return;
    tagQN_2DVECTOR projected;
    if (!ProjectToScreen(projected, aim.translation)) return;
    const int32_t style = SightStyle(vehicle);
    // Runs only when the followed target changes. Doing it in every frame would reset the timer
    // each time and hold the animation at its start.
    if (!NamesRemembered(sight, lock)) {
        Remember(sight, lock);
        CBrvGameAnimations& animations = GetBrvAnimations(state);
        // Style 1 takes the dial and style 2 the bar; anything else, including the -1 of a vehicle
        // without a template, passes -1.
        const int32_t widgetStyle = style == 1 ? RangeWidget::kDial : style == 2 ? RangeWidget::kBar : -1;
        sight.widget.Setup(widgetStyle, &animations.patterns, &animations.sounds, state.stateBlocks[1]);
        sight.widget.SetMode(RangeWidget::kLocked);
        sight.sight.ResetTimer();
    }
    // Range, place and distance are refreshed on every pass, outside the block above, because
    // weapon and positions can change while the lock stays the same.
    sight.widget.maximum = GetActiveWeaponRange();
    const tagQN_FX2DVECTOR screen{Truncate16(projected.x), Truncate16(projected.y)};
    sight.widget.SetPosition(screen.x, screen.y);
    sight.screen = screen;
    if (const PlayerLink* link = lock.Player()) {
        // A player's link already holds the squared distance, so only the root is needed: 250000
        // gives 500. For an object the distance is worked out from the own player's position, and
        // without an own player the widget keeps its last value.
        sight.widget.SetValue(std::sqrt(link->distanceSq));
    } else if (lock.ObjectId()) {
        const PlayerObject* own = state.GetOwnPlayer();
        if (own) {
            const tagQN_3DVECTOR& from = own->GetWorldTransform().translation;
            const float dx = aim.translation.x - from.x, dy = aim.translation.y - from.y,
                        dz = aim.translation.z - from.z;
            sight.widget.SetValue(std::sqrt(dx * dx + dy * dy + dz * dz));
        }
    }
    const uint32_t id = SightSequenceId(style);
    // Id 0 means no sequence for this style; the library is not asked, and the sight gets a null
    // sequence while the widget is still drawn.
    sight.sight.SetSequence(id ? CBrvLibrary::GetInstance().Find(id) : nullptr, int32_t(id));
    if (const HudTaskData* data = HudData()) sight.widget.labelShown = data->rangeLabelShown;
    // The draw gets the address of the sight, not a copy. That is why CreateTargetAnimationEnd
    // removes pending draws before it frees the state.
    if (tagQN_TASK* render = RenderTask())
        render->CreateTcbEx(u"RenderTargetAnimation", RenderTargetAnimation, &sight, kSightOrder, 0, nullptr,
                            nullptr);
}

void RenderTargetAnimation() {
    LockOnSight& sight = CurrentSight();
    sight.widget.Draw();
    sight.sight.Draw(sight.screen, kOwnPlayMode, nullptr);
    QnDeleteCurrentTcb();
}

void ControlAnimMessageTcb() {
    // No work is passed: the draw reads the message singleton when it runs, so it shows the state
    // of that moment.
    if (tagQN_TASK* render = RenderTask())
        render->CreateTcb(u"RendAnimMessageTcb", RendAnimMessageTcb, 0, kAnimMessageOrder, 0, nullptr,
                          nullptr);
}

void RendAnimMessageTcb() {
    HudAnimMessage::GetInstance().Draw();
    QnDeleteCurrentTcb();
}

PlayerDetailPanel& GetOwnPlayerDetailPanel(HudTaskData& data) {
    // Made on first use and kept in the HUD task's data, so later calls return the same panel and
    // expanded is set only once here.
    if (!data.ownDetailPanel) {
        data.ownDetailPanel =
            HudTaskData::OwnedPanel(new PlayerDetailPanel(&GetDetailPanelSkin(*GetGameState())), DeletePanel);
        data.ownDetailPanel->expanded = 1;
    }
    return *data.ownDetailPanel;
}

void OpenOwnPlayerDetail() {
    tagQN_TASK* hud = GetHudTask();
    HudTaskData* data = HudData();
    if (!hud || !data) return;
    PlayerDetailPanel& panel = GetOwnPlayerDetailPanel(*data);
    // visible also tells that the control TCB is running. Without this test a second opening would
    // add a second control TCB, and the panel would be drawn twice.
    if (panel.visible) return;
    FillPlayerDetailPanel(panel, static_cast<int32_t>(GetClientSession()->PlayerRecord().playerID));
    tagQN_2DVECTOR anchor;
    if (const PlayerObject* own = GetGameState()->GetOwnPlayer()) GetPlayerScreenAnchor(anchor, *own);
    panel.SetAnchor(Truncate16(anchor.x), Truncate16(anchor.y));
    panel.visible = 1;
    hud->CreateTcb(u"ControlOwnPlayerDetailWndTcb", ControlOwnPlayerDetailWndTcb, 0, kOwnDetailControlOrder,
                   0, nullptr, nullptr);
}

void ControlOwnPlayerDetailWndTcb() {
    HudTaskData* data = HudData();
    // Without the data there is no panel to control or to hide, so the TCB just ends.
    if (!data) {
        QnDeleteCurrentTcb();
        return;
    }
    PlayerDetailPanel& panel = GetOwnPlayerDetailPanel(*data);
    // While the cursor stays on the own player, one draw is posted per pass and the control TCB
    // lives on.
    if (PickAtCursor(pick_kind::kOwnPlayer)) {
        if (tagQN_TASK* render = RenderTask())
            render->CreateTcbEx(u"RendOwnPlayerDetailWndTcb", RendOwnPlayerDetailWndTcb, &panel,
                                kOwnDetailOrder, 0, nullptr, nullptr);
        return;
    }
    // Both steps belong together: clearing visible lets OpenOwnPlayerDetail open the panel again,
    // and the deletion ends this control.
    panel.visible = 0;
    QnDeleteCurrentTcb();
}

void RendOwnPlayerDetailWndTcb() {
    static_cast<const PlayerDetailPanel*>(QnCurrentTcb()->pWork)->Draw();
    QnDeleteCurrentTcb();
}

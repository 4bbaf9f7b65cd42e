/*
 * Feeds the map windows the own player's position, direction and coordinate texts from callbacks
 * on the window-render task. CreateRendWinTask starts the 2D callback with the task, while the 3D
 * ones start from Init3DMapWindowTcb once their windows exist. The 3D maps are drawn into one
 * shared sprite and viewport, held in g_target until EndRendWinTask releases them. The functions
 * at the end turn world positions and game time into map positions and angles.
 */
#include "client/app/MapWindowTcbs.h"

#include <cmath>
#include <initializer_list>
#include <iterator>

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/gamewindow/GameWindow.h"
#include "client/player/GamePlayers.h"
#include "client/sheetwindows/MapCoordinateTexts.h"
#include "client/sheetwindows/MapWindows.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/string/QnString.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kMapWindowOrder = 256;
constexpr std::uint32_t kTargetFormat = 25;  // A1R5G5B5
constexpr std::int32_t k3DMapWindows[] = {MapViewWindow::kGlobalMap, MapViewWindow::kSpaceAreaMap,
                                          MapViewWindow::kSpaceZoneMap};
constexpr double kOrbitDays = 27.3217;
// The rounded reciprocal of kOrbitDays; the two have to change together, as PeriodAngle uses both.
constexpr double kOrbitsPerDay = 0.03660094;
constexpr double kRadiansPerDegree = 0.017453292;
constexpr double kTurn = 6.2831855;
constexpr float kSpaceMapShift = 10000.0f;

// A plain value with no destructor, released by the window-render task's end.
MapRenderTarget g_target;

struct OwnPose {
    tagQN_3DVECTOR local;
    tagQN_QUATERNION orientation;
};

// The own player's local position and orientation; false without an own player.
bool ReadOwnPose(const GameState& state, OwnPose& pose) {
    if (!state.GetOwnPlayer()) return false;
    const tagQN_3DQST transform = GetOwnPlayerTransform(state);
    pose = {transform.translation, transform.rotation};
    return true;
}

// The 3D map drawn into the shared target, the game scene's view restored after it.
void Redraw(Map3DView& view, GameState& state) {
    view.Renderer().Render(WorldViewPort::Get().GameSceneViewport(state));
}

void Update2DMapTcb() {
    GameState& state = *GetGameState();
    OwnPose pose;
    // Without an own player the maps keep the last pose and texts they were given.
    if (!ReadOwnPose(state, pose)) return;
    // The 2D maps take y with its sign turned; the space maps below pass false and keep it.
    const tagQN_3DVECTOR position = MapPosition(state.worldOrigin, pose.local, true);
    tagQN_STRING longitude, latitude;
    FormatLongitude(pose.local, longitude);
    FormatLatitude(pose.local, latitude);
    for (std::int32_t id : {MapViewWindow::kEarthZoneMap, MapViewWindow::kEarthAreaMap}) {
        // A hidden or absent window is skipped, so one map can be open without the other.
        Map2DView* view = GameWindowRegistry::GetInstance().FindShown<Map2DView>(id);
        if (!view) continue;
        view->SetOwnPose(position, pose.orientation);
        view->SetCoordinateTexts(longitude.str(), latitude.str());
    }
}

void UpdateGlobalMapWindowTcb() {
    GameState& state = *GetGameState();
    MapWindow* view = GameWindowRegistry::GetInstance().FindShown<MapWindow>(MapWindow::kId);
    OwnPose pose;
    if (!view || !ReadOwnPose(state, pose)) return;
    const tagQN_3DVECTOR position =
        GlobalMapPosition(MapPosition(state.worldOrigin, pose.local, true), state.IsGroundArea());
    const GameClock& clock = state.gameClock;
    const auto turn = [](double angle) {
        return tagQN_QUATERNION::FromEuler({0.0f, 0.0f, static_cast<float>(angle)});
    };
    // Group 2 turns once in a period of 27.3217 days and group 1 once a day. Both turns and the
    // pose are set before Redraw, so that the picture shows this frame's values.
    view->Renderer().RotateMarkerGroup(2, turn(PeriodAngle(clock.minutes, clock.dayFraction)));
    view->Renderer().RotateMarkerGroup(1, turn(DailyAngle(clock.dayFraction)));
    view->SetOwnPose(position, pose.orientation);
    Redraw(*view, state);
}

void Update3DMapWindowTcb() {
    GameState& state = *GetGameState();
    OwnPose pose;
    if (!ReadOwnPose(state, pose)) return;
    const tagQN_3DVECTOR position = MapPosition(state.worldOrigin, pose.local, false);
    tagQN_STRING x, y, z;
    x.swprintf(u"X %0.2f", position.x);
    y.swprintf(u"Y %0.2f", position.y);
    z.swprintf(u"Z %0.2f", position.z);
    for (std::int32_t id : {MapViewWindow::kSpaceZoneMap, MapViewWindow::kSpaceAreaMap}) {
        Map3DView* view = GameWindowRegistry::GetInstance().FindShown<Map3DView>(id);
        if (!view) continue;
        view->SetOwnPose(position, pose.orientation);
        view->SetCoordinateTexts(x.str(), y.str(), z.str());
        // Like the global map, a space map shows its own model only once drawn into the shared target.
        Redraw(*view, state);
    }
}

void Init3DMapWindowTcb() {
    GameWindowRegistry& registry = GameWindowRegistry::GetInstance();
    Map3DView* views[std::size(k3DMapWindows)] = {};
    // If one of the three windows is missing, the callback returns before making anything and
    // tries again next frame.
    for (std::size_t i = 0; i < std::size(k3DMapWindows); ++i)
        if (!(views[i] = registry.Find<Map3DView>(k3DMapWindows[i]))) return;
    const tagQN_FXRECT whole{0, 0, Map3DRenderer::kTargetSize, Map3DRenderer::kTargetSize};
    // A sprite of -1 and a null viewport mean not made yet, so a later run uses the existing
    // target again instead of making a second one.
    if (g_target.sprite == -1)
        if (tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet)
            g_target.sprite = sprites->CreateSprite(kTargetFormat, Map3DRenderer::kTargetSize,
                                                    Map3DRenderer::kTargetSize, whole, u"3DMap");
    if (!g_target.viewport)
        if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics)
            g_target.viewport = graphics->CreateViewport(u"3DMap", 0, whole, 0);
    // The three renderers share one target, so each map's picture replaces the one drawn before
    // it.
    for (Map3DView* view : views) {
        view->Renderer().SetRenderTarget(g_target.sprite);
        view->Renderer().SetViewport(g_target.viewport);
    }
    // This callback runs on the window-render task, so the update callbacks join that task and end
    // with it.
    tagQN_TASK* task = QN::g_pGlobal->pCurrentTask;
    task->CreateTcbEx(u"UpdateGlobalMapWindowTcb", UpdateGlobalMapWindowTcb, nullptr, kMapWindowOrder, 0,
                      nullptr, nullptr);
    task->CreateTcbEx(u"Update3DMapWindowTcb", Update3DMapWindowTcb, nullptr, kMapWindowOrder, 0, nullptr,
                      nullptr);
    // The setup is done; staying would add another pair of update callbacks each frame.
    QnDeleteCurrentTcb();
}

}  // namespace

tagQN_TASK* CreateRendWinTask(const char16_t* name, std::uint32_t order) {
    // The task's data is sized for a single pointer, which is filled below with the 2D callback.
    tagQN_TASK* task =
        QN::g_pGlobal->pTask->CreateTask(name, sizeof(tagQN_TCB*), order, 0, 0, nullptr, EndRendWinTask);
    if (task)
        *static_cast<tagQN_TCB**>(task->pData) = task->CreateTcbEx(u"Update2DMapTcb", Update2DMapTcb, nullptr,
                                                                   kMapWindowOrder, 0, nullptr, nullptr);
    return task;
}

// Runs as the task's end function. Each handle is reset after its release, so a second call does
// nothing and a later setup can make the target anew. If the sprite set or graphics object has
// already gone, the handle is just dropped.
void EndRendWinTask(tagQN_TASK*) {
    if (g_target.sprite != -1) {
        if (tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet) sprites->DeleteSprite(g_target.sprite);
        g_target.sprite = -1;
    }
    if (g_target.viewport) {
        if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics) graphics->DeleteViewport(g_target.viewport);
        g_target.viewport = nullptr;
    }
}

tagQN_TCB* CreateInit3DMapWindowTcb() {
    // The slot is empty until the window-render task exists, so the setup callback can't be made
    // before it.
    tagQN_TASK* windows = GetGameState()->tasks[GameState::SlotRendWin];
    return windows ? windows->CreateTcbEx(u"Init3DMapWindowTcb", Init3DMapWindowTcb, nullptr, kMapWindowOrder,
                                          0, nullptr, nullptr)
                   : nullptr;
}

const MapRenderTarget& GetMapRenderTarget() { return g_target; }

// Local units are thousandths of the origin's: origin x 12 with local x 500 gives 12.5. Origin y 3
// with local y 250 gives 3.25, or -3.25 southwards.
tagQN_3DVECTOR MapPosition(const tagQN_L3DVECTOR& origin, const tagQN_3DVECTOR& local, bool southwards) {
    const float x = static_cast<float>(origin.x) + 0.001f * local.x;
    const float z = static_cast<float>(origin.z) + 0.001f * local.z;
    const float y = southwards ? -static_cast<float>(origin.y) - 0.001f * local.y
                               : static_cast<float>(origin.y) + 0.001f * local.y;
    return {x, y, z};
}

tagQN_3DVECTOR GlobalMapPosition(const tagQN_3DVECTOR& position, bool groundArea) {
    // In a ground area the global map places the player at its centre, whatever the position.
    if (groundArea) return {0.0f, 0.0f, 0.0f};
    // The shift applies to x and y alone: x 10250 becomes 250, and z passes through.
    return {position.x - kSpaceMapShift, position.y - kSpaceMapShift, position.z};
}

double PeriodAngle(std::uint32_t minutes, float dayFraction) {
    // Reduced to the current period in double first: the day count grows without bound, and a float
    // would lose the angle's fraction within a few years of game time.
    const double days = static_cast<double>(minutes / 60 / 24) + dayFraction;
    // Whole periods are cut off, leaving the days into the current one. At 30 days, 30 *
    // 0.03660094 is about 1.098, so one period goes and 2.6783 days remain, which is about 35.3
    // degrees or 0.616 radians.
    const double periods = std::trunc(days * kOrbitsPerDay);
    return (days - periods * kOrbitDays) * kOrbitsPerDay * 360.0 * kRadiansPerDegree;
}

// A fraction of 0.25 gives a quarter turn, about 1.5708 radians.
double DailyAngle(float dayFraction) { return dayFraction * kTurn; }

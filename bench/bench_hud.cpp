// One HUD frame of the other players' overlays with 100 and 1,000 players spread ahead of the camera:
// "SeekOtherPlayersTcb" (each player projected, tested against the HUD area, its nameplate placed, its
// one-shot draw posted) and the "Rend2D" pass running those draws (no sprite set: nothing reaches the
// screen), against a plain loop computing the same distances and projections.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/hud/HudTask.h"
#include "client/player/PlayerObject.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnDevice.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnViewport.h"
#include "qn/task/QnTask.h"

namespace {

// The back end, the engine's global screen size and the plain loop's bounds all take these two
// values, so both measures judge the players against the same screen.
constexpr uint32_t kWidth = 1024, kHeight = 768;

// Hands out one fixed viewport whatever the game state. The pointer is null until Crowd fills it,
// which happens before the port is installed.
struct Camera : WorldViewPort {
    tagQN_VIEWPORT* GameSceneViewport(GameState&) override { return viewport; }
    tagQN_VIEWPORT* viewport = nullptr;
};

// Holds process-wide state (the engine globals, the installed view port, the game state), so only
// one may live at a time. Each benchmark builds its own and tears it down on return.
struct Crowd {
    explicit Crowd(int count) : graphics(std::make_unique<QnRecordingBackEnd>(), kWidth, kHeight) {
        saved = *QN::g_pGlobal;
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pTask = &tasks;
        g.screenWidth = kWidth;
        g.screenHeight = kHeight;
        camera.viewport = graphics.CreateViewport(u"camera", 1, {}, 1);
        camera.viewport->SetPerspectiveRH(0.785398f, 1.0f, 5000.0f);
        // The eye is at the origin looking along +y with z up, which is why the players' y is
        // their distance ahead.
        camera.viewport->SetViewRH({0, 0, 0}, {0, 1, 0}, {0, 0, 1});
        camera.viewport->UpdateViewFrustum();
        WorldViewPort::Install(&camera);
        GameState& state = *GetGameState();
        state.tasks[GameState::SlotRend2D] = render =
            tasks.CreateTask(u"Rend2D", 0, 0x7000000, 0, 0, nullptr, nullptr);
        hud = tasks.CreateTask(u"2DObjectTask", 0, 0x100100, 0, 0, nullptr, nullptr);
        hud->CreateTcb(u"SeekOtherPlayersTcb", SeekOtherPlayersTcb, 0, 0x500, 0, nullptr, nullptr);
        tagQN_TASK* holders = tasks.CreateTask(u"Players", 0, 0x30000, 0, 0, nullptr, nullptr);
        tasks.SuspendTask(holders);
        // The fixed seed gives both benchmarks the same crowd for the same count.
        std::mt19937 random(7);
        // Within the view's cone, nearer than the nameplates' 2500.
        std::uniform_real_distribution<float> across(-300.0f, 300.0f), ahead(400.0f, 2000.0f);
        for (int i = 0; i < count; ++i) {
            // Each player has its own allocation, so the raw pointers kept in the TCBs stay good
            // when the vector grows. The same holds for the links in the player list.
            players.push_back(std::make_unique<PlayerObject>());
            PlayerObject& player = *players.back();
            player.playerId = 1000 + i;
            // Braces evaluate left to right, so the random draws keep their order. The farthest
            // corner (300, 2000, 150) is about 2028 from the eye, still under 2500.
            player.pose.translation = {across(random), ahead(random), across(random) * 0.5f};
            links.push_back(std::make_unique<PlayerLink>());
            PlayerLink& link = *links.back();
            link.playerId = player.playerId;
            // Squared length from the origin serves as the distance to the camera only because the
            // eye is there.
            link.distanceSq = player.pose.translation.Dot(player.pose.translation);
            // The callback does nothing; the TCB is there to carry the player's pointer as its
            // work.
            link.tcb = holders->CreateTcbEx(
                u"Player", [] {}, &player, 0, 0, nullptr, nullptr);
            state.playerList.push_back(&link);
        }
        // Far from every anchor: no nameplate claims the hover.
        state.cursorPoint[0] = -1000;
        state.cursorPoint[1] = -1000;
    }
    // The globals are put back last, so the task and game state teardown still runs with this
    // crowd's task system in place.
    ~Crowd() {
        players.clear();
        tasks.DeleteAllTask();
        WorldViewPort::Install(nullptr);
        DestroyGameState();
        *QN::g_pGlobal = saved;
    }

    CQnGraphics graphics;
    CQnTask tasks;
    Camera camera;
    tagQN_GLOBAL saved;
    tagQN_TASK* render = nullptr;
    tagQN_TASK* hud = nullptr;
    std::vector<std::unique_ptr<PlayerObject>> players;
    std::vector<std::unique_ptr<PlayerLink>> links;
};

void BM_HudFrame(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        crowd.tasks.ExecuteAllTask();
        benchmark::ClobberMemory();
    }
}

void BM_PlainProjectionLoop(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    const tagQN_VIEWPORT& viewport = *crowd.camera.viewport;
    const std::vector<PlayerLink*>& list = GetGameState()->playerList;
    std::vector<tagQN_FX2DVECTOR> screen(list.size());
    std::vector<float> distance(list.size());
    for (auto _ : state) {
        // The test comes before the decrement: 100 entries run from 99 down to 0, and an empty
        // list never wraps the unsigned index.
        for (size_t i = list.size(); i-- > 0;) {
            const auto& player = *static_cast<const PlayerObject*>(list[i]->tcb->pWork);
            const tagQN_VIEWPORT::ScreenPoint point = viewport.Convert3DtoScreen(player.pose.translation);
            // The lower bound is 768 - 24 = 744. These tests also keep the int16_t conversions
            // below in range, as only a point inside is converted.
            const bool inside = point.depth >= 0.0f && point.depth <= 1.0f && point.x >= 0.0f &&
                                point.x <= float(kWidth) && point.y >= 0.0f && point.y <= float(kHeight - 24);
            distance[i] = std::sqrt(list[i]->distanceSq);
            screen[i] = inside ? tagQN_FX2DVECTOR{int16_t(point.x), int16_t(point.y)} : tagQN_FX2DVECTOR{};
        }
        // Makes the results count as used, so the compiler can't drop the loop.
        benchmark::DoNotOptimize(screen.data());
        benchmark::DoNotOptimize(distance.data());
    }
}

BENCHMARK(BM_HudFrame)->Arg(100)->Arg(1000);
BENCHMARK(BM_PlainProjectionLoop)->Arg(100)->Arg(1000);

}  // namespace

// One frame of the "Player" task with 100 and 1,000 other players, each following its server pose with
// the no-body control set (status dispatch, follow, turn, move through the routine tables), against two
// plain loops over as many player objects: one doing each player's whole frame written out (the
// form-settle step, the form-change request, the interpolation progress, then follow, turn and move), one
// the follow, turn and move alone. Before timing, 20 frames of each must leave every player in the same
// pose and status.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "client/core/GameState.h"
#include "client/machine/NoBodyControl.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/PlayerObject.h"
#include "client/player/PlayerTcbs.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"

namespace {

constexpr float kFrame = 0.016f;
// The span a follow takes for a player without one.
constexpr float kShortestSpan = 0.016f;

// Every fourth player's report span is shorter than a frame, so its move stops at the server position and
// its turn goes the whole way at once; one in eight has had no report span yet, so its follow takes the
// shortest. Each starts turned about another axis than its server rotation's, so a turn composed in the
// wrong order leaves another pose. The server rotation turns about all three axes: a component the turn
// closes in on that were zero would shrink into subnormal numbers after some thousand frames and slow
// both sides alike.
void Aim(PlayerObject& player, int i) {
    const auto n = static_cast<float>(i);
    player.pose.rotation = tagQN_QUATERNION::FromEuler({0.002f * n, 0.0f, 0.0f});
    player.serverPose.translation = {static_cast<float>(i % 97), static_cast<float>(i % 89), 0.0f};
    player.serverPose.rotation = tagQN_QUATERNION::FromEuler({0.0005f * n, 0.0007f * n, 0.001f * n});
    player.interpDuration = i % 8 == 2 ? 0.0f : i % 4 == 0 ? 0.01f : 0.2f;
}

// The Player task with the given number of other players, each aimed at its server pose.
struct PlayerTaskScene {
    explicit PlayerTaskScene(int players) {
        saved = QN::g_pGlobal->pTask;
        QN::g_pGlobal->pTask = &tasks;
        QN::g_pGlobal->frameTime = kFrame;
        RegisterNoBodyControlSets();
        GameState& game = *GetGameState();
        game.tasks[GameState::SlotPlayer] = CreatePlayerTask();
        for (int i = 0; i < players; ++i) {
            PlayerObject* player = CreatePlayerNpcTcb(static_cast<std::uint32_t>(100 + i), {}, {});
            game.playerList.push_back(player->tcbLink);
            listed.push_back(player);
        }
        tasks.ExecuteAllTask();
        for (int i = 0; i < players; ++i) Aim(*listed[static_cast<std::size_t>(i)], i);
    }
    // One frame as the engine runs it: the clock read as the frame begins, then the tasks.
    void Frame() {
        QN::g_pGlobal->frameClock100ns = QnGetAudioTime();
        tasks.ExecuteAllTask();
    }
    ~PlayerTaskScene() {
        tasks.DeleteAllTask();
        DestroyGameState();
        QN::g_pGlobal->pTask = saved;
    }

    CQnTask tasks;
    CQnTask* saved = nullptr;
    std::vector<PlayerObject*> listed;
};

// The plain loops' follow, turn and move of one player in one frame.
void PlainPoseStep(PlayerObject& player, float frameTime) {
    if (player.interpDuration == 0.0f) player.interpDuration = kShortestSpan;
    player.displacement =
        (player.serverPose.translation - player.pose.translation) * (1.0f / player.interpDuration);
    player.rotationDelta = player.pose.rotation.Conjugate() * player.serverPose.rotation;
    tagQN_QUATERNION turn;
    turn.Lerp(tagQN_QUATERNION{}, player.rotationDelta, std::min(1.0f, frameTime / player.interpDuration));
    player.pose.rotation = player.pose.rotation * turn;
    tagQN_3DVECTOR step = player.displacement * frameTime;
    const float left = (player.serverPose.translation - player.pose.translation).Length();
    const float length = step.Length();
    if (left < length) step = step * (left / length);
    player.pose.translation += step;
}

// The whole frame of one player written out: what the frame routine does before the control set (the
// form-settle step, the form-change request, the interpolation progress read from the player's timer at
// the frame's clock), then the pose updates. The status routine's test and the follow's test for live
// action slots are left to the task: no event is raised and no slot is live in this scene.
void PlainPlayerFrame(PlayerObject& player, float frameTime, std::uint64_t clock100ns,
                      const ObjectDataManager* data) {
    PlayerObject::StepFormSettle(&player);
    player.status &= ~PlayerObject::kChangeVehicle;
    if (player.formSettling == 0) {
        bool change = player.loadedForm != PlayerObject::kNoBody;
        if (!change && player.requestedForm != PlayerObject::kNoBody)
            change = !data || data->modelChangeBusy == 0;
        if (change) PlayerObject::AddStatus(&player, 1, PlayerObject::kChangeVehicle);
    }
    if (player.interpDuration == 0.0f) {
        player.interpProgress = 1.0f;
    } else {
        const float progress = player.controlTimer->ReadAt(clock100ns) * (1.0f / player.interpDuration);
        player.interpProgress = progress < 1.0f ? progress : 1.0f;
    }
    PlainPoseStep(player, frameTime);
}

// The same number of player objects for the plain loops, aimed the same way, each with a running timer
// as a player's TCB gives it; the frame time and clock are read from the engine once a frame.
struct PlainScene {
    explicit PlainScene(int count) {
        QN::g_pGlobal->frameTime = kFrame;
        for (int i = 0; i < count; ++i) {
            auto player = std::make_unique<PlayerObject>();
            player->controlTimer = std::make_unique<tagQN_CONTROLTIMER>();
            player->controlTimer->Control(tagQN_CONTROLTIMER::kRun);
            Aim(*player, i);
            players.push_back(std::move(player));
        }
    }
    void WholeFrame() {
        const float frameTime = QN::g_pGlobal->frameTime;
        const std::uint64_t clock = QnGetAudioTime();
        const GameState* game = FindGameState();
        const ObjectDataManager* data = game ? game->objectDataManager : nullptr;
        for (const std::unique_ptr<PlayerObject>& player : players) {
            PlainPlayerFrame(*player, frameTime, clock, data);
            benchmark::DoNotOptimize(player->pose);
        }
    }
    void PoseFrame() {
        const float frameTime = QN::g_pGlobal->frameTime;
        for (const std::unique_ptr<PlayerObject>& player : players) {
            PlainPoseStep(*player, frameTime);
            benchmark::DoNotOptimize(player->pose);
        }
    }

    std::vector<std::unique_ptr<PlayerObject>> players;
};

using PlainFrame = void (PlainScene::*)();

// Whether the task and the plain loop leave every player in the same pose and status after 20 frames of
// 16 ms, and, when the loop works it out, with the same interpolation progress after every frame. The
// clock is a manual one, so that every timer of both sides starts at the same instant.
bool AgreeAfter20Frames(int players, PlainFrame frame, bool progressToo) {
    QnManualClock clock;
    QnScopedClock useIt(clock);
    PlayerTaskScene scene(players);
    PlainScene plain(players);
    const auto count = static_cast<std::size_t>(players);
    for (int n = 0; n < 20; ++n) {
        clock.AdvanceMs(16);
        scene.Frame();
        (plain.*frame)();
        for (std::size_t i = 0; progressToo && i < count; ++i)
            if (scene.listed[i]->interpProgress != plain.players[i]->interpProgress) return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const PlayerObject& task = *scene.listed[i];
        const PlayerObject& loop = *plain.players[i];
        if (!(task.pose.translation == loop.pose.translation) ||
            !(task.pose.rotation == loop.pose.rotation) || task.status != loop.status)
            return false;
    }
    return true;
}

void BM_PlayerTaskFrame(benchmark::State& state) {
    const auto players = static_cast<int>(state.range(0));
    if (!AgreeAfter20Frames(players, &PlainScene::WholeFrame, true)) {
        state.SkipWithError("the task's players differ from the whole-frame plain loop's in 20 frames");
        return;
    }
    if (!AgreeAfter20Frames(players, &PlainScene::PoseFrame, false)) {
        state.SkipWithError("the task's poses differ from the pose-update plain loop's after 20 frames");
        return;
    }
    PlayerTaskScene scene(players);
    for (auto _ : state) scene.Frame();
    state.SetItemsProcessed(state.iterations() * players);
}
BENCHMARK(BM_PlayerTaskFrame)->Arg(100)->Arg(1000);

void PlainLoop(benchmark::State& state, PlainFrame frame) {
    const auto players = static_cast<int>(state.range(0));
    PlainScene plain(players);
    for (auto _ : state) (plain.*frame)();
    state.SetItemsProcessed(state.iterations() * players);
}

void BM_PlainLoopOverPlayers(benchmark::State& state) { PlainLoop(state, &PlainScene::WholeFrame); }
BENCHMARK(BM_PlainLoopOverPlayers)->Arg(100)->Arg(1000);

void BM_PlainPoseUpdatesOverPlayers(benchmark::State& state) { PlainLoop(state, &PlainScene::PoseFrame); }
BENCHMARK(BM_PlainPoseUpdatesOverPlayers)->Arg(100)->Arg(1000);

}  // namespace

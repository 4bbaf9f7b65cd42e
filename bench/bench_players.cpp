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

// Every fourth player's report span is shorter than a frame, so its move stops at the server position and
// its turn goes the whole way at once. Each starts turned about another axis than its server rotation's, so
// a turn composed in the wrong order leaves another pose.
void Aim(PlayerObject& player, int i) {
    player.pose.rotation = tagQN_QUATERNION::FromEuler({0.002f * static_cast<float>(i), 0.0f, 0.0f});
    player.serverPose.translation = {static_cast<float>(i % 97), static_cast<float>(i % 89), 0.0f};
    player.serverPose.rotation = tagQN_QUATERNION::FromEuler({0.0f, 0.0f, 0.001f * static_cast<float>(i)});
    player.interpDuration = i % 4 == 0 ? 0.01f : 0.2f;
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
// the frame's clock), then the pose updates. The status routine's test is left to the task: no event is
// raised in this scene.
void PlainPlayerFrame(PlayerObject& player, float frameTime, std::uint64_t clock100ns,
                      const ObjectDataManager* objects) {
    PlayerObject::StepFormSettle(&player);
    player.status &= ~PlayerObject::kChangeVehicle;
    if (player.formSettling == 0) {
        bool change = player.loadedForm != PlayerObject::kNoBody;
        if (!change && player.requestedForm != PlayerObject::kNoBody)
            change = !objects || objects->modelChangeBusy == 0;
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
    explicit PlainScene(int players) {
        QN::g_pGlobal->frameTime = kFrame;
        for (int i = 0; i < players; ++i) {
            auto player = std::make_unique<PlayerObject>();
            player->controlTimer = std::make_unique<tagQN_CONTROLTIMER>();
            player->controlTimer->Control(tagQN_CONTROLTIMER::kRun);
            Aim(*player, i);
            objects.push_back(std::move(player));
        }
    }
    void WholeFrame() {
        const float frameTime = QN::g_pGlobal->frameTime;
        const std::uint64_t clock = QnGetAudioTime();
        const GameState* game = FindGameState();
        const ObjectDataManager* data = game ? game->objectDataManager : nullptr;
        for (const std::unique_ptr<PlayerObject>& player : objects) {
            PlainPlayerFrame(*player, frameTime, clock, data);
            benchmark::DoNotOptimize(player->pose);
        }
    }
    void PoseFrame() {
        const float frameTime = QN::g_pGlobal->frameTime;
        for (const std::unique_ptr<PlayerObject>& player : objects) {
            PlainPoseStep(*player, frameTime);
            benchmark::DoNotOptimize(player->pose);
        }
    }

    std::vector<std::unique_ptr<PlayerObject>> objects;
};

using PlainFrame = void (PlainScene::*)();

// Whether the task and the plain loop leave every player in the same pose and status after 20 frames.
bool AgreeAfter20Frames(int players, PlainFrame frame) {
    PlayerTaskScene scene(players);
    PlainScene plain(players);
    for (int n = 0; n < 20; ++n) {
        scene.Frame();
        (plain.*frame)();
    }
    for (std::size_t i = 0; i < plain.objects.size(); ++i) {
        const PlayerObject& task = *scene.listed[i];
        const PlayerObject& loop = *plain.objects[i];
        if (!(task.pose.translation == loop.pose.translation) ||
            !(task.pose.rotation == loop.pose.rotation) || task.status != loop.status)
            return false;
    }
    return true;
}

void BM_PlayerTaskFrame(benchmark::State& state) {
    const auto players = static_cast<int>(state.range(0));
    if (!AgreeAfter20Frames(players, &PlainScene::WholeFrame) ||
        !AgreeAfter20Frames(players, &PlainScene::PoseFrame)) {
        state.SkipWithError("the task's players differ from the plain loops' after 20 frames");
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

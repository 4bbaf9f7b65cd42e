// One frame of the "Player" task with 100 and 1,000 other players, each following its server pose with
// the no-body control set (status dispatch, follow, turn, move through the routine tables), against a
// plain loop doing the same follow, turn and move on the same player objects. Before timing, 20 frames of
// each must leave every player in the same pose.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "client/core/GameState.h"
#include "client/machine/NoBodyControl.h"
#include "client/player/PlayerObject.h"
#include "client/player/PlayerTcbs.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"

namespace {

constexpr float kFrame = 0.016f;

// Every fourth player's report span is shorter than a frame, so its move stops at the server position and
// its turn goes the whole way at once.
void Aim(PlayerObject& player, int i) {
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

// The same number of player objects for the plain loop, aimed the same way.
std::vector<std::unique_ptr<PlayerObject>> PlainPlayers(int players) {
    std::vector<std::unique_ptr<PlayerObject>> objects;
    for (int i = 0; i < players; ++i) {
        objects.push_back(std::make_unique<PlayerObject>());
        Aim(*objects.back(), i);
    }
    return objects;
}

// The plain loop's follow, turn and move of one player in one frame.
void PlainFrameStep(PlayerObject& player) {
    player.displacement =
        (player.serverPose.translation - player.pose.translation) * (1.0f / player.interpDuration);
    player.rotationDelta = player.pose.rotation.Conjugate() * player.serverPose.rotation;
    tagQN_QUATERNION turn;
    turn.Lerp(tagQN_QUATERNION{}, player.rotationDelta, std::min(1.0f, kFrame / player.interpDuration));
    player.pose.rotation = player.pose.rotation * turn;
    tagQN_3DVECTOR step = player.displacement * kFrame;
    const float left = (player.serverPose.translation - player.pose.translation).Length();
    const float length = step.Length();
    if (left < length) step = step * (left / length);
    player.pose.translation += step;
}

// Whether the task and the plain loop leave every player in the same pose after 20 frames.
bool PosesAgreeAfter20Frames(int players) {
    PlayerTaskScene scene(players);
    std::vector<std::unique_ptr<PlayerObject>> plain = PlainPlayers(players);
    for (int frame = 0; frame < 20; ++frame) {
        scene.Frame();
        for (const std::unique_ptr<PlayerObject>& player : plain) PlainFrameStep(*player);
    }
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const tagQN_3DQST& task = scene.listed[i]->pose;
        const tagQN_3DQST& loop = plain[i]->pose;
        if (!(task.translation == loop.translation) || !(task.rotation == loop.rotation)) return false;
    }
    return true;
}

void BM_PlayerTaskFrame(benchmark::State& state) {
    const auto players = static_cast<int>(state.range(0));
    if (!PosesAgreeAfter20Frames(players)) {
        state.SkipWithError("the task's poses differ from the plain loop's after 20 frames");
        return;
    }
    PlayerTaskScene scene(players);
    for (auto _ : state) scene.Frame();
    state.SetItemsProcessed(state.iterations() * players);
}
BENCHMARK(BM_PlayerTaskFrame)->Arg(100)->Arg(1000);

void BM_PlainLoopOverPlayers(benchmark::State& state) {
    const auto players = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<PlayerObject>> objects = PlainPlayers(players);
    for (auto _ : state) {
        for (const std::unique_ptr<PlayerObject>& object : objects) {
            PlainFrameStep(*object);
            benchmark::DoNotOptimize(object->pose);
        }
    }
    state.SetItemsProcessed(state.iterations() * players);
}
BENCHMARK(BM_PlainLoopOverPlayers)->Arg(100)->Arg(1000);

}  // namespace

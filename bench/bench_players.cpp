// One frame of the "Player" task with 100 and 1,000 other players, each following its server pose with
// the no-body control set (status dispatch, follow, turn, move through the routine tables), against a
// plain loop doing the same follow, turn and move on the same player objects.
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

namespace {

constexpr float kFrame = 0.016f;

void Aim(PlayerObject& player, int i) {
    player.serverPose.translation = {static_cast<float>(i % 97), static_cast<float>(i % 89), 0.0f};
    player.serverPose.rotation = tagQN_QUATERNION::FromEuler({0.0f, 0.0f, 0.001f * static_cast<float>(i)});
    player.interpDuration = 0.2f;
}

void BM_PlayerTaskFrame(benchmark::State& state) {
    const auto players = static_cast<int>(state.range(0));
    CQnTask tasks;
    CQnTask* saved = QN::g_pGlobal->pTask;
    QN::g_pGlobal->pTask = &tasks;
    QN::g_pGlobal->frameTime = kFrame;
    RegisterNoBodyControlSets();
    GameState& game = *GetGameState();
    game.tasks[GameState::SlotPlayer] = CreatePlayerTask();
    std::vector<PlayerObject*> listed;
    for (int i = 0; i < players; ++i) {
        PlayerObject* player = CreatePlayerNpcTcb(static_cast<std::uint32_t>(100 + i), {}, {});
        game.playerList.push_back(player->tcbLink);
        listed.push_back(player);
    }
    tasks.ExecuteAllTask();
    for (int i = 0; i < players; ++i) Aim(*listed[static_cast<std::size_t>(i)], i);
    for (auto _ : state) tasks.ExecuteAllTask();
    state.SetItemsProcessed(state.iterations() * players);
    tasks.DeleteAllTask();
    DestroyGameState();
    QN::g_pGlobal->pTask = saved;
}
BENCHMARK(BM_PlayerTaskFrame)->Arg(100)->Arg(1000);

void BM_PlainLoopOverPlayers(benchmark::State& state) {
    const auto players = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<PlayerObject>> objects;
    for (int i = 0; i < players; ++i) {
        objects.push_back(std::make_unique<PlayerObject>());
        Aim(*objects.back(), i);
    }
    for (auto _ : state) {
        for (const std::unique_ptr<PlayerObject>& object : objects) {
            PlayerObject& player = *object;
            player.displacement =
                (player.serverPose.translation - player.pose.translation) * (1.0f / player.interpDuration);
            player.rotationDelta = player.pose.rotation.Conjugate() * player.serverPose.rotation;
            tagQN_QUATERNION turn;
            turn.Lerp(tagQN_QUATERNION{}, player.rotationDelta,
                      std::min(1.0f, kFrame / player.interpDuration));
            player.pose.rotation = player.pose.rotation * turn;
            tagQN_3DVECTOR step = player.displacement * kFrame;
            const float left = (player.serverPose.translation - player.pose.translation).Length();
            const float length = step.Length();
            if (left < length) step = step * (left / length);
            player.pose.translation += step;
            benchmark::DoNotOptimize(player.pose);
        }
    }
    state.SetItemsProcessed(state.iterations() * players);
}
BENCHMARK(BM_PlainLoopOverPlayers)->Arg(100)->Arg(1000);

}  // namespace

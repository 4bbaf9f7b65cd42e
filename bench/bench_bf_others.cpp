// One frame of the "Player" task with 100 other players in Battle Frames, each following its server pose
// through the other Battle Frame's control set (status dispatch, follow set-up with the action slots'
// states, turn and move), against a plain loop doing the same pose interpolations on the same players.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "client/core/GameState.h"
#include "client/machine/BfOtherControl.h"
#include "client/player/PlayerObject.h"
#include "client/player/PlayerTcbs.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr float kFrame = 0.016f;
constexpr std::int32_t kBattleFrameTemplate = 410001;

// Gives each player its own target, so the poses have a gap to close: i = 100 aims at (3, 11, 0)
// with an angle of 0.1 about z. At 0.2 seconds, the interpolation spans 12.5 frames of kFrame.
void Aim(PlayerObject& player, int i) {
    player.serverPose.translation = {static_cast<float>(i % 97), static_cast<float>(i % 89), 0.0f};
    player.serverPose.rotation = tagQN_QUATERNION::FromEuler({0.0f, 0.0f, 0.001f * static_cast<float>(i)});
    player.interpDuration = 0.2f;
}

std::vector<std::unique_ptr<PlayerObject>> Players(int count) {
    std::vector<std::unique_ptr<PlayerObject>> players;
    for (int i = 0; i < count; ++i) {
        // Each player is allocated on its own, so its address holds while the vector grows; the
        // task's blocks and the control set are given that raw pointer.
        players.push_back(std::make_unique<PlayerObject>());
        PlayerObject& player = *players.back();
        player.playerId = 100 + i;
        // Equal values leave no difference between the installed and the requested form.
        player.installedForm = player.requestedForm = kBattleFrameTemplate;
        Aim(player, i);
    }
    return players;
}

void BM_OtherBattleFramesFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    CQnTask tasks;
    // The task system is a local, so the global pointer has to be put back before this function
    // returns.
    CQnTask* saved = QN::g_pGlobal->pTask;
    QN::g_pGlobal->pTask = &tasks;
    QN::g_pGlobal->frameTime = kFrame;
    GetGameState()->areaNumber = 1;
    tagQN_TASK* task = tasks.CreateTask(u"Player", 0, 0x30000, 0, 0, nullptr, nullptr);
    std::vector<std::unique_ptr<PlayerObject>> players = Players(count);
    for (const std::unique_ptr<PlayerObject>& player : players) {
        task->CreateTcbEx(u"PlayerNpcTcb", UpdateOtherPlayerFrame, player.get(), 0x2000, 0, nullptr, nullptr);
        InstallBfControlOther(player.get());
    }
    for (auto _ : state) {
        tasks.ExecuteAllTask();
        // The server keeps reporting: the targets move on a little every frame.
        for (const std::unique_ptr<PlayerObject>& player : players) player->serverPose.translation.x += 0.01f;
    }
    state.SetItemsProcessed(state.iterations() * count);
    // Runs while the players still exist and the global still points at tasks, since the blocks
    // refer to both.
    tasks.DeleteAllTask();
    DestroyGameState();
    QN::g_pGlobal->pTask = saved;
}
BENCHMARK(BM_OtherBattleFramesFrame)->Arg(100);

void BM_PlainLoopOverBattleFrames(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<PlayerObject>> players = Players(count);
    for (auto _ : state) {
        for (const std::unique_ptr<PlayerObject>& object : players) {
            PlayerObject& player = *object;
            // The gap divided by the duration is a speed: a gap of 1 over 0.2 seconds gives 5 a
            // second, or 0.08 in one frame.
            player.displacement =
                (player.serverPose.translation - player.pose.translation) * (1.0f / player.interpDuration);
            // The turn from the present rotation to the target, in the player's own frame, which
            // is why it is multiplied on the right below.
            player.rotationDelta = player.pose.rotation.Conjugate() * player.serverPose.rotation;
            tagQN_QUATERNION turn;
            // One frame takes 0.016 / 0.2 = 0.08 of the turn; the cap at 1 keeps a frame longer
            // than the duration from turning past the target.
            turn.Lerp(tagQN_QUATERNION{}, player.rotationDelta,
                      std::min(1.0f, kFrame / player.interpDuration));
            player.pose.rotation = player.pose.rotation * turn;
            tagQN_3DVECTOR step = player.displacement * kFrame;
            step.z = 0.0f;
            const tagQN_3DVECTOR left = player.serverPose.translation - player.pose.translation;
            // Shortens a step that would overshoot to the length of the gap. Squared lengths
            // decide, so the root is taken only when needed, and a zero step never passes the
            // strict test, so nothing is divided by zero.
            if (left.Dot(left) < step.Dot(step)) step = step * std::sqrt(left.Dot(left) / step.Dot(step));
            player.pose.translation += step;
            player.serverPose.translation.x += 0.01f;
            benchmark::DoNotOptimize(player.pose);
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PlainLoopOverBattleFrames)->Arg(100);

}  // namespace

#pragma once
// The players on the headless engine: a scheduler with the Player task and, in the game state, the
// "Collision", "Rend3DGs" and "2DObjectTask" tasks their TCBs post jobs into and the "Camera" task (made
// suspended), the manual clock stepped 16 ms a frame, a session that names the own player, and machines
// of the IDLink rows a test adds. The control-set table is put back as it was after each test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/SessionPort.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/ControlSets.h"
#include "client/player/PlayerTcbs.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"
#include "tests/support/ObjectDataFiles.h"
#include "tests/support/ScopedPort.h"

namespace testsupport {

class PlayerSessionStub : public SessionPort {
  public:
    std::uint32_t OwnPlayerId() override { return ownId; }
    std::uint32_t OwnUserId() override { return 77; }
    std::uint32_t ownId = 0x11;
};

class PlayerWorld : public testing::Test {
  protected:
    static constexpr std::uint32_t kOwnId = 0x11;
    static constexpr float kFrame = 0.016f;

    PlayerWorld() : scopedClock_(clock), scopedSession_(&session) {
        savedTasks_ = QN::g_pGlobal->pTask;
        savedFrameTime_ = QN::g_pGlobal->frameTime;
        savedFrameClock_ = QN::g_pGlobal->frameClock100ns;
        QN::g_pGlobal->pTask = &tasks;
        QN::g_pGlobal->frameTime = kFrame;
        for (int body = 0; body < static_cast<int>(ControlBody::kCount); ++body)
            for (int side = 0; side < static_cast<int>(ControlSide::kCount); ++side)
                savedSets_.push_back(
                    GetControlSetInstaller(static_cast<ControlBody>(body), static_cast<ControlSide>(side)));
        GameState& state = *GetGameState();
        state.areaNumber = 1;
        state.tasks[GameState::SlotCamera] = tasks.CreateTask(u"Camera", 0, 0x60000, 0, 0, nullptr, nullptr);
        tasks.SuspendTask(state.tasks[GameState::SlotCamera]);
        state.tasks[GameState::SlotPlayer] = CreatePlayerTask();
        state.tasks[GameState::SlotCollision] =
            tasks.CreateTask(u"Collision", 0, 0x50000, 0, 0, nullptr, nullptr);
        state.tasks[GameState::SlotRend3DGs] =
            tasks.CreateTask(u"Rend3DGs", 0, 0x3000000, 0, 0, nullptr, nullptr);
        state.tasks[GameState::Slot2DObjectTask] =
            tasks.CreateTask(u"2DObjectTask", 0, 0x100100, 0, 0, nullptr, nullptr);
    }

    ~PlayerWorld() override {
        tasks.DeleteAllTask();
        DestroyGameState();
        std::size_t i = 0;
        for (int body = 0; body < static_cast<int>(ControlBody::kCount); ++body)
            for (int side = 0; side < static_cast<int>(ControlSide::kCount); ++side)
                SetControlSetInstaller(static_cast<ControlBody>(body), static_cast<ControlSide>(side),
                                       savedSets_[i++]);
        QN::g_pGlobal->frameTime = savedFrameTime_;
        QN::g_pGlobal->frameClock100ns = savedFrameClock_;
        QN::g_pGlobal->pTask = savedTasks_;
    }

    GameState& State() { return *GetGameState(); }
    tagQN_TASK* Task(GameState::TaskSlot slot) { return State().tasks[slot]; }
    ObjectDataManager& Objects() { return *State().objectDataManager; }

    // Machines the IDLink table knows, by template id and kind (1 Battle Frame ... 4 flying machine).
    void AddMachines(const std::vector<IdLinkRowFixture>& rows) {
        QnMemoryFileSystem files;
        files.AddFile("IDLink.bin", WriteIdLinkFile(rows));
        CQnFile file{files};
        tagQN_FILE* link = file.CreateFileObject(u"IDLink.bin", kQnGenericRead, kQnOpenExisting, 0, 1);
        ASSERT_TRUE(Objects().ReadIdLink(link));
        file.DeleteFileObject(link);
    }

    // The own player or another at the origin.
    PlayerObject* Own() { return CreatePlayerPcTcb(kOwnId, {}, {}); }
    PlayerObject* Other(std::uint32_t id) {
        PlayerObject* player = CreatePlayerNpcTcb(id, {}, {});
        if (player) State().playerList.push_back(player->tcbLink);
        return player;
    }

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.AdvanceMs(16);
            // As the engine's frame loop does: the clock as the frame begins, for the players' timers.
            QN::g_pGlobal->frameClock100ns = QnGetAudioTime();
            tasks.ExecuteAllTask();
        }
    }

    // The names and orders of a task's TCBs, and whose player each works on.
    struct Job {
        std::u16string name;
        std::uint32_t order;
        void* work;
        bool operator==(const Job&) const = default;
    };
    std::vector<Job> Jobs(GameState::TaskSlot slot) {
        std::vector<Job> jobs;
        for (tagQN_TCB* tcb : Task(slot)->Tcbs()) jobs.push_back({tcb->name, tcb->order, tcb->pWork});
        return jobs;
    }

    QnManualClock clock;
    CQnTask tasks;
    PlayerSessionStub session;

  private:
    QnScopedClock scopedClock_;
    ScopedPort<SessionPort> scopedSession_;
    CQnTask* savedTasks_ = nullptr;
    float savedFrameTime_ = 0.0f;
    std::uint64_t savedFrameClock_ = 0;
    std::vector<ControlSetInstaller> savedSets_;
};

}  // namespace testsupport

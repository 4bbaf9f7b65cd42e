/*
 * Suppresses the own player's input for a limited time by running a small countdown TCB on the
 * player task. Both creators look for a running hold by name first and then share one start helper
 * and one routine; they differ in duration and in what a second request does. The remaining
 * seconds live in the TCB's own work block, so the two holds count independently and may overlap.
 */
#include "client/player/InputHolds.h"

#include <cstdint>

#include "client/core/GameState.h"
#include "client/model/objdata/ControlInput.h"
#include "qn/QnGlobal.h"
#include "qn/random/QnRandom.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"

namespace {

constexpr const char16_t* kChainName = u"PlayerCtrlCancel4ChainTcb";
constexpr const char16_t* kUnstickName = u"PlayerUnstickAfterWaitTimeTcb";
constexpr std::uint32_t kOrder = 65;
constexpr float kChainSeconds = 1.0f;
constexpr float kUnstickSeconds = 7.0f;

struct InputHoldWork {
    float secondsLeft = 0.0f;
};

tagQN_TASK* PlayerTask() { return FindGameTask(GameState::SlotPlayer); }

tagQN_TCB* FindHold(tagQN_TASK* task, const char16_t* name) {
    return QN::g_pGlobal->pTask->SearchTcb(task, name);
}

tagQN_TCB* StartHold(tagQN_TASK* task, const char16_t* name, float seconds) {
    return task->CreateTcbWith<InputHoldWork>(name, kOrder, PlayerInputHoldTcb, InputHoldWork{seconds});
}

}  // namespace

tagQN_TCB* CreatePlayerCtrlCancel4ChainTcb() {
    tagQN_TASK* task = PlayerTask();
    if (!task) return nullptr;
    if (tagQN_TCB* running = FindHold(task, kChainName)) {
        // Restarting the count in place keeps a single TCB under this name, so repeated hits
        // extend the hold instead of stacking.
        static_cast<InputHoldWork*>(running->pWork)->secondsLeft = kChainSeconds;
        return running;
    }
    return StartHold(task, kChainName, kChainSeconds);
}

tagQN_TCB* CreatePlayerUnstickAfterWaitTimeTcb() {
    tagQN_TASK* task = PlayerTask();
    // Unlike the chain hold, a second request leaves the running count alone, and the random
    // source is not seeded again.
    if (!task || FindHold(task, kUnstickName)) return nullptr;
    QnSrand(static_cast<std::uint32_t>(QnGetWallTime()));
    return StartHold(task, kUnstickName, kUnstickSeconds);
}

void PlayerInputHoldTcb() {
    // Clearing comes before the countdown, so input is also held back in the frame that ends the
    // hold.
    if (ControlInput* input = FindControlInput()) input->ClearUnlatchedActions();
    InputHoldWork& work = CurrentWork<InputHoldWork>();
    work.secondsLeft -= QN::g_pGlobal->frameTime;
    // The test is strict: with frames of 0.25 s, a 1.0 s hold reaches exactly 0 in the fourth
    // frame and ends in the fifth.
    if (work.secondsLeft < 0.0f) {
        tagQN_TCB* self = QnCurrentTcb();
        self->pTask->DeleteTcb(self);
    }
}

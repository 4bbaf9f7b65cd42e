/*
 * Takes the player's control away for one second by keeping a countdown TCB on the player-control
 * task. The start routine finds or creates that TCB and sets its time, and the TCB's own routine
 * counts down and deletes itself.
 */
#include "client/player/ChainControlLoss.h"

#include "client/core/GameState.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr const char16_t* kTcbName = u"PlayerCtrlCancel4ChainTcb";
constexpr std::uint32_t kOrder = 65;

}  // namespace

void StartPlayerCtrlCancel4Chain() {
    tagQN_TASK* control = GetGameState()->tasks[GameState::SlotControl];
    if (!control) return;
    tagQN_TCB* tcb = nullptr;
    // A countdown still running is reused, so a second explosion sets it back to 1.0 instead of
    // adding another TCB.
    for (tagQN_TCB* candidate : control->Tcbs()) {
        if (candidate->name == kTcbName) tcb = candidate;
    }
    if (!tcb) tcb = control->CreateTcbWith<ChainControlLossWork>(kTcbName, kOrder, PlayerCtrlCancel4ChainTcb);
    if (tcb) static_cast<ChainControlLossWork*>(tcb->pWork)->secondsLeft = 1.0f;
}

void PlayerCtrlCancel4ChainTcb() {
    ChainControlLossWork& work = CurrentWork<ChainControlLossWork>();
    work.secondsLeft -= QN::g_pGlobal->frameTime;
    if (work.secondsLeft <= 0.0f) {
        tagQN_TCB* self = QnCurrentTcb();
        self->pTask->DeleteTcb(self);
    }
}

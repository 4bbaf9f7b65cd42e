/*
 * Keeps the shop context and parks one TCB until its replies are counted down.
 */
#include "client/session/ResultWaiter.h"

#include "qn/task/QnTask.h"

void ResultWaiter::SetResult(std::int32_t value1, std::int32_t value2, std::int32_t kind) {
    value1_ = value1;
    value2_ = value2;
    kind_ = kind;
}

// A TCB needs a count above 0: from 0 the first CountDown gives -1, and nothing resumes it.
void ResultWaiter::Wait(std::int32_t count, tagQN_TCB* tcb) {
    pending_ = count;
    if (tcb) tcb->pTask->SuspendTcb(tcb);
    waiting_ = tcb;
}

std::int32_t ResultWaiter::CountDown() {
    if (--pending_ == 0 && waiting_) {
        waiting_->pTask->ResumeTcb(waiting_);
        waiting_ = nullptr;
    }
    return pending_;
}

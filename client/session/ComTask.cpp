/*
 * Creates and ends the "Com" task, and lets other code steer its "Receiver" by swapping the
 * routine that TCB runs. The functions reach the task through the game state and find its data
 * object there, so those that need the data check for null first. Waits and the logout bound are
 * measured on one control timer of the game state. A second TCB lowers the criminal count,
 * suspending itself after each request until it is resumed.
 */
#include "client/session/ComTask.h"

#include "client/core/GameState.h"
#include "client/core/WindowsPort.h"
#include "client/session/ClientSession.h"
#include "client/session/ComGameServer.h"
#include "client/session/ComLoginServer.h"
#include "client/session/RequestTcbs.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnControlTimer.h"

namespace {

constexpr std::uint32_t kReceiverOrder = 32;
constexpr std::uint32_t kCrimeCountOrder = 48;

float ControlSeconds() { return GetGameState()->controlTimer.Control(tagQN_CONTROLTIMER::kRead); }

// The work area must be a ComWait, which holds for the "Receiver"; null is therefore only for code
// that the "Receiver" itself is running.
ComWait& WaitOf(tagQN_TCB* tcb) {
    if (!tcb) tcb = QnCurrentTcb();
    return *static_cast<ComWait*>(tcb->pWork);
}

// Leaves the wait timer alone, unlike StartReceiverWait, so a routine that waits has to start the
// timer itself.
void SetReceiverRoutine(void (*routine)()) {
    ComTaskData* data = GetComTaskData();
    if (data && data->receiverTcb) data->receiverTcb->routine = routine;
}

// A wait of the existing "Receiver" begins now, under the busy cursor.
void StartReceiverWait(void (*routine)()) {
    ComTaskData* data = GetComTaskData();
    if (!data || !data->receiverTcb) return;
    // The TCB is named because the caller may be running on another one, whose work area is not a
    // ComWait.
    StartComWaitTimer(data->receiverTcb);
    WindowsPort::Get().SetBusyCursor(1);
    data->receiverTcb->routine = routine;
}

}  // namespace

tagQN_TASK* CreateComTask(const char16_t* name, std::uint32_t order) {
    auto* data = new ComTaskData();
    tagQN_TASK* task = QN::g_pGlobal->pTask->CreateTaskEx(name, data, order, 0, 0, nullptr, OnComTaskEnd);
    // Without a task OnComTaskEnd has nothing to run for, so the data object is freed here.
    if (!task) delete data;
    return task;
}

tagQN_TASK* GetComTask() { return GetGameState()->tasks[GameState::SlotCom]; }

ComTaskData* GetComTaskData() {
    tagQN_TASK* task = GetComTask();
    return task ? static_cast<ComTaskData*>(task->pData) : nullptr;
}

void OnComTaskEnd(tagQN_TASK* task) {
    delete static_cast<ComTaskData*>(task->pData);
    // From here on GetComTaskData returns null for this task, so code reached while the session
    // closes does not get the deleted object.
    task->pData = nullptr;
    // Ending the task makes no session just to close it.
    if (!HasClientSession()) return;
    // The connections belong to the session, so they are closed while it still exists.
    GetClientSession()->AllCloseServer();
    DestroyClientSession();
}

tagQN_TCB* CreateReceiverTcb() {
    ComTaskData* data = GetComTaskData();
    if (!data) return nullptr;
    // Later calls return the same TCB and leave its routine as it is; a new one starts idle until
    // a state is set.
    if (!data->receiverTcb) {
        data->receiverTcb = GetComTask()->CreateTcbWith<ComWait>(u"Receiver", kReceiverOrder, ComIdle);
    }
    return data->receiverTcb;
}

void StartComWaitTimer(tagQN_TCB* tcb) { WaitOf(tcb).startedAt = ControlSeconds(); }

// The limit itself still counts as waiting: a wait begun at 10 with limit 90 times out only after
// 100.
bool ComWaitTimedOut(float limit, tagQN_TCB* tcb) { return ControlSeconds() - WaitOf(tcb).startedAt > limit; }

void BoundLogout(float seconds) {
    // A second call replaces the earlier bound and counts from its own time.
    if (ComTaskData* data = GetComTaskData())
        data->logoutBound = ComTaskData::LogoutBound{ControlSeconds(), seconds};
}

bool ComLogoutBoundPassed(float share) {
    const ComTaskData* data = GetComTaskData();
    if (!data || !data->logoutBound) return false;
    // With a bound of 10 s set at 50, a share of 0.5 gives true once the timer is past 55.
    return ControlSeconds() - data->logoutBound->from > data->logoutBound->seconds * share;
}

void ComIdle() {}

void SetComStateWaitLoginServerConnect() {
    // StartReceiverWait does nothing without a "Receiver", so it has to exist first.
    if (!CreateReceiverTcb()) return;
    StartReceiverWait(ComWaitLoginServerConnect);
}

void SetComStateWaitCreatePlayer() { StartReceiverWait(ComWaitCreatePlayerReply); }
void SetComStateWaitDeletePlayer() { StartReceiverWait(ComWaitDeletePlayerReply); }
void SetComStateWaitReserveGameServer() { StartReceiverWait(ComWaitReserveGameServerReply); }

void SetComStateConnectGameServer() {
    ComTaskData* data = GetComTaskData();
    if (!data || !data->receiverTcb) return;
    data->stage = 0;
    data->receiverTcb->routine = ComStartConnectGameServer;
    WindowsPort::Get().SetBusyCursor(1);
}

void SetComStateIdle() { SetReceiverRoutine(ComIdle); }
// The logout's waits for the communication and the game server run under the busy cursor.
void SetComStateLogout() {
    SetReceiverRoutine(ComStartLogout);
    WindowsPort::Get().SetBusyCursor(1);
}
void SetComStateLogoutGameServer() { SetReceiverRoutine(ComStartLogoutGameServer); }
void SetComStateRegisterCoordMgr() { SetReceiverRoutine(ComStartRegisterCoordMgr); }

void SetComStateIdleClearFlag() {
    if (ComTaskData* data = GetComTaskData()) data->stage = 0;
    SetReceiverRoutine(ComIdle);
}

tagQN_TCB* CreateCheckCrimeCountTcb() {
    ComTaskData* data = GetComTaskData();
    if (!data || data->crimeCountTcb) return nullptr;
    data->crimeCountTcb = GetComTask()->CreateTcbWith<tagQN_CONTROLTIMER>(
        u"CheckCrimeCountTcb", kCrimeCountOrder, CheckCrimeCountTcb);
    // The first decrement is thus requested one full interval after creation.
    if (data->crimeCountTcb)
        static_cast<tagQN_CONTROLTIMER*>(data->crimeCountTcb->pWork)->Control(tagQN_CONTROLTIMER::kRestart);
    return data->crimeCountTcb;
}

void CheckCrimeCountTcb() {
    ClientSession* session = GetClientSession();
    const std::int32_t count = session->StatusValueList().GetValue4();
    if (count == 0) {
        // Cleared before the TCB deletes itself; otherwise CreateCheckCrimeCountTcb would refuse
        // to make a new one and a resume would use a deleted TCB.
        GetComTaskData()->crimeCountTcb = nullptr;
        QnDeleteCurrentTcb();
        return;
    }
    // The last step has its own interval: going down from 3, counts 3 and 2 use entry 1, and count
    // 1 uses entry 0.
    const std::uint32_t interval = session->Registry().GetCrimeConfig(count == 1 ? 0 : 1);
    auto& timer = CurrentWork<tagQN_CONTROLTIMER>();
    if (timer.Control(tagQN_CONTROLTIMER::kRead) < static_cast<double>(interval)) return;
    CreateDecrementCriminalCount();
    timer.Control(tagQN_CONTROLTIMER::kRestart);
    // Keeps a single decrement under way: nothing more is sent until ResumeCheckCrimeCountTcb,
    // while the next interval already counts from this request.
    QnSuspendCurrentTcb();
}

void ResumeCheckCrimeCountTcb() {
    ComTaskData* data = GetComTaskData();
    if (data && data->crimeCountTcb) GetComTask()->ResumeTcb(data->crimeCountTcb);
}

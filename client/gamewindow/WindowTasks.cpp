/*
 * Puts off window work by creating TCBs on the 2D object task. Each Create function stores its
 * arguments in a work record, and the matching callback reads that record through CurrentWork when
 * the task runs it. A callback deletes its own TCB once it is done; returning without that keeps
 * it waiting.
 */
#include "client/gamewindow/WindowTasks.h"

#include "client/core/GameState.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/PlayerActionConfirmWindow.h"
#include "client/gamewindow/ThumbnailTcbs.h"
#include "client/playerdata/KQC_PlayerCache.h"
#include "client/protocol/ItemIdentityRecords.h"
#include "client/session/ClientSession.h"
#include "qn/task/QnTask.h"

namespace {

constexpr char16_t kShowWindowName[] = u"ShowWindowTcb";
constexpr char16_t kLockOnWaitName[] = u"WaitPlayerSimpleInfo_LockOnItemTcb";
// The confirmation's action on a locked-on player's item.
constexpr std::int32_t kLockOnItemMode = PlayerActionConfirmWindow::kLockOnCamp;

// Looked up on each call, so no task pointer is kept that could outlive the task.
tagQN_TASK* WindowTask() { return FindGameTask(GameState::Slot2DObjectTask); }

struct ShowWindowWork {
    std::int32_t windowId;
    std::int32_t notify;
    std::int32_t activate;
    std::int32_t modal;
};

struct LockOnWaitWork {
    std::uint32_t playerId;
    KQ_ItemIDPack item;
};

void ShowWindowTcb() {
    const ShowWindowWork& work = CurrentWork<ShowWindowWork>();
    // The window is looked up when the TCB runs, not when it was made, so one that has gone in the
    // meantime is simply passed over.
    if (GameWindow* window = GameWindowRegistry::GetInstance().GetWindow(work.windowId)) {
        window->ShowEx(true, work.notify != 0, work.activate != 0);
        window->SetModal(work.modal != 0);
    }
    QnDeleteCurrentTcb();
}

void WaitPlayerSimpleInfoTcb() {
    const LockOnWaitWork& work = CurrentWork<LockOnWaitWork>();
    ClientSession& session = *GetClientSession();
    const CachedSimplePlayerInfo* info = session.PlayerCache().FindSimpleInfo(work.playerId);
    // Returning without deleting the TCB is what keeps the wait going.
    if (!info || !info->received) return;
    // A player of another nationality gets no confirmation, but the wait still ends.
    if (info->info.Nationality == session.PlayerRecord().nationality)
        OpenPlayerActionConfirm(kLockOnItemMode, static_cast<std::int32_t>(work.playerId));
    QnDeleteCurrentTcb();
}

}  // namespace

// Does not look for an earlier request, so two calls for one id make two TCBs; IsWindowShowPending
// lets a caller check first.
tagQN_TCB* CreateShowWindowTcb(std::int32_t windowId, std::int32_t notify, std::int32_t activate,
                               std::int32_t modal) {
    tagQN_TASK* task = WindowTask();
    return task ? task->CreateTcbWith<ShowWindowWork>(kShowWindowName, kWindowTcbPriority, ShowWindowTcb,
                                                      ShowWindowWork{windowId, notify, activate, modal})
                : nullptr;
}

bool IsWindowShowPending(std::int32_t windowId) {
    tagQN_TASK* task = WindowTask();
    if (!task) return false;
    for (tagQN_TCB* tcb : task->Tcbs()) {
        // HoldsWork has to be tested before pWork is cast, because other TCBs on this task hold
        // other record types.
        if (tcb->name == kShowWindowName && tcb->HoldsWork<ShowWindowWork>() &&
            static_cast<const ShowWindowWork*>(tcb->pWork)->windowId == windowId)
            return true;
    }
    return false;
}

tagQN_TCB* CreateWaitPlayerSimpleInfoTcb(std::uint32_t playerId, const KQ_ItemIDPack& item) {
    tagQN_TASK* task = WindowTask();
    if (!task) return nullptr;
    // A wait already on the task has its record overwritten in place, so the earlier player is
    // dropped and the same TCB is returned.
    for (tagQN_TCB* tcb : task->Tcbs()) {
        if (tcb->name != kLockOnWaitName || !tcb->HoldsWork<LockOnWaitWork>()) continue;
        *static_cast<LockOnWaitWork*>(tcb->pWork) = LockOnWaitWork{playerId, item};
        return tcb;
    }
    return task->CreateTcbWith<LockOnWaitWork>(kLockOnWaitName, kWindowTcbPriority, WaitPlayerSimpleInfoTcb,
                                               LockOnWaitWork{playerId, item});
}

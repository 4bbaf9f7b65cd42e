#include "client/app/OperationWindow.h"

#include "client/core/GameState.h"
#include "client/hud/WeaponKeys.h"
#include "client/model/objdata/ControlInput.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kOrder = 256;

void OperationWindowTcb() {
    if (const ControlInput* input = FindControlInput()) RunHeldWeaponKey(*input);
}

}  // namespace

tagQN_TCB* CreateOperationWindowTcb() {
    tagQN_TASK* task = GetGameState()->tasks[GameState::SlotRendWin];
    return task ? task->CreateTcb(u"OperationWindow", OperationWindowTcb, 0, kOrder, 0, nullptr, nullptr)
                : nullptr;
}

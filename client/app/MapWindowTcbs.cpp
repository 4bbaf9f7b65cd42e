#include "client/app/MapWindowTcbs.h"

#include "client/core/GameState.h"
#include "client/gamewindow/GameWindow.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kMapWindowOrder = 256;
constexpr std::int32_t kMapWindows[] = {260, 262, 264};

// The map views' sprite and viewport are handed over by the map windows' own change (see open-calls.md);
// until then the TCB only waits for the windows.
void Init3DMapWindowTcb() {
    for (std::int32_t id : kMapWindows)
        if (!GameWindowRegistry::GetInstance().GetWindow(id)) return;
    QnDeleteCurrentTcb();
}

}  // namespace

tagQN_TCB* CreateInit3DMapWindowTcb() {
    tagQN_TASK* windows = GetGameState()->tasks[GameState::SlotRendWin];
    return windows ? windows->CreateTcbEx(u"Init3DMapWindowTcb", Init3DMapWindowTcb, nullptr, kMapWindowOrder,
                                          0, nullptr, nullptr)
                   : nullptr;
}

/*
 * Makes a TCB that is called every frame but does its work only when the control timer has reached
 * the due time kept in its work area.
 */
#include "client/app/RefreshDebugWindow.h"

#include <cstdint>

#include "client/core/GameState.h"
#include "client/gamewindow/GameWindow.h"
#include "client/sheetwindows/DebugInfoWindow.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kRefreshOrder = 256;

void RefreshDebugWindowTcb() {
    GameState& state = *GetGameState();
    RefreshDebugWindowWork& work = CurrentWork<RefreshDebugWindowWork>();
    const float now = state.controlTimer.Control(tagQN_CONTROLTIMER::kRead);
    if (now < work.nextDue) return;
    // Counted from the present reading, not from the old due time: at 130.5 the next refresh is
    // due at 190.5, and a long stall leads to one refresh, not several.
    work.nextDue = work.interval + now;
    state.CloseJournalLog();
    state.OpenJournalLog();
    if (auto* window = GameWindowRegistry::GetInstance().FindShown<DebugInfoWindow>(DebugInfoWindow::kId))
        window->RefreshPlayerList();
}

}  // namespace

tagQN_TCB* CreateRefreshDebugWindowTcb() {
    tagQN_TASK* windows = GetGameState()->tasks[GameState::SlotRendWin];
    return windows ? windows->CreateTcbWith<RefreshDebugWindowWork>(u"RefreshDebugWindow", kRefreshOrder,
                                                                    RefreshDebugWindowTcb)
                   : nullptr;
}

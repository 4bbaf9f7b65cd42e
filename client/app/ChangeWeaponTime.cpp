/*
 * Polls the weapon window each frame from a callback on the window-render task and closes the
 * weapon change once its time is up. The start and length of the change are kept in the weapon
 * window, so they must be set there for the wait to last.
 */
#include "client/app/ChangeWeaponTime.h"

#include <cstdint>

#include "client/core/GameState.h"
#include "client/hud/HudAnimMessage.h"
#include "client/hud/WeaponChange.h"
#include "client/itemwindows/WeaponListWindow.h"
#include "client/sheetwindows/WeaponWindow.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"

namespace {

constexpr std::uint32_t kChangeTimeOrder = 256;

// Each frame: the change ends once its length has passed since its start (a window gone ends it too).
void ChangeWeaponTimeTcb() {
    auto* window = GameWindowRegistry::GetInstance().Find<WeaponWindow>(WeaponWindow::kId);
    if (window) {
        // The clock is divided by 10000, so both window fields count in that unit: with start
        // 10000 and length 3000, 12000 leaves 1000 and 13000 ends it.
        const auto now = static_cast<std::int64_t>(QnGetAudioTime() / 10000);
        const std::int64_t remaining =
            window->changeTime - (now - static_cast<std::int64_t>(window->changeStartTime));
        if (remaining > 0) return;
        window->changeStartTime = 0;
        window->changeTime = 0;
    }
    EndWeaponChange();
    if (auto* list = GameWindowRegistry::GetInstance().Find<WeaponListWindow>(WeaponListWindow::kId))
        list->ClearWeaponChange();
    PlayAnimMessage5124();
    // The callback would otherwise end the change again next frame.
    QnDeleteCurrentTcb();
}

}  // namespace

tagQN_TCB* CreateChangeWeaponTimeTcb() {
    tagQN_TASK* windows = GetGameState()->tasks[GameState::SlotRendWin];
    tagQN_TCB* made = windows ? windows->CreateTcbEx(u"ChangeWeaponTime", ChangeWeaponTimeTcb, nullptr,
                                                     kChangeTimeOrder, 0, nullptr, nullptr)
                              : nullptr;
    if (made) ShowAnimMessage5123();
    return made;
}

/*
 * Answers from the windows and the session's open operations whether the player's input is held
 * back, and remembers nothing between calls. Both answers combine lists of window ids with the
 * front window, but read the latter in opposite ways: a front window makes the first answer true,
 * the lack of one makes the second true.
 */
#include "client/app/WindowBlocking.h"

#include <cstdint>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"
#include "client/itemwindows/HangarWindow.h"
#include "client/itemwindows/RepairWindow.h"
#include "client/session/ClientSession.h"

namespace {

// The UI manager's front window.
const GameWindow* FrontWindow() { return GetTopGameWindow(); }

bool AnyShown(std::initializer_list<std::int32_t> ids) {
    for (std::int32_t id : ids) {
        if (IsWindowShown(id)) return true;
    }
    return false;
}

}  // namespace

bool IsBlockingWindowOpen() {
    ClientSession& session = *GetClientSession();
    if (FrontWindow()) return true;
    if (session.GetResultWaiter()->HasResult()) return true;
    if (AnyShown({window_id::kShopBuy, window_id::kShopSell, window_id::kBank, 282, 283, 280, 281,
                  window_id::kHangar}))
        return true;
    // The repair window blocks by its mode, without a test of whether it is shown; the null test
    // covers a window that is not registered.
    if (const auto* repair = GameWindowRegistry::GetInstance().Find<RepairWindow>(window_id::kRepair);
        repair && repair->mode != 0)
        return true;
    if (session.GetItemWindowState()->IsActive()) return true;
    return AnyShown({248, window_id::kTrade, 272, window_id::kLoot, 291, 292, window_id::kPutDown,
                     window_id::kCoordinate, window_id::kMining});
}

bool IsWindowInteractionBlocking() {
    if (AnyShown({276, window_id::kMining, window_id::kAutopilot})) return true;
    return FrontWindow() == nullptr;
}

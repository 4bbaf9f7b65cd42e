/*
 * Creates the one-shot TCBs that reload window pictures and refresh the item windows after a
 * purchase. The create functions look up the object task, pass a window id as work data where one
 * is needed, and return null without the task. The TCB functions look their windows up again when
 * they run, since a window can close between creation and run, and delete themselves at the end.
 * The purchase TCB is handed to the result waiter, and a device restore empties the picture cache
 * before it asks for the reload.
 */
#include "client/gamewindow/ThumbnailTcbs.h"

#include "client/core/GameState.h"
#include "client/gamewindow/CapacityChecks.h"
#include "client/gamewindow/GameWindow.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/session/ResultWaiter.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::int32_t kShop = 269;
constexpr std::int32_t kVehicleShop = 1;
constexpr std::int32_t kOptionPage = 202;

// The windows whose pictures a device restore rebuilds, in the order they are asked.
constexpr std::int32_t kThumbnailWindows[] = {106, 109, 254, 255, 242, 243, 256, 266, 244, 269, 270, 212,
                                              213, 214, 218, 215, 220, 217, 216, 221, 226, 227, 228, 229,
                                              230, 231, 232, 233, 222, 223, 224, 225, 279, 280, 281, 282,
                                              283, 257, 258, 260, 262, 264, 271, 272, 273, 219};

// The windows the purchase refreshes after the shop: container, backpack, machine sheet, character
// sheet, weapon and weapon list.
constexpr std::int32_t kPurchaseRefreshed[] = {243, 242, 253, 254, 257, 258};

tagQN_TASK* ObjectTask() { return FindGameTask(GameState::Slot2DObjectTask); }

struct WindowWork {
    std::int32_t windowId;
};

void ReloadAllThumbnailsTcb() {
    // Hidden or missing windows are skipped; the others are asked for a reload rather than
    // reloaded here.
    for (std::int32_t id : kThumbnailWindows)
        if (GameWindow* window = GameWindowRegistry::GetInstance().GetShownWindow(id))
            window->RequestThumbnailReload();
    QnDeleteCurrentTcb();
}

void ReloadThumbnailsTcb() {
    if (GameWindow* window =
            GameWindowRegistry::GetInstance().GetShownWindow(CurrentWork<WindowWork>().windowId))
        window->ReloadThumbnails();
    QnDeleteCurrentTcb();
}

void ResultBuyWaitTcb() {
    // With the shop window gone the TCB ends without refreshing anything.
    if (!GameWindowRegistry::GetInstance().GetWindow(kShop)) {
        QnDeleteCurrentTcb();
        return;
    }
    auto* purchasing = GameWindowRegistry::GetInstance().Find<PurchasingWindow>(kShop);
    bool vehicleGoods = false;
    if (purchasing) {
        if (purchasing->ShopMode() == kVehicleShop) RefreshWindow(kShop);
        // The wait is ended just for a TCB made with the shop's own id; with another id the
        // selected goods are not looked at and the overweight check gets 0.
        if (CurrentWork<WindowWork>().windowId == kShop) {
            purchasing->EndPurchaseWait();
            const std::int32_t goods = purchasing->SelectedGoodsTemplate();
            // Goods without the kind flag count as vehicle goods; -1 means nothing is selected and
            // must not reach the lookup, where the cast would make it 0xFFFFFFFF.
            vehicleGoods = goods != -1 && !GetItemTemplateKindFlag(static_cast<std::uint32_t>(goods));
        }
    }
    for (std::int32_t id : kPurchaseRefreshed) RefreshWindow(id);
    RefreshCharacterWindowValues();
    CheckOverweight(vehicleGoods ? 1 : 0);
    QnDeleteCurrentTcb();
}

}  // namespace

tagQN_TCB* CreateReloadAllThumbnailsTcb() {
    tagQN_TASK* task = ObjectTask();
    return task ? task->CreateTcbEx(u"ReloadAllThumbnailsTcb", ReloadAllThumbnailsTcb, nullptr,
                                    kWindowTcbPriority, 0, nullptr, nullptr)
                : nullptr;
}

tagQN_TCB* CreateReloadThumbnailsTcb(std::int32_t windowId) {
    tagQN_TASK* task = ObjectTask();
    return task ? task->CreateTcbWith<WindowWork>(u"ReloadThumbnailsTcb", kWindowTcbPriority,
                                                  ReloadThumbnailsTcb, WindowWork{windowId})
                : nullptr;
}

tagQN_TCB* CreateResultBuyWaitTcb(std::int32_t pendingCount, std::int32_t windowId) {
    tagQN_TASK* task = ObjectTask();
    ResultWaiter* waiter = GetClientSession()->GetResultWaiter();
    // Both are checked before the TCB is made, so none is created that no waiter would hold.
    if (!task || !waiter) return nullptr;
    tagQN_TCB* tcb = task->CreateTcbWith<WindowWork>(u"ResultBuyWaitTcb", kWindowTcbPriority,
                                                     ResultBuyWaitTcb, WindowWork{windowId});
    waiter->Wait(pendingCount, tcb);
    return tcb;
}

void RefreshOptionPage202() { RefreshWindowIfShown(kOptionPage); }

void RestoreWindowPictures() {
    GameWindowRegistry::GetInstance().PreviewCache().Clear();
    CreateReloadAllThumbnailsTcb();
    RefreshOptionPage202();
}

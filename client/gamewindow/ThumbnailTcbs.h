#pragma once

#include <cstdint>

struct tagQN_TCB;

// Pictures are never rebuilt inside a message handler: these TCBs do it in the next frame, and the
// purchase TCB waits, suspended, for the shop's answer before it refreshes the item windows. All run at
// priority 0x20000300 in the game state's "2DObjectTask"; without that task nothing is made.
inline constexpr std::uint32_t kWindowTcbPriority = 0x20000300;

// Every shown window of the thumbnail list asks for its thumbnails again.
tagQN_TCB* CreateReloadAllThumbnailsTcb();
// The window's thumbnails reloaded when it exists and is shown.
tagQN_TCB* CreateReloadThumbnailsTcb(std::int32_t windowId);
// Made suspended and handed to the session's result waiter for the pending count; once the results are in
// it ends the shop's wait and refreshes the item windows.
tagQN_TCB* CreateResultBuyWaitTcb(std::int32_t pendingCount, std::int32_t windowId);

// The option page (202) refreshed when it is shown.
void RefreshOptionPage202();
// After the graphics device was restored: the picture cache emptied, the thumbnails reloaded next frame
// and the option page refreshed.
void RestoreWindowPictures();

// The shop window (269) as the purchase TCB asks it.
class PurchasingWindow {
  public:
    // The shop type; a vehicle shop (1) lists its goods again after a purchase.
    virtual std::int32_t ShopMode() const = 0;
    // The purchase is answered: the controls enabled and the amount set up again for the selection.
    virtual void EndPurchaseWait() = 0;
    // The template of the selected goods, -1 for none.
    virtual std::int32_t SelectedGoodsTemplate() const = 0;

  protected:
    ~PurchasingWindow() = default;
};

#pragma once

#include <cstdint>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/GameWindow.h"
#include "client/protocol/ItemIdentityRecords.h"

// The camp placement (window 297): asks to set a camp up from the camp item it holds where the own player
// stands. Set up (202) sends the put-down request once the camp item, the ground area, the rank and the
// place pass; cancel (201) hides it. Hiding forgets the item.
class PutDownItemWindow : public GameWindow, public ItemDropWindow {
  public:
    static constexpr std::int32_t kId = window_id::kPutDown;
    static constexpr std::uint32_t kCancelButton = 201, kSetUpButton = 202;

    PutDownItemWindow() : GameWindow(kId) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void Reset() override { Forget(); }

    void SetItem(const KQ_ItemIDPack& placed) override { item = placed; }
    bool ShowsItem(std::uint64_t itemId) const { return IsShown() && item._itemID == itemId; }
    void PutDown();

    KQ_ItemIDPack item{0, 0xFFFFFFFF};

  private:
    void Forget() { item = {0, 0xFFFFFFFF}; }
    void SetButtonsEnabled(bool enabled);

    CUiControl* setUpButton_ = nullptr;
    CUiControl* cancelButton_ = nullptr;
};

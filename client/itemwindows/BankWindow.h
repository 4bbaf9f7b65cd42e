#pragma once

#include <cstdint>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/ItemListView.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/itemwindows/FacilityWindow.h"

class CUiLabel;
class CUiRadioGroup;

// The bank (window 266): its items in two tabs (205 what the backpack carries, 206 what travels in the
// vehicle, 30 entries each), its money, and drags in and out. Money goes in and out through the amount
// windows 268 and 267, open while the mode is 2 (deposit) or 3 (withdraw).
class BankWindow : public FacilityWindow,
                   public ItemDropWindow,
                   public PendingModeWindow,
                   public BusyWindow,
                   public NewItemWindow {
  public:
    static constexpr std::int32_t kId = window_id::kBank;
    static constexpr std::uint32_t kMoneyPicture = 200, kMoneyLabel = 201, kList = 202, kCount = 203,
                                   kTabs = 204, kBackpackTab = 205, kVehicleTab = 206;
    static constexpr std::uint32_t kCapacity = 30;
    static constexpr std::int32_t kClosed = 0, kIdle = 1, kDepositing = 2, kWithdrawing = 3;

    BankWindow() : FacilityWindow(kId) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    int OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) override;
    void Reset() override {
        if (table_.List()) table_.Clear();
    }
    // The checked tab's rows and the money; showing the window does not refill it, its opener does.
    void Refresh() override;
    void OpenWithdrawMoneyAmount() override { BeginWithdrawMoney(); }
    std::int32_t PendingMode() const override { return mode_; }
    // A money amount is being asked.
    bool IsBusy() const override { return mode_ == kDepositing || mode_ == kWithdrawing; }
    bool IsIdle() const { return !IsBusy(); }

    void SetIdle() { mode_ = kIdle; }
    // A new bank item: listed in the checked tab, or its own tab checked (and refilled) when it is the other.
    void AddNewItem(const KQ_ItemIDPack& item) override;
    // The tab of the backpack flag (1 the backpack's, 0 the vehicle's) rebuilt.
    void Refill(bool backpackFlag);
    void UpdateAmountLabel();
    void BeginDepositMoney();
    void BeginWithdrawMoney();
    // Hides the window with the amount windows that work on the bank; mode and use state 0.
    void Close();

    const ItemTableView& Table() const { return table_; }
    bool BackpackTabChecked() const;

  private:
    void OnDragBegin(std::uint32_t senderId);
    void OnDrop();
    void DepositItem(const ItemDragPayload& payload);
    void DepositWorldItem(const KQ_SpaceCoordItem& item);
    // The tab of the item's flag checked (and refilled) when another is.
    void ShowTabOf(bool backpackFlag);
    void BeginMoneyAmount(std::int32_t mode, std::int32_t windowId, bool deposit);

    ItemTableView table_;
    CUiLabel* moneyLabel_ = nullptr;
    CUiRadioGroup* tabs_ = nullptr;
    std::int32_t mode_ = kClosed;
};

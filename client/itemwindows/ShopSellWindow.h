#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/AnsweringWindows.h"
#include "client/gamewindow/GameWindow.h"
#include "client/itemwindows/ShopControls.h"
#include "client/playerdata/ShopListRecords.h"
#include "client/protocol/ItemIdentityRecords.h"

class CUiControl;
class CUiGauge;
class CUiLabel;
class CUiRadioGroup;

// What the player can sell to the open shop (window 270): three tabs of the items the shop takes, from the
// backpack, the worn vehicle's cargo and the hangar, and the sale of an amount of one of them. It asks
// before selling when the option says so and stays disabled until the sale is answered.
class ShopSellWindow : public GameWindow, public ShopDealNotifications, public ConfirmingWindow {
  public:
    static constexpr std::int32_t kId = window_id::kShopSell;
    static constexpr std::uint32_t kIndicator = 200, kBuyTab = 201, kList = 202, kCount = 203, kTabs = 204,
                                   kFirstTab = 205, kSlider = 208, kField = 209, kPlusOne = 210,
                                   kMinusOne = 211, kPlusTen = 212, kPlusHundred = 213, kToMaximum = 214,
                                   kToMinimum = 215, kMaximumLabel = 216, kMoney = 218, kTotal = 220,
                                   kSellButton = 221, kCancelButton = 222;
    static constexpr std::size_t kTabCount = 3;

    ShopSellWindow() : GameWindow(kId), ShopDealNotifications({kList, kSlider, kField}) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    int OnMouseMove(std::uintptr_t wParam, std::int16_t x, std::int16_t y) override;
    void Reset() override;
    // The stored tab listed again, the money shown and the amount set up for the selection.
    void Refresh() override;

    void SetTabItems(std::size_t tab, const std::vector<SellItemEntry>& items);
    // The three tabs from the worn backpack, the worn vehicle's cargo and the hangar; a container that
    // cannot be read leaves its tab as it was.
    void FillTabsFromContainers(std::int32_t townId, std::int32_t facilityId);
    void SetShopType(std::int32_t type) { shopType_ = type; }
    // A sale was answered: the tabs built again for the shop held, the controls back, the list refreshed.
    void RebuildAfterSale();

    void Sell();
    void SendSellRequest();
    void SwitchToBuy();
    void Close();
    void SetControlsEnabled(bool enabled);

    std::int32_t ShopType() const { return shopType_; }
    std::uint32_t CurrentTab() const { return currentTab_; }
    std::uint64_t Total() const { return total_.value; }
    const AmountSelector& Selector() const { return selector_; }
    AmountSelector& Selector() { return selector_; }

    // ConfirmingWindow: the sale question answered.
    void Confirm() override { SendSellRequest(); }
    void EnableControls() override { SetControlsEnabled(true); }

  private:
    const SellItemEntry* Selected() const;
    void FillTab();
    void AddItemRow(const SellItemEntry& entry, std::size_t index);
    void InitAmountForSelection();
    void OnSelectionChanged() override;
    void UpdateTotal() override;
    void UpdateShownState() override;

    std::array<std::vector<SellItemEntry>, kTabCount> tabs_;
    // The entries of the list, as its rows name them.
    const std::vector<SellItemEntry>* listed_ = nullptr;
    std::uint32_t currentTab_ = kFirstTab;
    std::int32_t shopType_ = shop::kNoType;
    std::uint64_t carriedMoney_ = 0;
    shop::DealTotal total_;
    KQ_ItemIDPack selection_{0, 0xFFFFFFFF};
    CUiGauge* indicator_ = nullptr;
    CUiControl* buyTab_ = nullptr;
    CUiRadioGroup* tabGroup_ = nullptr;
    CUiLabel* money_ = nullptr;
    CUiLabel* totalLabel_ = nullptr;
    CUiControl* sellButton_ = nullptr;
    CUiControl* cancelButton_ = nullptr;
};

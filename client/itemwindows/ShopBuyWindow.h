#pragma once

#include <cstdint>
#include <vector>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/AnsweringWindows.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/LostCamp.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/ThumbnailTcbs.h"
#include "client/itemwindows/ShopControls.h"
#include "client/playerdata/ShopListRecords.h"
#include "client/protocol/ItemIdentityRecords.h"
#include "qn/math/QnMath.h"

class CUiControl;
class CUiGauge;
class CUiLabel;

// Where the buy window was opened: a town facility, a camp (its id pack) or the shop a player's machine
// runs (the player, the machine's template and where it stood, km). The key pair is the town and the
// facility id every buy request carries.
struct ShopContext {
    static constexpr std::int32_t kNone = 0, kFacility = 1, kCamp = 2, kPlayerVehicle = 3;

    std::int32_t kind = kNone;
    std::int32_t townId = -1;
    std::int32_t facilityId = -1;
    KQ_ItemIDPack camp{0, 0xFFFFFFFF};
    std::int32_t targetPlayerId = -1;
    std::uint32_t targetVehicleTemplateId = 0xFFFFFFFF;
    tagQN_3DVECTOR referencePosition{};
};

// The goods of a shop (window 269): the list of what it offers with the price, the amount to buy and its
// total, and the purchase. It asks before buying when the option says so, pays from the bank after a second
// question when the carried money is short, and waits for the replies with its controls disabled.
class ShopBuyWindow : public GameWindow,
                      public ShopDealNotifications,
                      public CampServiceWindow,
                      public PayingWindow,
                      public PurchasingWindow {
  public:
    static constexpr std::int32_t kId = window_id::kShopBuy;
    static constexpr std::uint32_t kIndicator = 200, kSellTab = 201, kList = 202, kCount = 203, kSlider = 204,
                                   kField = 205, kPlusOne = 206, kMinusOne = 207, kPlusTen = 208,
                                   kPlusHundred = 209, kToMaximum = 210, kToMinimum = 211,
                                   kMaximumLabel = 212, kMoney = 214, kTotal = 216, kBuyButton = 217,
                                   kCancelButton = 218;

    ShopBuyWindow() : GameWindow(kId), ShopDealNotifications({kList, kSlider, kField}) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    int OnMouseMove(std::uintptr_t wParam, std::int16_t x, std::int16_t y) override;
    // A player-run vehicle shop is checked every frame.
    void OnFrame() override;
    // Everything but the context's kind and key pair, which the opener sets next.
    void Reset() override;
    // The list built again from the goods, the selection kept when still offered, the money shown.
    void Refresh() override;

    // The openers: where, what and which shop type.
    void SetFacilitySource(std::int32_t townId, std::int32_t facilityId);
    void SetCampSource(std::int32_t townId, std::int32_t facilityId, const KQ_ItemIDPack& camp);
    void SetPlayerVehicleSource(std::int32_t townId, std::int32_t facilityId, std::int32_t playerId,
                                std::uint32_t vehicleTemplateId, const tagQN_3DVECTOR& position);
    void SetGoods(const std::vector<ShopGoodsGroup>& sections) { sections_ = sections; }
    void SetShopType(std::int32_t type) { shopType_ = type; }

    // The buy button: the refusals, the question and the money check, then the purchase.
    void Buy();
    // The purchase requests, paid from the bank (1) or the carried money (0); the wait for their replies.
    void SendBuyRequests(std::int32_t bankFlag);
    // False, after the box and the window's close, when the machine running the shop is gone or moved.
    bool CheckMobileShopNearby();
    void Close();
    void SwitchToSell();
    void SetControlsEnabled(bool enabled);
    // The amount set up for the selected goods: one unit when any can be bought.
    void InitAmountForSelection();

    // The most of the goods the player can take now.
    std::uint64_t GetShopMaxBuyAmount(std::uint32_t templateId) const;

    const ShopContext& Context() const { return context_; }
    std::int32_t ShopType() const { return shopType_; }
    std::uint64_t Total() const { return total_.value; }
    const AmountSelector& Selector() const { return selector_; }
    AmountSelector& Selector() { return selector_; }

    // CampServiceWindow
    bool ServesCamp(const KQ_ItemIDPack& target) const override;
    // PayingWindow: the total, never payable when it overflowed.
    std::uint64_t Price() const override;
    void PayFrom(PaySource source) override { SendBuyRequests(source == PaySource::Bank ? 1 : 0); }
    void CancelPayment() override { SetControlsEnabled(true); }
    void AwaitBankAnswer() override { SetControlsEnabled(false); }
    // PurchasingWindow
    std::int32_t ShopMode() const override { return shopType_; }
    void EndPurchaseWait() override;
    std::int32_t SelectedGoodsTemplate() const override { return selectedTemplate_; }

  private:
    const ShopItemEntry* EntryOf(std::int32_t index) const;
    const ShopItemEntry* Selected() const;
    void AddGoodsRow(const ShopItemEntry& entry, std::size_t index);
    bool IsUnavailable(std::uint32_t templateId) const;
    void OnSelectionChanged() override;
    void UpdateTotal() override;
    // A refusal the player closes: the controls come back with the window in front.
    void Notice(MessageBoxOp op, const std::u16string& name = {});
    void AskBankOrBuy();
    std::int32_t SendVehicleShopRequest(std::int32_t bankFlag);
    bool CheckContextStillValid();
    std::int32_t SendGoodsRequests(std::int32_t bankFlag);
    void UpdateShownState() override;

    ShopContext context_;
    std::vector<ShopGoodsGroup> sections_;
    // The entries of every section in order, as the rows name them.
    std::vector<const ShopItemEntry*> entries_;
    std::int32_t shopType_ = shop::kNoType;
    std::uint64_t carriedMoney_ = 0;
    shop::DealTotal total_;
    std::int32_t selectedTemplate_ = -1;
    std::int32_t previousTemplate_ = -1;
    CUiGauge* indicator_ = nullptr;
    CUiControl* sellTab_ = nullptr;
    CUiLabel* money_ = nullptr;
    CUiLabel* totalLabel_ = nullptr;
    CUiControl* buyButton_ = nullptr;
    CUiControl* cancelButton_ = nullptr;
};

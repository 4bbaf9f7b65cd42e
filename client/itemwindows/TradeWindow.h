#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/ItemListView.h"
#include "client/itemwindows/TradeWindowBase.h"
#include "client/protocol/ItemIdentityRecords.h"

// The player's side of an exchange with another player (window 271): what the player put up (the
// contents of the own trade container), what the partner put up (the swap state's offers), the partner's
// name and a message line that follows the handshake. Items and money dropped on it while the exchange is
// open go into the trade container; accept starts the handshake, cancel (and hiding the window while an
// exchange runs) ends it and gives the own offer back.
class TradeWindow : public TradeWindowBase {
  public:
    static constexpr std::int32_t kId = window_id::kTrade;
    static constexpr std::uint32_t kOwnList = 206, kOwnCount = 207, kPartnerList = 210, kPartnerCount = 211;
    static constexpr std::uint32_t kCapacity = 5;
    // The phase in which items may be dropped, and the one of a refusal by the other side.
    static constexpr std::int32_t kOpenPhase = 3, kRefusedPhase = 7;

    TradeWindow() : TradeWindowBase(kId) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    int OnMouseMove(std::uintptr_t wParam, std::int16_t x, std::int16_t y) override;
    // Accept disabled, both offers and moneys cleared, no title.
    void Reset() override;
    // Rebuilds both offers; accept is enabled while either side offers something.
    void Refresh() override;
    // The own side is ready: the partner is asked to reply, or the exchange ends when the partner is gone.
    void OnAccept() override;
    void OnCancel() override { CancelTrade(); }
    // Ends the exchange: the partner is told unless nothing was started, the own trade container goes
    // back to the player, and the window closes.
    void CancelTrade();

    bool IsAcceptEnabled() const { return acceptEnabled_; }
    const std::vector<KQ_ItemIDPack>& OwnOffer() const { return ownOffer_; }
    std::size_t PartnerOfferCount() const { return partnerOfferCount_; }

  private:
    void RefreshOwnOffer();
    void RefreshPartnerOffer();
    void SetAcceptEnabled(bool enabled);
    void OnDrop();
    void TakeWorldMachine(std::uint64_t itemId);
    void TakeOwnItem(const KQ_ItemIDPack& item, const KQ_ItemIDPack& source, std::int32_t sourceKind);

    bool acceptEnabled_ = false;
    std::vector<KQ_ItemIDPack> ownOffer_;
    std::size_t partnerOfferCount_ = 0;
    ItemTableView ownList_;
    ItemTableView partnerList_;
};

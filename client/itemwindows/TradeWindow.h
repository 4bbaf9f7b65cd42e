#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/protocol/ItemIdentityRecords.h"

// The player's side of an exchange with another player (window 271): what the player put up (the
// contents of the own trade container), what the partner put up (the swap state's offers), the partner's
// name and a message line that follows the handshake.
class TradeWindow : public GameWindow, public TitledWindow, public MessageLineWindow {
  public:
    TradeWindow() : GameWindow(window_id::kTrade) {}

    void SetTitleText(const std::u16string& text) override { title_ = text; }
    void SetOwnName(const std::u16string& name) { ownName_ = name; }
    const std::u16string& OwnName() const { return ownName_; }
    void SetMessageText(const std::u16string& text) override { message_ = text; }
    const std::u16string& TitleText() const { return title_; }
    const std::u16string& MessageText() const { return message_; }
    bool IsAcceptEnabled() const { return acceptEnabled_; }

    // Accept disabled, both offers and moneys cleared, no title.
    void Reset() override;
    // Rebuilds both offers; accept is enabled while either side offers something.
    void Refresh() override;
    // Ends the exchange: the partner is told unless nothing was started, the own trade container goes
    // back to the player, and the window closes.
    void CancelTrade();

    const std::vector<KQ_ItemIDPack>& OwnOffer() const { return ownOffer_; }
    std::size_t PartnerOfferCount() const { return partnerOfferCount_; }

  private:
    std::u16string ownName_;
    std::u16string title_;
    std::u16string message_;
    bool acceptEnabled_ = false;
    std::vector<KQ_ItemIDPack> ownOffer_;
    std::uint64_t ownMoney_ = 0;
    std::uint64_t partnerMoney_ = 0;
    std::size_t partnerOfferCount_ = 0;
};

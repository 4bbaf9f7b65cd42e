#include "client/itemwindows/TradeWindow.h"

#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/session/SwapHandlers.h"

namespace {

constexpr std::int32_t kRefusedPhase = 7;
constexpr std::int32_t kAmountDialog = 282;

}  // namespace

void TradeWindow::Reset() {
    acceptEnabled_ = false;
    ownOffer_.clear();
    ownMoney_ = 0;
    partnerMoney_ = 0;
    partnerOfferCount_ = 0;
    title_.clear();
}

void TradeWindow::Refresh() {
    ClientSession& session = *GetClientSession();
    std::vector<KQ_ItemIDPack> contents;
    SimpleItemInfo tradeContainer;
    if (session.GetSlot9SpecialContainer(tradeContainer) &&
        session.GetContainerList(tradeContainer._item_id, contents)) {
        ownOffer_.clear();
        for (const KQ_ItemIDPack& entry : contents) {
            if (kqItemTemplateUtil::Instance().IsMoneyTemplate(entry._templateID)) {
                session.GetItemCount(entry._itemID, ownMoney_);
            } else {
                ownOffer_.push_back(entry);
            }
        }
    }
    partnerOfferCount_ = 0;
    for (const SwapOfferEntry& offer : session.GetSwapItemState()->offeredItems) {
        const auto templateId = static_cast<std::uint32_t>(offer.templateId);
        if (kqItemTemplateUtil::Instance().IsMoneyTemplate(templateId)) {
            partnerMoney_ = static_cast<std::uint64_t>(offer.count);
        } else if (session.Registry().GetItemTemplate(templateId)) {
            ++partnerOfferCount_;
        }
    }
    acceptEnabled_ = !ownOffer_.empty() || partnerOfferCount_ != 0 || ownMoney_ > 0 || partnerMoney_ > 0;
}

void TradeWindow::CancelTrade() {
    ClientSession& session = *GetClientSession();
    SwapItemState& swap = *session.GetSwapItemState();
    if (swap.phase != 0 && swap.phase != kRefusedPhase)
        CreateRequestSwapCancelTcb(static_cast<std::uint32_t>(swap.partner));
    ReturnTradeContainerItems();
    Refresh();
    for (std::int32_t id :
         {window_id::kBackpack, window_id::kContainer, window_id::kWeapon, window_id::kWeaponList})
        RefreshWindow(id);
    HideWindow(kAmountDialog);
    swap.Reset();
    swap.phase = 0;
    Hide();
    Reset();
}

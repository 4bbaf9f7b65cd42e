/*
 * Fills the backpack's rows and money label from the session and turns drags and drops into moves,
 * pick-ups or amount windows. A drop is routed by the window it came from; loot and items from the
 * world both end in PickUpItem, which sends a request for a single piece and asks for the amount
 * otherwise. For items, the template's kind flag decides whether they may enter, and a flag of 0
 * leads to a notice instead. Item data is looked up in the session when it is needed, not kept
 * here.
 */
#include "client/itemwindows/BackpackWindow.h"

#include <array>
#include <vector>

#include "client/gamewindow/ItemDrags.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/gamewindow/WindowGates.h"
#include "client/gamewindow/WindowTips.h"
#include "client/itemwindows/DevelopWindow.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/UiManager.h"
#include "client/ui/UiText.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiListView.h"

namespace {

constexpr std::int32_t kBackpackPlace = 0;
constexpr std::int32_t kBackpackKind = 0;

ClientSession& Session() { return *GetClientSession(); }

}  // namespace

void BackpackWindow::OnAttached() {
    moneyLabel_ = Bind<CUiLabel>(kMoneyLabel);
    if (auto* list = Bind<CUiListView>(kList))
        table_.Attach(list, Bind<CUiLabel>(kCount), kCapacity, ItemTip::kInventory);
}

void BackpackWindow::Refresh() {
    Refill();
    UpdateMoneyLabel();
}

void BackpackWindow::Refill() {
    SimpleItemInfo backpack;
    // The call is made with or without a backpack in place 0; null tells FillRows that there is
    // none.
    FillRows(Session().GetWornSimpleItemInfo(kBackpackPlace, backpack) ? &backpack : nullptr);
}

void BackpackWindow::UpdateMoneyLabel() {
    std::uint64_t carried = 0;
    // When the carried money cannot be read the label keeps its old text.
    if (!moneyLabel_ || !GetCarriedMoney(carried)) return;
    auto shown = static_cast<std::int64_t>(carried);
    if (const auto* handIn =
            GameWindowRegistry::GetInstance().FindShown<HandInOfferWindow>(window_id::kTradeList)) {
        const std::int64_t offered = handIn->OfferedMoney();
        // Carrying 1000 with 300 offered shows 700. With 1200 offered it shows 0, as a negative
        // difference would turn into a huge number in the unsigned cast below. A hidden hand-in
        // window subtracts nothing.
        shown = shown > offered ? shown - offered : 0;
    }
    std::u16string text;
    UiFormatGroupedNumber(text, static_cast<std::uint64_t>(shown));
    moneyLabel_->SetText(text);
}

void BackpackWindow::OnDragBegin(std::uint32_t senderId) {
    if (!BackpackActionGate() || IsItemAmountOpen()) return;
    if (senderId == kList) {
        KQ_ItemIDPack item;
        // A row has to lie under the cursor as well as be selected; without that test a drag from
        // the empty part of the list would carry the item selected earlier.
        if (table_.List() && table_.GetRowAtCursor() >= 0 && table_.GetSelectedItem(item))
            BeginOwnedItemDrag(kId, kList, item);
    } else if (senderId == kMoneyPicture || senderId == kMoneyLabel) {
        SimpleItemInfo money;
        if (Session().GetMoneyIdPack(money))
            BeginOwnedItemDrag(kId, kMoneyPicture,
                               {money._item_id, static_cast<std::uint32_t>(money._item_template_id)});
    }
}

void BackpackWindow::OnDropFromWindow(const ItemDragPayload& payload) {
    switch (payload.sourceWindowId) {
        case window_id::kBank:
            OnDropFromBank(payload);
            break;
        case window_id::kLoot:
            OnDropFromLoot(payload);
            break;
        case window_id::kDevelopB:
            OnDropFromDevelopWindow(payload);
            break;
        default:
            break;
    }
}

// The source element ids come from the bank's layout but are compared with this window's
// constants, so both windows have to use the same ids for the money picture, the money label and
// the list.
void BackpackWindow::OnDropFromBank(const ItemDragPayload& payload) {
    const std::uint32_t templateId = payload.item._templateID;
    if (payload.sourceElementId == kMoneyPicture || payload.sourceElementId == kMoneyLabel) {
        if (!kqItemTemplateUtil::Instance().IsMoneyTemplate(templateId)) return;
        // The sum is not known yet, so the bank opens its own withdrawal amount and no request is
        // made here.
        if (auto* bank = GameWindowRegistry::GetInstance().Find<ItemDropWindow>(window_id::kBank))
            bank->OpenWithdrawMoneyAmount();
    } else if (payload.sourceElementId == kList) {
        if (!GetItemTemplateKindFlag(templateId)) {
            PostCannotPutItem(kBackpackKind);
            return;
        }
        MoveOwnedItem(kId, kList, payload.sourceKind, payload.sourcePack, payload.item, kBackpackPlace);
    }
}

void BackpackWindow::OnDropFromDevelopWindow(const ItemDragPayload& payload) {
    if (!GetItemTemplateKindFlag(payload.item._templateID)) {
        PostCannotPutItem(kBackpackKind);
        return;
    }
    std::uint64_t count = 0;
    auto* develop = GameWindowRegistry::GetInstance().Find<DevelopWindow>(payload.sourceWindowId);
    // The whole count goes back at once without asking for an amount. If the window or the count
    // is not found, the drop does nothing.
    if (develop && Session().GetItemCount(payload.item._itemID, count))
        develop->MoveToBackpack(payload.item, count);
}

void BackpackWindow::OnDropFromLoot(const ItemDragPayload& payload) {
    SpaceItemEntry entry;
    // The drag carries only ids, so the record is read again from the loot cache. If it is gone or
    // now has another template, the drop ends without a notice.
    if (!Session().LootCache().FindRecord(payload.item._itemID, entry) ||
        entry.item.TemplateID != payload.item._templateID)
        return;
    if (GetItemTemplateKindFlag(entry.item.TemplateID))
        PickUpItem(entry.item);
    else
        PostCannotPutItem(kBackpackKind);
}

void BackpackWindow::TakeSpaceItem(const KQ_SpaceCoordItem& item) {
    // An unknown template stops here silently, before the flag test could post a notice about it.
    if (!Session().Registry().GetItemTemplate(item.TemplateID)) return;
    if (GetItemTemplateKindFlag(item.TemplateID))
        PickUpItem(item);
    else
        PostCannotPutItem(kBackpackKind);
}

void BackpackWindow::PickUpItem(const KQ_SpaceCoordItem& item) {
    // Besides ending empty pick-ups, this keeps a negative count out of the unsigned cast below.
    if (item.ItemCount <= 0) return;
    const bool money = kqItemTemplateUtil::Instance().IsMoneyTemplate(item.TemplateID);
    SimpleItemInfo destination;
    // Money needs the purse's id pack and an item the worn backpack; without its destination
    // nothing is sent or opened.
    if (!(money ? Session().GetMoneyIdPack(destination) : Session().GetWornSlot0SimpleItemInfo(destination)))
        return;
    const auto count = static_cast<std::uint64_t>(item.ItemCount);
    // One piece leaves nothing to ask, so its room is checked and its request made here. From 2 on
    // the amount window takes over, and no room is checked before it opens.
    if (count == 1) {
        if (!HasBackpackRoom(item.TemplateID, 1)) {
            GetMessageBoxStatic().ShowMsgContainerFull(kBackpackKind, static_cast<std::uint32_t>(kId),
                                                       nullptr);
            // A refused single piece also ends the drag the UI manager still holds.
            CUiManager::GetInstance().SetDragObject(nullptr);
        } else if (money) {
            CreateRequestPickUpItemTcb(item.ItemID, count, 0);
        } else {
            CreateRequestPutDownItemTcb2(item.ItemID, destination._item_id, 1);
        }
        return;
    }
    // The place is passed where the bank window passes a storage kind (2 or 10); this works
    // because the backpack's place and kind are both 0.
    OpenPickUpAmountWindow(item,
                           {destination._item_id, static_cast<std::uint32_t>(destination._item_template_id)},
                           money ? kCarriedMoneySection : kBackpackPlace, kId);
}

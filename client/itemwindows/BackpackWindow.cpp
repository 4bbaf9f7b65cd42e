#include "client/itemwindows/BackpackWindow.h"

#include <array>
#include <vector>

#include "client/gamewindow/ItemDrags.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/gamewindow/WindowGates.h"
#include "client/gamewindow/WindowTips.h"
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

constexpr std::uint32_t kListSelection = 256;
constexpr std::int32_t kBackpackPlace = 0;
constexpr std::int32_t kBackpackKind = 0;
// The bank waits in these modes while one of its money amount windows is open.
constexpr std::int32_t kBankDepositMode = 2, kBankWithdrawMode = 3;
// The windows that own an item amount while they are shown: the bank's two money amounts and the
// pick-up and put-down amounts.
constexpr std::array<std::int32_t, 4> kAmountWindows = {267, 268, 280, 281};

ClientSession& Session() { return *GetClientSession(); }

const HandInOfferWindow* ShownHandIn() {
    return GameWindowRegistry::GetInstance().FindShown<HandInOfferWindow>(window_id::kTradeList);
}

// The class types whose items the backpack's content list is read for.
bool ListsContents(std::uint32_t templateId) {
    const std::int32_t type = kqItemTemplateUtil::Instance().ClassType(templateId);
    return kqItemTemplateUtil::HoldsItems(type);
}

// Whether an open operation on items forbids a drag out of the backpack.
bool DragRefused() {
    if (!BackpackActionGate()) return true;
    const std::int32_t bankMode = PendingModeOf(window_id::kBank);
    if (bankMode == kBankDepositMode || bankMode == kBankWithdrawMode) return true;
    for (std::int32_t id : kAmountWindows)
        if (IsWindowShown(id)) return true;
    return false;
}

}  // namespace

void BackpackWindow::OnAttached() {
    moneyLabel_ = Bind<CUiLabel>(kMoneyLabel);
    if (auto* list = Bind<CUiListView>(kList))
        table_.Attach(list, Bind<CUiLabel>(kCount), kCapacity, ItemTip::kInventory);
}

void BackpackWindow::Reset() {
    if (table_.List()) table_.Clear();
}

void BackpackWindow::Refresh() {
    Refill();
    UpdateMoneyLabel();
}

void BackpackWindow::RequestThumbnailReload() {
    if (IsShown()) GameWindow::RequestThumbnailReload();
}

void BackpackWindow::Refill() {
    if (!table_.List()) return;
    KQ_ItemIDPack selected;
    const bool hadSelection = table_.GetSelectedItem(selected);
    table_.Clear();
    SimpleItemInfo backpack;
    if (!Session().GetWornSimpleItemInfo(kBackpackPlace, backpack)) return;
    std::vector<KQ_ItemIDPack> contents;
    if (ListsContents(static_cast<std::uint32_t>(backpack._item_template_id)) &&
        !Session().GetContainerList(backpack._item_id, contents))
        return;
    const HandInOfferWindow* handIn = ShownHandIn();
    for (const KQ_ItemIDPack& entry : contents) {
        std::uint64_t offered = 0;
        if (!handIn || !handIn->FindOfferedItem(entry, offered)) {
            table_.AddItem(entry);
            continue;
        }
        // A whole item in the hand-in is not listed; of a stack, what is left.
        if (!IsCountableItemTemplate(entry._templateID)) continue;
        std::uint64_t count = 0;
        if (!Session().GetItemCount(entry._itemID, count) || count <= offered) continue;
        if (!Session().Registry().GetItemTemplate(entry._templateID)) break;
        table_.AddItemWithCount(entry, count - offered);
    }
    table_.Sort();
    if (hadSelection) table_.SelectItem(selected);
    if (table_.GetSelectedIndex() < 0 && table_.GetCount() > 0) table_.SelectRow(0);
}

void BackpackWindow::UpdateMoneyLabel() {
    std::uint64_t carried = 0;
    if (!moneyLabel_ || !GetCarriedMoney(carried)) return;
    auto shown = static_cast<std::int64_t>(carried);
    if (const HandInOfferWindow* handIn = ShownHandIn()) {
        const std::int64_t offered = handIn->OfferedMoney();
        shown = shown > offered ? shown - offered : 0;
    }
    std::u16string text;
    UiFormatGroupedNumber(text, shown);
    moneyLabel_->SetText(text);
}

void BackpackWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    switch (code) {
        case ui_notify::kCommand:
            table_.OnListNotify(senderId, static_cast<std::int32_t>(argument));
            break;
        case ui_notify::kShown:
            Refresh();
            break;
        case kListSelection:
            if (senderId == kList) DropItemTooltip();
            break;
        case ui_notify::kDragBegun:
            OnDragBegin(senderId);
            break;
        case ui_notify::kDroppedOn:
            OnDrop();
            break;
        default:
            break;
    }
    GameWindow::OnNotify(senderId, code, argument);
}

int BackpackWindow::OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) {
    ListWindowOnMouseMove(*this, table_);
    return GameWindow::OnMouseMove(wParam, x, y);
}

void BackpackWindow::OnDragBegin(std::uint32_t senderId) {
    if (DragRefused()) return;
    if (senderId == kList) {
        KQ_ItemIDPack item;
        if (table_.List() && table_.GetRowAtCursor() >= 0 && table_.GetSelectedItem(item))
            BeginOwnedItemDrag(kId, kList, item);
    } else if (senderId == kMoneyPicture || senderId == kMoneyLabel) {
        SimpleItemInfo money;
        if (Session().GetMoneyIdPack(money))
            BeginOwnedItemDrag(kId, kMoneyPicture,
                               {money._item_id, static_cast<std::uint32_t>(money._item_template_id)});
    }
}

void BackpackWindow::OnDrop() {
    CUiManager& manager = CUiManager::GetInstance();
    const auto* payload = dynamic_cast<const ItemDragPayload*>(manager.GetDragObject());
    if (!payload || !payload->IsItem()) return;
    if (payload->IsSourceUnset()) {
        SpaceItemEntry entry;
        if (Session().SpaceItems().GetSpaceCoordItemEx(payload->item._itemID, entry))
            TakeSpaceItem(entry.item);
    } else {
        OnDropFromWindow(*payload);
    }
    manager.SetDragObject(nullptr);
}

void BackpackWindow::OnDropFromWindow(const ItemDragPayload& payload) {
    switch (payload.sourceWindowId) {
        case window_id::kBank:
            OnDropFromBank(payload);
            break;
        case window_id::kLoot:
            OnDropFromLoot(payload);
            break;
        default:
            break;
    }
}

void BackpackWindow::OnDropFromBank(const ItemDragPayload& payload) {
    const std::uint32_t templateId = payload.item._templateID;
    if (payload.sourceElementId == kMoneyPicture || payload.sourceElementId == kMoneyLabel) {
        if (!kqItemTemplateUtil::Instance().IsMoneyTemplate(templateId)) return;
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

void BackpackWindow::OnDropFromLoot(const ItemDragPayload& payload) {
    SpaceItemEntry entry;
    if (!Session().LootCache().FindRecord(payload.item._itemID, entry) ||
        entry.item.TemplateID != payload.item._templateID)
        return;
    if (GetItemTemplateKindFlag(entry.item.TemplateID))
        PickUpItem(entry.item);
    else
        PostCannotPutItem(kBackpackKind);
}

void BackpackWindow::TakeSpaceItem(const KQ_SpaceCoordItem& item) {
    if (!Session().Registry().GetItemTemplate(item.TemplateID)) return;
    if (GetItemTemplateKindFlag(item.TemplateID))
        PickUpItem(item);
    else
        PostCannotPutItem(kBackpackKind);
}

void BackpackWindow::PickUpItem(const KQ_SpaceCoordItem& item) {
    if (item.ItemCount <= 0) return;
    const bool money = kqItemTemplateUtil::Instance().IsMoneyTemplate(item.TemplateID);
    SimpleItemInfo destination;
    if (!(money ? Session().GetMoneyIdPack(destination) : Session().GetWornSlot0SimpleItemInfo(destination)))
        return;
    const auto count = static_cast<std::uint64_t>(item.ItemCount);
    if (count == 1) {
        if (!HasBackpackRoom(item.TemplateID, 1)) {
            GetMessageBoxStatic().ShowMsgContainerFull(kBackpackKind, static_cast<std::uint32_t>(kId),
                                                       nullptr);
            CUiManager::GetInstance().SetDragObject(nullptr);
        } else if (money) {
            CreateRequestPickUpItemTcb(item.ItemID, count, 0);
        } else {
            CreateRequestPutDownItemTcb2(item.ItemID, destination._item_id, 1);
        }
        return;
    }
    OpenPickUpAmountWindow(item,
                           {destination._item_id, static_cast<std::uint32_t>(destination._item_template_id)},
                           money ? kCarriedMoneySection : kBackpackPlace, kId);
}

/*
 * Shows the bank's contents split over a backpack tab and a vehicle tab, and turns drops into
 * deposits. Refill reads the container from the session and keeps the entries whose kind flag
 * matches the tab. OnDrop sorts a drop by its source: an item from the world, a row of a carried
 * container or the carried money. Single pieces are requested at once, while larger counts and
 * money from the backpack first go through an amount window. mode_ holds this together: drags and
 * new money amounts start only from kIdle, and Close sets kClosed.
 */
#include "client/itemwindows/BankWindow.h"

#include <vector>

#include "client/gamewindow/CapacityChecks.h"
#include "client/gamewindow/ItemDrags.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/WindowGates.h"
#include "client/gamewindow/WindowTips.h"
#include "client/itemwindows/AmountDialogWindows.h"
#include "client/itemwindows/BankMoneyWindow.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/SpaceItemStore.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/UiManager.h"
#include "client/ui/UiText.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiListView.h"
#include "client/ui/widgets/UiRadioButton.h"
#include "client/ui/widgets/UiRadioGroup.h"

namespace {

constexpr std::int32_t kBankPlace = 2;
constexpr std::int32_t kBankKind = 2, kBankMoneyKind = 10;
// Control ids of other windows, repeated here to recognise drag sources. 200 is the money picture
// in the backpack but the list in the container, so OnDrop tests an id only together with its
// window.
constexpr std::uint32_t kBackpackList = 202, kBackpackMoneyPicture = 200, kBackpackMoneyLabel = 201;
constexpr std::uint32_t kContainerList = 200;
constexpr std::uint32_t kCloseButton = 0;
constexpr std::int32_t kToBankMoney = 1;

ClientSession& Session() { return *GetClientSession(); }

KQ_ItemIDPack PackOf(const SimpleItemInfo& info) {
    return {info._item_id, static_cast<std::uint32_t>(info._item_template_id)};
}

bool IsVehicleItem(std::uint32_t templateId) {
    return kqItemTemplateUtil::Instance().IsVehicleTemplate(templateId);
}

bool HasBankRoom(std::uint32_t templateId, std::uint64_t count) {
    return CanAddToBank(static_cast<std::int32_t>(templateId), count,
                        GetItemTemplateKindFlag(templateId) != 0) != 0;
}

void ShowBankFull(std::int32_t kind) {
    GetMessageBoxStatic().ShowMsgContainerFull(kind, static_cast<std::uint32_t>(BankWindow::kId), nullptr);
}

// Whether the amount window's operation takes from or puts into the bank or its money.
bool WorksOnBank(std::int32_t windowId, const AmountRequest& request) {
    const auto isBank = [](std::int32_t kind) { return kind == kBankKind || kind == kBankMoneyKind; };
    switch (windowId) {
        case AmountDialogWindow279::kId:
            return isBank(request.sourceKind) || isBank(request.section);
        case AmountDialogWindow280::kId:
            return isBank(request.section);
        default:
            return isBank(request.sourceKind);
    }
}

}  // namespace

void BankWindow::OnAttached() {
    moneyLabel_ = Bind<CUiLabel>(kMoneyLabel);
    tabs_ = Bind<CUiRadioGroup>(kTabs);
    if (tabs_) tabs_->Select(kBackpackTab, false, false);
    if (auto* list = Bind<CUiListView>(kList))
        table_.Attach(list, Bind<CUiLabel>(kCount), kCapacity, ItemTip::kInventory);
}

bool BankWindow::BackpackTabChecked() const {
    const CUiRadioButton* checked = tabs_ ? tabs_->GetChecked() : nullptr;
    // Without a tab group or a checked button the backpack tab is assumed; only a checked vehicle
    // tab gives false.
    return !checked || checked->GetId() != kVehicleTab;
}

void BankWindow::Refresh() {
    Refill(BackpackTabChecked());
    UpdateAmountLabel();
}

void BankWindow::Refill(bool backpackFlag) {
    if (!table_.List()) return;
    KQ_ItemIDPack selected;
    // The selection is remembered before Clear removes it and is set again after sorting, so a
    // refresh does not lose the player's row.
    const bool hadSelection = table_.GetSelectedItem(selected);
    table_.Clear();
    SimpleItemInfo bank;
    std::vector<KQ_ItemIDPack> contents;
    // The table has already been emptied, so it stays empty when no bank is in place 2, when its
    // template holds no items or when its contents cannot be read.
    if (!Session().GetWornSimpleItemInfo(kBankPlace, bank) ||
        !kqItemTemplateUtil::Instance().TemplateHoldsItems(PackOf(bank)._templateID) ||
        !Session().GetContainerList(bank._item_id, contents))
        return;
    for (const KQ_ItemIDPack& entry : contents)
        if (Session().Registry().GetItemTemplate(entry._templateID) &&
            (GetItemTemplateKindFlag(entry._templateID) != 0) == backpackFlag)
            table_.AddItem(entry);
    table_.Sort();
    if (hadSelection) table_.SelectItem(selected);
}

void BankWindow::AddNewItem(const KQ_ItemIDPack& item) {
    if (!table_.List() || !Session().Registry().GetItemTemplate(item._templateID)) return;
    const bool backpackFlag = GetItemTemplateKindFlag(item._templateID) != 0;
    if (BackpackTabChecked() != backpackFlag) {
        // Switching the tab refills the table from the session, which brings the new item in with
        // the rest; adding it here as well would list it twice. This relies on the session already
        // holding the item.
        ShowTabOf(backpackFlag);
    } else {
        table_.AddItem(item);
        table_.Sort();
    }
    table_.SelectItem(item);
}

void BankWindow::UpdateAmountLabel() {
    if (!moneyLabel_) return;
    std::uint64_t amount = 0;
    // Money that cannot be read shows as 0, where the backpack's label would keep its old text.
    std::u16string text = u"0";
    if (GetBankMoney(amount)) UiFormatGroupedNumber(text, amount);
    moneyLabel_->SetText(text);
}

void BankWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    switch (code) {
        case ui_notify::kFrame:
            // Checked on each frame, so the bank closes as soon as CheckFacility fails while it is
            // used through an NPC shop.
            if (UseState() == ShopSource::kNpcShop && !CheckFacility()) Close();
            break;
        case ui_notify::kCommand:
            table_.OnListNotify(senderId, static_cast<std::int32_t>(argument));
            // The tab is taken from the sender and not from the checked button, so it does not
            // matter whether the group has already moved its check.
            if (senderId == kBackpackTab || senderId == kVehicleTab) Refill(senderId == kBackpackTab);
            if (senderId == kCloseButton) Close();
            break;
        // The two drag codes are fully handled here and return; the other codes go on to
        // FacilityWindow, even after Close.
        case ui_notify::kDragBegun:
            OnDragBegin(senderId);
            return;
        case ui_notify::kDroppedOn:
            OnDrop();
            return;
        default:
            break;
    }
    FacilityWindow::OnNotify(senderId, code, argument);
}

int BankWindow::OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) {
    ListWindowOnMouseMove(*this, table_);
    return FacilityWindow::OnMouseMove(wParam, x, y);
}

void BankWindow::Close() {
    for (std::int32_t id : {BankMoneyWindow::kWithdrawId, BankMoneyWindow::kDepositId})
        if (IsWindowShown(id)) HideWindow(id);
    for (std::int32_t id :
         {AmountDialogWindow279::kId, AmountDialogWindow280::kId, AmountDialogWindow281::kId}) {
        const auto* amount = GameWindowRegistry::GetInstance().FindShown<AmountDialogWindow>(id);
        // These dialogs serve other storages too, so one is hidden only if its request touches the
        // bank: a 279 from the backpack (0) to the bank (2) goes, one from the backpack to the
        // vehicle (1) stays.
        if (amount && WorksOnBank(id, amount->Request())) HideWindow(id);
    }
    Hide();
    // Set whatever the mode was, so a deposit or withdrawal under way ends together with the bank.
    mode_ = kClosed;
    SetUseState(ShopSource::kNone);
}

void BankWindow::OnDragBegin(std::uint32_t senderId) {
    // No drag starts while a money amount is being asked, which keeps mode_ away from kIdle, or
    // while a pick-up or put-down dialog is shown.
    if (!BankListActionGate() || mode_ != kIdle || IsWindowShown(AmountDialogWindow280::kId) ||
        IsWindowShown(AmountDialogWindow281::kId))
        return;
    if (senderId == kList) {
        KQ_ItemIDPack item;
        if (table_.List() && table_.GetRowAtCursor() >= 0 && table_.GetSelectedItem(item))
            BeginOwnedItemDrag(kId, kList, item);
    } else if (senderId == kMoneyPicture || senderId == kMoneyLabel) {
        SimpleItemInfo money;
        if (Session().GetBankMoneyIdPack(money))
            BeginOwnedItemDrag(kId, kMoneyLabel, PackOf(money));
        else
            UpdateAmountLabel();
    }
}

void BankWindow::OnDrop() {
    CUiManager& manager = CUiManager::GetInstance();
    // The cast gives null both without a drag and for a payload of another type; in those cases
    // the drag object is left as it is.
    const auto* payload = dynamic_cast<const ItemDragPayload*>(manager.GetDragObject());
    if (!payload || !payload->IsItem()) return;
    // A payload without a source window comes from the world. Its record is read again by id, so
    // an item that has vanished meanwhile is not deposited.
    if (payload->IsSourceUnset()) {
        SpaceItemEntry entry;
        if (Session().SpaceItems().GetSpaceCoordItemEx(payload->item._itemID, entry))
            DepositWorldItem(entry.item);
    } else {
        const std::int32_t source = payload->sourceWindowId;
        const auto element = static_cast<std::uint32_t>(payload->sourceElementId);
        if ((source == window_id::kBackpack && element == kBackpackList) ||
            (source == window_id::kContainer && element == kContainerList))
            DepositItem(*payload);
        else if (source == window_id::kBackpack &&
                 (element == kBackpackMoneyPicture || element == kBackpackMoneyLabel))
            BeginDepositMoney();
    }
    // An item drag ends here whether or not the drop was accepted. The payload points at the drag
    // object, so it has to be read before this call.
    manager.SetDragObject(nullptr);
}

void BankWindow::DepositItem(const ItemDragPayload& payload) {
    const std::uint32_t templateId = payload.item._templateID;
    std::uint64_t count = 0;
    SimpleItemInfo bank;
    const ItemTemplate* itemTemplate = Session().Registry().GetItemTemplate(templateId);
    // Vehicles, items without a count or a known template, and a missing bank end the deposit
    // without a notice. The count is tested as a signed number, so one that reads as negative is
    // refused as well.
    if (IsVehicleItem(templateId) || !Session().GetItemCount(payload.item._itemID, count) ||
        static_cast<std::int64_t>(count) <= 0 || !itemTemplate ||
        !Session().GetWornSimpleItemInfo(kBankPlace, bank))
        return;
    const bool backpackFlag = GetItemTemplateKindFlag(templateId) != 0;
    if (count == 1) {
        // The server checks the bank's room again; this spares the request.
        if (!HasBankRoom(templateId, 1)) {
            ShowBankFull(kBankKind);
            return;
        }
        CreateRequestMoveItemTcb(bank._item_id, payload.item._itemID, 1, -1);
        // The tab changes without waiting for the answer, so the tab the item belongs to is
        // already in view when it arrives.
        ShowTabOf(backpackFlag);
        return;
    }
    // For 2 pieces or more the player chooses the amount. The section names the destination, which
    // is also how WorksOnBank recognises the dialog when the bank closes.
    OpenMoveAmountWindow({.sourceKind = payload.sourceKind,
                          .sourcePack = payload.sourcePack,
                          .destinationPack = PackOf(bank),
                          .item = payload.item,
                          .name = itemTemplate->displayName.str(),
                          .count = count,
                          .section = kBankKind,
                          .context = static_cast<std::uint32_t>(kId)});
}

void BankWindow::DepositWorldItem(const KQ_SpaceCoordItem& item) {
    if (IsVehicleItem(item.TemplateID) || !Session().Registry().GetItemTemplate(item.TemplateID) ||
        item.ItemCount <= 0)
        return;
    const bool money = kqItemTemplateUtil::Instance().IsMoneyTemplate(item.TemplateID);
    SimpleItemInfo destination;
    // Money goes to the bank's own money pack and an item into the container in place 2; without
    // that destination nothing happens.
    if (!(money ? Session().GetBankMoneyIdPack(destination)
                : Session().GetWornSimpleItemInfo(kBankPlace, destination)))
        return;
    const auto count = static_cast<std::uint64_t>(item.ItemCount);
    // The room is not checked for a larger count, because the amount to be picked up is not known
    // yet.
    if (count > 1) {
        OpenPickUpAmountWindow(item, PackOf(destination), money ? kBankMoneyKind : kBankKind, kId);
        return;
    }
    if (!HasBankRoom(item.TemplateID, 1)) {
        ShowBankFull(money ? kBankMoneyKind : kBankKind);
        return;
    }
    ShowTabOf(GetItemTemplateKindFlag(item.TemplateID) != 0);
    // Money is picked up with 1 as the target, the value 280 also sends for the bank; an item is
    // sent to the container's id.
    if (money)
        CreateRequestPickUpItemTcb(item.ItemID, count, kToBankMoney);
    else
        CreateRequestPutDownItemTcb2(item.ItemID, destination._item_id, 1);
}

// Leaves the table alone when the wanted tab is already checked. Otherwise Refill gets the flag
// directly, so the right half is listed even without a tab group.
void BankWindow::ShowTabOf(bool backpackFlag) {
    if (BackpackTabChecked() == backpackFlag) return;
    if (tabs_) tabs_->Select(backpackFlag ? kBackpackTab : kVehicleTab, false, false);
    Refill(backpackFlag);
}

void BankWindow::BeginDepositMoney() { BeginMoneyAmount(kDepositing, BankMoneyWindow::kDepositId, true); }
void BankWindow::BeginWithdrawMoney() { BeginMoneyAmount(kWithdrawing, BankMoneyWindow::kWithdrawId, false); }

void BankWindow::BeginMoneyAmount(std::int32_t mode, std::int32_t windowId, bool deposit) {
    auto* amount = GameWindowRegistry::GetInstance().Find<BankMoneyWindow>(windowId);
    if (!amount) return;
    // Asking again for the direction already under way brings its window back to the front with
    // its amount kept. The opposite direction is ignored until the bank is idle.
    if (mode_ == mode) {
        amount->SetModal(true);
        GameWindowRegistry::GetInstance().ActivateWindow(amount);
        return;
    }
    if (mode_ != kIdle) return;
    std::uint64_t available = 0;
    // The money is read before mode_ changes, so a failed reading leaves the bank idle and able to
    // start again.
    if (!(deposit ? GetCarriedMoney(available) : GetBankMoney(available))) {
        if (!deposit) UpdateAmountLabel();
        return;
    }
    // The mode stays set until the money window returns to the bank or the bank closes.
    mode_ = mode;
    amount->Open(available);
}

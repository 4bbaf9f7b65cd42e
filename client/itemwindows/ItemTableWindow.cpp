/*
 * Fills an item table from a container's contents and turns the list's notifications into
 * selection, tooltip, drag and drop handling. Every show calls Refresh, from which a derived
 * window can rebuild the table with FillRows; that takes off what the hand-in window offers at
 * that moment. Drops are sorted here by where the drag came from, and the derived window then acts
 * on them.
 */
#include "client/itemwindows/ItemTableWindow.h"

#include <array>
#include <vector>

#include "client/core/GameWindowIds.h"
#include "client/core/HudPort.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/SimpleItemInfo.h"
#include "client/session/ClientSession.h"
#include "client/ui/UiGeometry.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiListBox.h"
#include "platform/window/WindowMessages.h"

namespace {

constexpr std::uint32_t kListSelection = 256;
constexpr std::int32_t kBankDepositMode = 2, kBankWithdrawMode = 3;
constexpr std::array<std::int32_t, 4> kAmountWindows = {267, 268, 280, 281};

ClientSession& Session() { return *GetClientSession(); }

}  // namespace

// The bank counts by its pending mode alone, even when none of the four amount windows is shown.
bool IsItemAmountOpen() {
    const std::int32_t bankMode = PendingModeOf(window_id::kBank);
    if (bankMode == kBankDepositMode || bankMode == kBankWithdrawMode) return true;
    for (std::int32_t id : kAmountWindows)
        if (IsWindowShown(id)) return true;
    return false;
}

void ItemTableWindow::Reset() {
    if (table_.List()) table_.Clear();
}

void ItemTableWindow::FillRows(const SimpleItemInfo* container) {
    if (!table_.List()) return;
    // The selection has to be read before Clear empties the table it is read from.
    KQ_ItemIDPack selected;
    const bool hadSelection = table_.GetSelectedItem(selected);
    table_.Clear();
    std::vector<KQ_ItemIDPack> contents;
    // A template that holds no items passes with contents empty; one that does must yield its
    // list, or the table stays empty.
    const bool listed = container && (!kqItemTemplateUtil::Instance().TemplateHoldsItems(
                                          static_cast<std::uint32_t>(container->_item_template_id)) ||
                                      Session().GetContainerList(container->_item_id, contents));
    if (!listed) return;
    const auto* handIn =
        GameWindowRegistry::GetInstance().FindShown<HandInOfferWindow>(window_id::kTradeList);
    for (const KQ_ItemIDPack& entry : contents) {
        std::uint64_t offered = 0;
        if (!handIn || !handIn->FindOfferedItem(entry, offered)) {
            table_.AddItem(entry);
            continue;
        }
        // A whole item in the hand-in is not listed; of a stack, what is left.
        if (!IsCountableItemTemplate(entry._templateID)) continue;
        // The test against offered comes before the unsigned subtraction: of 50 with 20 offered,
        // 30 is listed; with 50 offered, the stack is left out instead of being listed as 0.
        std::uint64_t count = 0;
        if (!Session().GetItemCount(entry._itemID, count) || count <= offered) continue;
        if (!Session().Registry().GetItemTemplate(entry._templateID)) break;
        table_.AddItemWithCount(entry, count - offered);
    }
    table_.Sort();
    if (hadSelection) table_.SelectItem(selected);
    // Catches a former selection that is no longer in the table, as when the item has been moved
    // away or fully offered.
    if (table_.GetSelectedIndex() < 0 && table_.GetCount() > 0) table_.SelectRow(0);
}

void ItemTableWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    switch (code) {
        case ui_notify::kCommand:
            table_.OnListNotify(senderId, static_cast<std::int32_t>(argument));
            break;
        case ui_notify::kShown:
            Refresh();
            break;
        case kListSelection:
            if (senderId == listId_) DropItemTooltip();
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

int ItemTableWindow::MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Once taken here, the double click is not passed to the base, even if it hits no row.
    if (message != platform::WM_LBUTTONDBLCLK || CUiManager::GetInstance().GetTopWindow() != this)
        return GameWindow::MsgProc(message, wParam, lParam);
    OnDoubleClick(platform::LowWord(lParam), platform::HighWord(lParam));
    return 1;
}

void ItemTableWindow::OnDoubleClick(int16_t x, int16_t y) {
    CUiListBox* list = table_.List();
    if (!list || GetFocusedChild() != list || !UiRectHolds(list->GetScreenRect(), x, y)) return;
    KQ_ItemIDPack item;
    if (table_.GetRowAtCursor() >= 0 && table_.GetSelectedItem(item)) HudPort::Get().UseFirstAidItem(item);
}

int ItemTableWindow::OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) {
    ListWindowOnMouseMove(*this, table_);
    return GameWindow::OnMouseMove(wParam, x, y);
}

void ItemTableWindow::OnDrop() {
    CUiManager& manager = CUiManager::GetInstance();
    const auto* payload = dynamic_cast<const ItemDragPayload*>(manager.GetDragObject());
    if (!payload || !payload->IsItem()) return;
    // A payload without a source window carries an item lying in the world, whose record is looked
    // up again by id; if it is gone, nothing is dropped, yet the drag still ends below.
    if (payload->IsSourceUnset()) {
        SpaceItemEntry entry;
        if (Session().SpaceItems().GetSpaceCoordItemEx(payload->item._itemID, entry))
            OnDropFromWorld(entry.item);
    } else {
        OnDropFromWindow(*payload);
    }
    manager.SetDragObject(nullptr);
}

/*
 * Gathers machines dropped from a drag into a list and sends one owner change per row to a chosen
 * receiver. SetPartner has to find the receiver before Transfer sends anything; until then
 * receiver_ is -1. OnNotify routes drops to OnDrop, which vets and adds a machine, and drags from
 * the list to OnDragBegin, which hands it back to the world drag.
 */
#include "client/sheetwindows/TransferWindow.h"

#include "client/core/GameState.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/WorldDrag.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/SpaceItemStore.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiListBox.h"

namespace {

constexpr std::int32_t kNotOwnerText = 348;
constexpr std::int32_t kNoTooltip = 0;

ClientSession& Session() { return *GetClientSession(); }

void DropDrag() { CUiManager::GetInstance().SetDragObject(nullptr); }

}  // namespace

void TransferWindow::OnAttached() {
    receiverLabel_ = Bind<CUiLabel>(kReceiver);
    list_.AttachByCategory(Bind<CUiListBox>(kList), BindIfPresent<CUiControl>(kCount), kCapacity, kNoTooltip);
}

void TransferWindow::Reset() {
    receiver_ = -1;
    if (receiverLabel_) receiverLabel_->SetText(u"");
    list_.Clear();
}

void TransferWindow::SetPartner(std::int32_t playerId) {
    const PlayerObject* player = FindPlayer(*GetGameState(), playerId, 1);
    // An unknown player changes nothing: an earlier receiver and the label naming them stay in
    // place.
    if (!player) return;
    receiver_ = playerId;
    if (receiverLabel_) receiverLabel_->SetText(player->name);
}

void TransferWindow::Transfer() {
    Hide();
    // Without a receiver the button merely closes the window.
    if (receiver_ == -1) return;
    // Whether the receiver is of the other nation or flagged changes nothing that is sent: the command
    // asked first.
    for (std::int32_t row = 0; row < list_.GetCount(); ++row) {
        KQ_ItemIDPack machine;
        // A row whose item cannot be copied is skipped and the remaining rows are still sent.
        if (list_.CopyRowItem(row, machine))
            CreateChangeMachineOwnerTcb(machine._itemID, static_cast<std::uint32_t>(receiver_));
    }
}

void TransferWindow::OnDrop() {
    CUiManager& manager = CUiManager::GetInstance();
    const auto* payload = dynamic_cast<const ItemDragPayload*>(manager.GetDragObject());
    if (!list_.List()) return;
    // Tested before the payload, so a full list ends whatever drag is dropped on it. With 10 rows
    // an eleventh machine is still taken; with 11 the box appears.
    if (list_.GetCount() >= static_cast<std::int32_t>(kCapacity)) {
        DropDrag();
        GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgTradeCancelledInventoryFull,
                                   {.context = static_cast<std::uint32_t>(kId)});
        return;
    }
    if (!payload || !payload->IsItem()) return;
    // Only a payload with no source window goes on to be added. One that came from this window is
    // simply let go, and one from another window stays on the cursor.
    if (!payload->IsSourceUnset()) {
        if (payload->sourceWindowId == kId) DropDrag();
        return;
    }
    const KQ_ItemIDPack machine = payload->item;
    // Refusing a machine already listed keeps Transfer from sending two owner changes for it. The
    // drag goes on after this refusal, as it does after the two below.
    if (list_.Contains(machine) ||
        kqItemTemplateUtil::Instance().ClassType(machine._templateID) != kqItemTemplateUtil::ClassVehicle)
        return;
    SpaceItemEntry entry;
    if (!Session().SpaceItems().GetSpaceCoordItemEx(machine._itemID, entry)) return;
    if (entry.item.PlayerID != Session().PlayerId()) {
        PostJournalInfo(ResourceText(kNotOwnerText));
        return;
    }
    std::u16string name;
    // The session's text for this very item is used only when the template yields no name.
    if (!GetItemTemplateNameText(machine._templateID, name))
        Session().GetSpaceItemColorText(machine._itemID, name);
    list_.AddItemWithText(
        machine, name,
        static_cast<char16_t>(kqItemTemplateUtil::Instance().GetListCode(machine._templateID)));
    list_.Sort();
    // Selected by item and not by row, because the sort may have moved it.
    list_.SelectItem(machine);
    DropDrag();
}

void TransferWindow::OnDragBegin() {
    const std::int32_t row = list_.GetRowAtCursor();
    KQ_ItemIDPack machine;
    // The drag must start on the selected row. The row is not removed here; that is left to
    // RemoveItem.
    if (row < 0 || row != list_.GetSelectedIndex() || !list_.CopyRowItem(row, machine)) return;
    if (kqItemTemplateUtil::Instance().IsVehicleTemplate(machine._templateID)) PickWorldItem(machine);
}

int TransferWindow::OnMouseMove(std::uintptr_t wParam, std::int16_t x, std::int16_t y) {
    // Leaving the selected row calls off a drag that has not started yet, so a press on one row
    // does not turn into a drag over another.
    if (CUiManager::GetInstance().GetTopWindow() == this && list_.List() &&
        list_.GetRowAtCursor() != list_.GetSelectedIndex())
        CUiManager::GetInstance().ClearPendingDragStart();
    return GameWindow::OnMouseMove(wParam, x, y);
}

void TransferWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand) {
        list_.OnListNotify(senderId, static_cast<std::int32_t>(argument));
        // Sender 0 closes the window just as the close button does.
        if (senderId == 0 || senderId == kCloseButton) Hide();
        if (senderId == kTransferButton) Transfer();
    }
    if (code == ui_notify::kDragBegun && senderId == kList) OnDragBegin();
    if (code == ui_notify::kDroppedOn && senderId == kList) OnDrop();
    GameWindow::OnNotify(senderId, code, argument);
}

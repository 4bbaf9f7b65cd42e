/*
 * Lists the machines lying in the player's hangar and lets the player board one, store the worn
 * one, or drop one in from the world. Each of these checks its conditions locally, sends a
 * request, disables the controls and records in pendingMode what it waits for. EndWait returns the
 * window to idle, and until then it refuses to hide itself. Buttons are first switched as a group
 * and then narrowed by UpdateButtons, so that order matters.
 */
#include "client/itemwindows/HangarWindow.h"

#include <vector>

#include "client/core/GameState.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/CapacityChecks.h"
#include "client/gamewindow/ItemDrags.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/WindowTips.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/SpaceItemStore.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/UiGeometry.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiListBox.h"
#include "platform/window/WindowMessages.h"

namespace {

// The two fours serve different purposes: the place is where the worn hangar container is looked
// up, the kind is what the notice about a full container is given.
constexpr std::int32_t kHangarPlace = 4;
constexpr std::int32_t kHangarKind = 4;
constexpr std::int32_t kWalkingMachine = 0;
constexpr std::int32_t kNotOwnerText = 348, kLacksSkillText = 440;
constexpr std::uint32_t kListSelection = 256;
constexpr std::uint32_t kHideCommand = 1;

ClientSession& Session() { return *GetClientSession(); }

bool IsVehicleItem(std::uint32_t templateId) {
    return kqItemTemplateUtil::Instance().IsVehicleTemplate(templateId);
}

// The worn machine's kind; false when none is worn.
bool WornMachineKind(SimpleItemInfo& worn, std::int32_t& kind) {
    if (!Session().GetWornVehicle(worn)) return false;
    kind = GetMachineKindByTemplateId(worn._item_template_id);
    return true;
}

// The hangar's room for one more machine; the server checks it again, this spares the request.
bool HasHangarRoom(std::uint32_t templateId) {
    if (CanAddToHangar(static_cast<std::int32_t>(templateId), 1)) return true;
    GetMessageBoxStatic().ShowMsgContainerFull(kHangarKind, static_cast<std::uint32_t>(HangarWindow::kId),
                                               nullptr);
    return false;
}

}  // namespace

void HangarWindow::OnAttached() {
    if (auto* list = Bind<CUiListBox>(kList))
        list_.AttachByCategory(list, Bind<CUiLabel>(kCount), kCapacity, ItemTip::kInventory);
    storeButton_ = Bind<CUiControl>(kStoreButton);
    boardButton_ = Bind<CUiControl>(kBoardButton);
}

// The list is missing until OnAttached has bound it, so a reset before that has nothing to clear.
void HangarWindow::Reset() {
    if (list_.List()) list_.Clear();
}

void HangarWindow::Refresh() {
    Refill();
    UpdateButtons();
}

// UpdateButtons has to come last: SetControlsEnabled switches both buttons on, whether or not a
// machine is worn.
void HangarWindow::EndWait() {
    SetControlsEnabled(true);
    pendingMode = kIdle;
    UpdateButtons();
}

// Rebuilds the rows from the worn hangar container, carrying the selection over by item and not by
// row number, because rows may shift. With no hangar worn, or contents that cannot be read, the
// list stays empty and both buttons stay disabled until UpdateButtons decides again.
void HangarWindow::Refill() {
    if (!list_.List()) return;
    KQ_ItemIDPack selected;
    const bool hadSelection = list_.GetSelectedItem(selected);
    list_.Clear();
    for (CUiControl* button : {boardButton_, storeButton_})
        if (button) button->SetEnabled(false);
    SimpleItemInfo hangar;
    std::vector<KQ_ItemIDPack> contents;
    if (!Session().GetWornSimpleItemInfo(kHangarPlace, hangar) ||
        !kqItemTemplateUtil::Instance().TemplateHoldsItems(
            static_cast<std::uint32_t>(hangar._item_template_id)) ||
        !Session().GetContainerList(hangar._item_id, contents))
        return;
    // The container's contents are filtered, so the row count can be smaller than the number of
    // items in it.
    for (const KQ_ItemIDPack& entry : contents)
        if (IsVehicleItem(entry._templateID)) list_.AddItem(entry);
    list_.SortAttached();
    // Selected after sorting, once the rows are in their final order.
    if (hadSelection) list_.SelectItem(selected);
}

// At most one button is enabled. On foot with three rows, boarding is possible and storing is not;
// wearing a machine of kind 0 reverses that; wearing one of any other kind disables both.
void HangarWindow::UpdateButtons() {
    SimpleItemInfo worn;
    std::int32_t kind = 0;
    const bool riding = WornMachineKind(worn, kind);
    if (boardButton_) boardButton_->SetEnabled(!riding && list_.GetCount() > 0);
    if (storeButton_) storeButton_->SetEnabled(riding && kind == kWalkingMachine);
}

void HangarWindow::SetControlsEnabled(bool enabled) {
    for (CUiControl* control : {boardButton_, storeButton_, static_cast<CUiControl*>(list_.List())})
        if (control) control->SetEnabled(enabled);
}

// List selection, drag begin and drop end here, while the other codes go on to the base class
// after their own handling.
void HangarWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    switch (code) {
        case ui_notify::kFrame:
            // CheckFacility opens its own notice when the NPC machine is gone or has moved; the
            // window then hides unless a request is pending.
            if (UseState() == ShopSource::kNpcShop && !CheckFacility()) HideIfIdle();
            break;
        case ui_notify::kCommand:
            list_.OnListNotify(senderId, static_cast<std::int32_t>(argument));
            OnCommand(senderId);
            break;
        case ui_notify::kShown:
            SetControlsEnabled(true);
            UpdateButtons();
            break;
        case kListSelection:
            return;
        case ui_notify::kDragBegun:
            OnDragBegin(senderId);
            return;
        case ui_notify::kDroppedOn:
            OnDrop(senderId);
            return;
        default:
            break;
    }
    FacilityWindow::OnNotify(senderId, code, argument);
}

void HangarWindow::OnCommand(std::uint32_t senderId) {
    switch (senderId) {
        case kBoardButton:
            BoardVehicle();
            break;
        case kStoreButton:
            StoreWornVehicle();
            break;
        case kHideCommand:
            HideIfIdle();
            break;
        default:
            break;
    }
}

// A double click on the top window is consumed even when it misses the list; all other messages go
// to the base class.
int HangarWindow::MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message != platform::WM_LBUTTONDBLCLK || CUiManager::GetInstance().GetTopWindow() != this)
        return FacilityWindow::MsgProc(message, wParam, lParam);
    OnDoubleClick(platform::LowWord(lParam), platform::HighWord(lParam));
    return 1;
}

// The click must fall inside the focused list and on a row, so a double click on its empty area
// boards nothing.
void HangarWindow::OnDoubleClick(int16_t x, int16_t y) {
    CUiListBox* list = list_.List();
    if (list && GetFocusedChild() == list && UiRectHolds(list->GetScreenRect(), x, y) &&
        list_.GetRowAtCursor() >= 0)
        BoardVehicle();
}

int HangarWindow::OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) {
    ListWindowOnMouseMove(*this, list_);
    return FacilityWindow::OnMouseMove(wParam, x, y);
}

// Reached from the button and from a double click, which does not look at the button's state, so
// the conditions are tested again here.
void HangarWindow::BoardVehicle() {
    KQ_ItemIDPack vehicle;
    if (HasBodyItem() || !list_.GetSelectedItem(vehicle)) return;
    // Boarding goes on: the machine only performs below its best.
    if (Session().IsLimitAbility(vehicle._templateID)) PostJournalInfo(ResourceText(kLacksSkillText));
    CreateGetOnVehicleInHangar(vehicle._itemID);
    SetControlsEnabled(false);
    pendingMode = kBoarding;
}

// Kind and room are tested before anything is sent; a full hangar shows its notice and leaves the
// window idle.
void HangarWindow::StoreWornVehicle() {
    SimpleItemInfo worn, hangar;
    std::int32_t kind = 0;
    if (!WornMachineKind(worn, kind) || kind != kWalkingMachine) return;
    if (!HasHangarRoom(static_cast<std::uint32_t>(worn._item_template_id))) return;
    if (!Session().GetWornSimpleItemInfo(kHangarPlace, hangar)) return;
    CreateRequestMoveItemTcb(hangar._item_id, worn._item_id, 1, -1);
    // The request is already out at this point, so without an own player object only the status is
    // skipped and the window waits all the same.
    if (PlayerObject* own = GetGameState()->GetOwnPlayer())
        PlayerObject::AddStatus(own, 0, PlayerObject::kGetOff);
    SetControlsEnabled(false);
    pendingMode = kStoringRiddenMachine;
}

// The drag needs a row under the cursor as well as a selection, so pulling at the empty part of
// the list does not pick up the selected machine.
void HangarWindow::OnDragBegin(std::uint32_t senderId) {
    KQ_ItemIDPack vehicle;
    if (senderId != kList || list_.GetRowAtCursor() < 0 || !list_.GetSelectedItem(vehicle) ||
        !IsVehicleItem(vehicle._templateID))
        return;
    BeginOwnedItemDrag(kId, static_cast<std::int32_t>(kList), vehicle);
}

void HangarWindow::OnDrop(std::uint32_t senderId) {
    CUiManager& manager = CUiManager::GetInstance();
    // The cast gives null both when nothing is dragged and when the payload is of another type.
    const auto* payload = dynamic_cast<const ItemDragPayload*>(manager.GetDragObject());
    // Only the list takes an item, and only one out of the world; whatever was dropped is let go.
    if (senderId == kList && payload && payload->IsItem() && payload->IsSourceUnset()) {
        SpaceItemEntry entry;
        // The payload names the item, but its owner comes from the world item's entry; if that
        // entry is gone, the drop does nothing.
        if (Session().SpaceItems().GetSpaceCoordItemEx(payload->item._itemID, entry))
            StoreWorldVehicle(entry.item);
    }
    // Cleared on every path, and last, because payload points at the drag object.
    manager.SetDragObject(nullptr);
}

// A drop can arrive while another request is pending, hence the test of pendingMode. A wrong kind
// of machine is ignored silently, a foreign one gets a journal line and a full hangar its notice.
void HangarWindow::StoreWorldVehicle(const KQ_SpaceCoordItem& vehicle) {
    SimpleItemInfo hangar;
    if (pendingMode != kIdle || !Session().GetWornSimpleItemInfo(kHangarPlace, hangar)) return;
    if (!IsVehicleItem(vehicle.TemplateID) ||
        GetMachineKindByTemplateId(static_cast<std::int32_t>(vehicle.TemplateID)) != kWalkingMachine)
        return;
    // The server checks the owner again; this tells the player at once.
    if (vehicle.PlayerID != Session().PlayerId()) {
        PostJournalInfo(ResourceText(kNotOwnerText));
        return;
    }
    if (!HasHangarRoom(vehicle.TemplateID)) return;
    CreateRequestPutDownItemTcb2(vehicle.ItemID, hangar._item_id, 1);
    pendingMode = kStoringWorldMachine;
    SetControlsEnabled(false);
}

// A close command given during a wait is dropped, not remembered: EndWait makes the window idle
// but does not hide it.
void HangarWindow::HideIfIdle() {
    if (pendingMode == kIdle) Hide();
}

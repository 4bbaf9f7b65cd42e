/*
 * Shows the cargo of the worn vehicle and turns drops on the window into server requests. A drop
 * is sorted by its source: loot and world items go through PickUpItem, while items from the
 * development windows or the bank are moved between containers. Items with the backpack flag get a
 * refusal box. The drop handlers do not touch the rows themselves; they change only when Refresh
 * or Refill reads the cargo again.
 */
#include "client/itemwindows/ContainerWindow.h"

#include <limits>

#include "client/gamewindow/ItemDrags.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/WindowGates.h"
#include "client/gamewindow/WindowTips.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/SimpleItemInfo.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiListView.h"

namespace {

constexpr std::int32_t kContainerKind = 1;
// The section of the vehicle's cargo among the amount windows' sections.
constexpr std::int32_t kCargoSection = 1;
constexpr std::int32_t kPlainItemClass = 0;
constexpr std::uint32_t kBankList = 202;

ClientSession& Session() { return *GetClientSession(); }

// The worn vehicle's second container, after its weapon mounts.
bool Cargo(SimpleItemInfo& out) { return Session().GetWornVehicleContainer1(out); }

bool IsVehicleItem(std::uint32_t templateId) {
    return kqItemTemplateUtil::Instance().IsVehicleTemplate(templateId);
}

bool IsDevelopWindow(std::int32_t id) { return id == 212 || id == 226 || id == 230; }

}  // namespace

void ContainerWindow::OnAttached() {
    // The table starts with capacity 0; Refresh sets the real one from the vehicle's template.
    if (auto* list = Bind<CUiListView>(kList))
        table_.Attach(list, Bind<CUiLabel>(kCount), 0, ItemTip::kInventory);
}

void ContainerWindow::Refresh() {
    SimpleItemInfo vehicle;
    if (Session().GetWornVehicle(vehicle)) {
        const VehicleTemplate* worn =
            Session().Registry().GetVehicleTemplate(static_cast<std::uint32_t>(vehicle._item_template_id));
        // A worn vehicle whose template is unknown counts as having no cargo space.
        table_.SetCapacity(worn ? worn->CargoCapacity() : 0);
    }
    Refill();
}

void ContainerWindow::Refill() {
    SimpleItemInfo cargo;
    FillRows(Cargo(cargo) ? &cargo : nullptr);
}

void ContainerWindow::OnDragBegin(std::uint32_t senderId) {
    KQ_ItemIDPack item;
    // A row must lie under the cursor as well as be selected, so a drag begun on an empty part of
    // the list does not carry off the selected item. An open amount window blocks drags too.
    if (!ContainerActionGate() || senderId != kList || !table_.List() || table_.GetRowAtCursor() < 0 ||
        !table_.GetSelectedItem(item) || IsItemAmountOpen())
        return;
    BeginOwnedItemDrag(kId, kList, item);
}

void ContainerWindow::OnDropFromWindow(const ItemDragPayload& payload) {
    // A vehicle is turned away without a message, whatever window it comes from.
    if (IsVehicleItem(payload.item._templateID)) return;
    if (payload.sourceWindowId != window_id::kLoot) {
        OnDropFromOtherWindow(payload);
        return;
    }
    SpaceItemEntry entry;
    // The payload only names the item; its count and other data come from the loot cache. If the
    // record is gone or has another template, the drop is ignored.
    if (!Session().LootCache().FindRecord(payload.item._itemID, entry) ||
        entry.item.TemplateID != payload.item._templateID)
        return;
    if (GetItemTemplateKindFlag(entry.item.TemplateID))
        PostCannotPutItem(kContainerKind);
    else
        PickUpItem(entry.item);
}

// Needs a worn vehicle with cargo and an item with a known count. The count is read as signed, so
// zero and values above the signed 64-bit range both end here.
void ContainerWindow::OnDropFromOtherWindow(const ItemDragPayload& payload) {
    SimpleItemInfo cargo;
    std::uint64_t count = 0;
    if (!Cargo(cargo) || !Session().GetItemCount(payload.item._itemID, count) ||
        static_cast<std::int64_t>(count) <= 0)
        return;
    if (GetItemTemplateKindFlag(payload.item._templateID)) {
        PostCannotPutItem(kContainerKind);
        return;
    }
    if (IsDevelopWindow(payload.sourceWindowId)) {
        // The whole stack goes in one request, whose count is 32 bits wide: a larger one is not cut.
        if (count > std::numeric_limits<std::uint32_t>::max()) return;
        if (!HasVehicleCargoRoom(payload.item._templateID, count)) {
            RefuseFull();
            return;
        }
        CreateRequestMoveItemTcb(cargo._item_id, payload.item._itemID, static_cast<std::uint32_t>(count), -1);
    } else if (payload.sourceWindowId == window_id::kBank && payload.sourceElementId == kBankList) {
        // Only drags from the bank's own list count, not from its other controls. Unlike the
        // development windows' items, these go through MoveOwnedItem with the cargo section as
        // target.
        MoveOwnedItem(window_id::kBank, kBankList, payload.sourceKind, payload.sourcePack, payload.item,
                      kCargoSection);
    }
}

void ContainerWindow::OnDropFromWorld(const KQ_SpaceCoordItem& item) {
    SimpleItemInfo cargo;
    if (!Cargo(cargo) || kqItemTemplateUtil::Instance().ClassType(item.TemplateID) != kPlainItemClass ||
        !Session().Registry().GetItemTemplate(item.TemplateID))
        return;
    if (GetItemTemplateKindFlag(item.TemplateID))
        PostCannotPutItem(kContainerKind);
    else
        PickUpItem(item);
}

// A stack of 2 or more opens the amount window, with no room check at this point. A single item is
// checked for room and requested at once.
void ContainerWindow::PickUpItem(const KQ_SpaceCoordItem& item) {
    SimpleItemInfo cargo;
    if (IsVehicleItem(item.TemplateID) || item.ItemCount <= 0 || !Cargo(cargo)) return;
    if (item.ItemCount > 1) {
        OpenPickUpAmountWindow(item, {cargo._item_id, static_cast<std::uint32_t>(cargo._item_template_id)},
                               kCargoSection, kId);
        return;
    }
    if (!HasVehicleCargoRoom(item.TemplateID, 1))
        RefuseFull();
    else
        CreateRequestPutDownItemTcb2(item.ItemID, cargo._item_id, 1);
}

void ContainerWindow::RefuseFull() {
    GetMessageBoxStatic().ShowMsgContainerFull(kContainerKind, static_cast<std::uint32_t>(kId), nullptr);
    // The drag ends here, so the refused item does not stay on the cursor.
    CUiManager::GetInstance().SetDragObject(nullptr);
}

/*
 * Runs the development windows of a factory: they list what the production container in worn slot
 * 7 holds, let the player take it out, and lead on to the production list. One class serves four
 * window ids, whose section and next button come from a table; window 212 adds improving,
 * dismantling and putting machines in. Refresh rebuilds the list and sets the buttons from the
 * selection. A successful move request sets mode to kMoveWaiting, which blocks further moves and
 * drags until mode is kIdle again. The factory at work is read from id 2 of the session's item
 * window state.
 */
#include "client/itemwindows/DevelopWindow.h"

#include <vector>

#include "client/core/SupportTexts.h"
#include "client/gamewindow/CapacityChecks.h"
#include "client/gamewindow/ItemDrags.h"
#include "client/gamewindow/ItemTextHelpers.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/WindowTasks.h"
#include "client/gamewindow/WindowTips.h"
#include "client/itemwindows/MachineJobWindows.h"
#include "client/itemwindows/ProductionListWindow.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/SpaceItemStore.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiListView.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::uint32_t kListSelection = 256;
constexpr std::int32_t kHangarPlace = 4, kBackpackPlace = 0;
constexpr std::int32_t kBackpackKind = 0, kVehicleContainerKind = 1, kHangarKind = 4;
constexpr std::int32_t kTextFactoryUnusable = 344, kTextNotOwner = 348;
constexpr std::int32_t kWareHouseKind = 7;
// The factory list common to both factions, where a machine to take apart must be offered.
constexpr std::uint32_t kCommonProductList = 0;
constexpr std::int32_t kClothesKind = 24;

ClientSession& Session() { return *GetClientSession(); }

// What differs between the window ids: the section of production they serve and the control id of
// their next button, 206 in window 212 and 203 in the others.
struct DevelopRow {
    std::int32_t windowId;
    std::int32_t section;
    std::uint32_t nextButton;
};
constexpr DevelopRow kDevelopRows[] = {{212, 1, 206}, {222, 3, 203}, {226, 2, 203}, {230, 4, 203}};

// An id outside the table gets the row of window 212, so the returned reference is always valid.
const DevelopRow& RowOf(std::int32_t windowId) {
    for (const DevelopRow& row : kDevelopRows)
        if (row.windowId == windowId) return row;
    return kDevelopRows[0];
}

// The production list of the section: machines and dismantling 213, refining 227, clothes 223, weapons
// 231; -1 for a section without one.
std::int32_t ProductionListOf(std::int32_t section) {
    switch (section) {
        case 1:
        case 5:
            return 213;
        case 2:
            return 227;
        case 3:
            return 223;
        case 4:
            return 231;
        default:
            return -1;
    }
}

// Accepts null, so a control that the layout does not provide is simply passed over.
void Enable(CUiControl* control, bool enabled) {
    if (control) control->SetEnabled(enabled);
}

bool IsMachine(std::uint32_t templateId) {
    return kqItemTemplateUtil::Instance().IsVehicleTemplate(templateId);
}

void ShowContainerFull(std::int32_t kind, std::int32_t windowId) {
    GetMessageBoxStatic().ShowMsgContainerFull(kind, static_cast<std::uint32_t>(windowId), nullptr);
}

void Notice(MessageBoxOp op, std::int32_t owner, std::int32_t kind = 0) {
    GetMessageBoxStatic().Show(op, {.kind = kind, .context = static_cast<std::uint32_t>(owner)});
}

// A template without a production recipe counts as not dismantlable.
bool IsDismantlable(std::uint32_t templateId) {
    const VehicleProductionTemplate* recipe = Session().Registry().FindVehicleProduction(templateId);
    return recipe && recipe->dismantleFlag;
}

}  // namespace

// Sections 1 to 4 share one colour, 5 has its own and 8 to 10 share a third. Any other value takes
// the last one, including the 0 that FillList passes for items merely stored in the container.
std::uint32_t SectionRowColour(std::int32_t section) {
    if (section >= 1 && section <= 4) return 0xff8888ff;
    if (section == 5) return 0xffff0000;
    if (section >= 8 && section <= 10) return 0xff888888;
    return 0xff000000;
}

DevelopWindow::DevelopWindow(std::int32_t id)
    : GameWindow(id), section_(RowOf(id).section), nextId_(RowOf(id).nextButton) {}

void DevelopWindow::OnAttached() {
    if (auto* list = Bind<CUiListView>(kList))
        table_.Attach(list, Bind<CUiLabel>(kCount), kLineCapacity, ItemTip::kInventory);
    nextButton_ = Bind<CUiControl>(nextId_);
    takeOutButton_ = Bind<CUiControl>(kTakeOut);
}

void DevelopWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    switch (code) {
        case ui_notify::kCommand:
            if (senderId == kTakeOut) TakeOut();
            if (senderId == nextId_) Next();
            if (senderId == kClose) Close();
            table_.OnListNotify(senderId, static_cast<std::int32_t>(argument));
            break;
        case ui_notify::kShown:
            // Refresh comes second so that the button states it works out from the selection and
            // the free containers are the ones that stay.
            EnableControls();
            Refresh();
            break;
        case kListSelection:
            OnListSelection(senderId);
            break;
        case ui_notify::kDragBegun:
            if (senderId == kList) BeginDragOut();
            break;
        default:
            break;
    }
    GameWindow::OnNotify(senderId, code, argument);
}

int DevelopWindow::OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) {
    ListWindowOnMouseMove(*this, table_);
    return GameWindow::OnMouseMove(wParam, x, y);
}

// Putting mode back to kIdle lets TakeOut, MoveToBackpack and BeginDragOut act again after a move
// request.
void DevelopWindow::Reset() {
    if (table_.List()) table_.Clear();
    SetActionButtonsEnabled(false);
    mode = kIdle;
}

void DevelopWindow::ClearSelection() {
    if (table_.List()) table_.SelectRow(-1);
}

// The selection is remembered as an item and not as a row, because refilling and sorting can put
// it elsewhere. If it is gone, the first row is selected.
void DevelopWindow::Refresh() {
    if (!table_.List()) return;
    KQ_ItemIDPack selected;
    const bool hadSelection = table_.GetSelectedItem(selected);
    table_.Clear();
    SetActionButtonsEnabled(false);
    FillList();
    table_.Sort();
    if (hadSelection) table_.SelectItem(selected);
    if (table_.GetSelectedIndex() < 0 && table_.GetCount() > 0) table_.SelectRow(0);
    // Called directly so that the buttons match the final selection, even when the list is empty
    // and nothing could be selected.
    OnListSelection(kList);
    KQ_ItemIDPack free;
    // Next is offered only while a production container is free; Next() checks this again when
    // pressed.
    Enable(nextButton_, Session().GetFreeProductionContainer(free));
}

// Fills the list in one of two ways. If the container has an item view, it holds a job, and a
// running or finished one gives a single row for its product. Otherwise each stored item gets a
// row.
void DevelopWindow::FillList() {
    // Cleared first, so that an early return does not leave the id of an earlier container for
    // HoldsJob, Improve or Dismantle to use.
    container_ = {};
    std::vector<std::uint64_t> ids;
    SimpleItemInfo container;
    if (!Session().GetWornSlot7ItemIds(ids) || ids.empty() ||
        !Session().GetSimpleInfo(ids.front(), container))
        return;
    container_ = {container._item_id, static_cast<std::uint32_t>(container._item_template_id)};
    ContainerItemView view;
    if (Session().MakeContainerItemView(container._item_id, view)) {
        // count serves as a state marker here and not as a quantity; in any state but running or
        // finished the list stays empty.
        if (view.count != KQC_PlayerUtility::kProductionRunning &&
            view.count != KQC_PlayerUtility::kProductionFinished)
            return;
        const std::uint32_t product = view.header._product_template_id;
        std::u16string name = view.productName;
        // Clothes get their name from the template together with the header's reserve value; other
        // products keep the name from the view.
        if (kqItemTemplateUtil::Instance().KindOf(product) == kClothesKind)
            GetItemNameText(static_cast<std::int32_t>(product),
                            static_cast<std::int32_t>(view.header._reserve), name);
        const std::u16string amount = platform::WideFormatString(
            u"%I64u", static_cast<unsigned long long>(view.header._product_number));
        // The product of a job is not an item the player owns yet, so its row carries item id 0.
        // BeginDragOut relies on that to refuse dragging it.
        table_.AddTextRow({0, product}, name, amount, SectionRowColour(view.header._section));
        return;
    }
    std::vector<KQ_ItemIDPack> contents;
    if (!Session().GetContainerList(container._item_id, contents)) return;
    for (const KQ_ItemIDPack& entry : contents) {
        // An entry without a template is left out, while one whose count cannot be found is still
        // listed, with 0.
        if (!Session().Registry().GetItemTemplate(entry._templateID)) continue;
        std::uint64_t count = 0;
        if (!Session().GetItemCount(entry._itemID, count)) count = 0;
        std::u16string name;
        GetOwnedItemNameText(entry, name);
        table_.AddTextRow(entry, name,
                          platform::WideFormatString(u"%I64u", static_cast<unsigned long long>(count)),
                          SectionRowColour(0));
    }
}

// Besides a selection this asks for a template class of 0 or more, so a row whose template has a
// negative class counts as nothing selected.
bool DevelopWindow::SelectedItem(KQ_ItemIDPack& item) const {
    return table_.List() && table_.GetSelectedItem(item) &&
           kqItemTemplateUtil::Instance().ClassType(item._templateID) >= 0;
}

// True while the container is not idle; the take-out button and TakeOut itself both depend on it,
// so a job's product cannot be removed this way.
bool DevelopWindow::HoldsJob() const { return !Session().IsProductionContainerIdle(container_._itemID); }

void DevelopWindow::OnListSelection(std::uint32_t senderId) {
    if (senderId != kList) return;
    KQ_ItemIDPack item;
    Enable(takeOutButton_, SelectedItem(item) && !HoldsJob());
}

void DevelopWindow::SetActionButtonsEnabled(bool enabled) { Enable(takeOutButton_, enabled); }

void DevelopWindow::SetControlsEnabled(bool enabled) {
    SetActionButtonsEnabled(enabled);
    Enable(nextButton_, enabled);
    if (table_.List()) table_.List()->SetEnabled(enabled);
}

// Moves the whole selected stack to the place its kind belongs in. Machines go to the hangar,
// items with the backpack flag to the backpack, and the rest to the worn vehicle's cargo. For
// example, 12 items with the flag set need backpack room for 12 and then go to the container worn
// at place 0. Room is checked before the target is looked up, so a full target gives a box naming
// it, while a target that is not there ends the call silently.
void DevelopWindow::TakeOut() {
    KQ_ItemIDPack item;
    if (mode != kIdle || !SelectedItem(item) || HoldsJob()) return;
    std::uint64_t count = 0;
    if (!Session().GetItemCount(item._itemID, count) || count == 0) return;
    SimpleItemInfo target;
    // Machines are tested first, so a machine goes to the hangar whatever its backpack flag says.
    if (IsMachine(item._templateID)) {
        if (!CanAddToHangar(static_cast<std::int32_t>(item._templateID), count)) {
            ShowContainerFull(kHangarKind, Id());
            return;
        }
        if (!Session().GetWornSimpleItemInfo(kHangarPlace, target)) return;
    } else if (GetItemTemplateKindFlag(item._templateID)) {
        if (!HasBackpackRoom(item._templateID, count)) {
            ShowContainerFull(kBackpackKind, Id());
            return;
        }
        if (!Session().GetWornSimpleItemInfo(kBackpackPlace, target)) return;
    } else if (!HasBodyItem()) {
        PostCannotPutItem(kBackpackKind);
        return;
    } else {
        if (!HasVehicleCargoRoom(item._templateID, count)) {
            ShowContainerFull(kVehicleContainerKind, Id());
            return;
        }
        if (!Session().GetWornVehicleContainer1(target)) return;
    }
    if (!CreateRequestMoveItemTcb(target._item_id, item._itemID, static_cast<std::uint32_t>(count), -1))
        return;
    // Set only after the request was made, so a failed request leaves the window usable. The
    // controls are then switched off, which keeps the same stack from being asked for twice.
    mode = kMoveWaiting;
    DisableControls();
}

// The same move as in TakeOut but with the backpack as fixed target, so the caller chooses the
// item and the count. Returns true only when a request is under way; a full backpack also shows
// its box.
bool DevelopWindow::MoveToBackpack(const KQ_ItemIDPack& item, std::uint64_t count) {
    SimpleItemInfo backpack;
    if (mode != kIdle || count == 0 || !Session().GetWornSimpleItemInfo(kBackpackPlace, backpack))
        return false;
    if (!HasBackpackRoom(item._templateID, count)) {
        ShowContainerFull(kBackpackKind, Id());
        return false;
    }
    if (!CreateRequestMoveItemTcb(backpack._item_id, item._itemID, static_cast<std::uint32_t>(count), -1))
        return false;
    mode = kMoveWaiting;
    DisableControls();
    return true;
}

// Hands over to the production list of this section. It needs a free line in the table and a free
// production container, or the busy box appears. The products on offer are then built for the
// factory in use, and if that fails the player gets a journal warning and the window stays open.
void DevelopWindow::Next() {
    KQ_ItemIDPack free;
    if (table_.GetCount() >= static_cast<std::int32_t>(kLineCapacity) ||
        !Session().GetFreeProductionContainer(free)) {
        GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgProductionLineBusy,
                                   {.kind = section_, .context = static_cast<std::uint32_t>(Id())});
        return;
    }
    ItemWindowState& state = *Session().GetItemWindowState();
    std::vector<ProductGroup> groups;
    if (!Session().BuildFactoryProductListForNation(static_cast<std::uint32_t>(state.Id(2)), groups)) {
        PostJournalWarning(ResourceText(kTextFactoryUnusable));
        return;
    }
    if (auto* list =
            GameWindowRegistry::GetInstance().Find<ProductionListWindow>(ProductionListOf(section_))) {
        // The groups are set before Refresh, which builds the list from them, and the window is
        // shown last, already filled.
        list->SetProductGroups(groups);
        list->Refresh();
        CreateShowWindowTcb(list->Id(), 1, 1, 0);
    }
    state.SetModeThree();
    Hide();
}

// Leaving by this button clears the item window state, and with it the factory id. Next, Improve
// and Dismantle hide the window without clearing it, since the work at the factory goes on in
// another window.
void DevelopWindow::Close() {
    Session().GetItemWindowState()->Clear();
    Hide();
}

void DevelopWindow::BeginDragOut() {
    KQ_ItemIDPack item;
    // Id 0 marks the product row of a job, which has no item to drag.
    if (mode != kIdle || table_.GetRowAtCursor() < 0 || !SelectedItem(item) || item._itemID == 0) return;
    BeginOwnedItemDrag(Id(), kList, item);
}

void DevelopWindow212::OnAttached() {
    DevelopWindow::OnAttached();
    improveButton_ = Bind<CUiControl>(kImprove);
    dismantleButton_ = Bind<CUiControl>(kDismantle);
    spareButton_ = Bind<CUiControl>(kSpare);
    // The spare button is switched off here and again in SetActionButtonsEnabled, whatever is
    // asked for the others.
    Enable(spareButton_, false);
}

// While the dismantle window is shown it acts as modal: any command here, even close or take out,
// only brings it to the front, and drops are not taken. Other notifications still reach the base
// class.
void DevelopWindow212::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    GameWindowRegistry& registry = GameWindowRegistry::GetInstance();
    GameWindow* dismantle = registry.GetShownWindow(kDismantleWindow);
    if (code == ui_notify::kCommand) {
        if (dismantle) {
            registry.ActivateWindow(dismantle);
            return;
        }
        if (senderId == kImprove) Improve();
        if (senderId == kDismantle) Dismantle();
    }
    if (code == ui_notify::kDroppedOn && !dismantle) {
        CUiManager& manager = CUiManager::GetInstance();
        const auto* payload = dynamic_cast<const ItemDragPayload*>(manager.GetDragObject());
        // Only a payload with no source set is taken as a machine to put in; drags that name a
        // source window are left alone.
        if (payload && payload->IsItem() && payload->IsSourceUnset()) {
            // Copied before the drag object is replaced, because the payload belongs to the drag
            // and must not be read afterwards.
            const KQ_ItemIDPack item = payload->item;
            manager.SetDragObject(nullptr);
            PutMachineIn(item);
        }
    }
    DevelopWindow::OnNotify(senderId, code, argument);
}

// Checks from the general to the particular, so the player sees the first reason that applies: the
// factory cannot handle the machine, it has no improvement, or its improvements are at the limit.
// Missing data gives the production error box instead of a refusal.
void DevelopWindow212::Improve() {
    KQ_ItemIDPack machine;
    if (!SelectedItem(machine) || !IsMachine(machine._templateID)) return;
    ClientSession& session = Session();
    const auto factory = static_cast<std::uint32_t>(session.GetItemWindowState()->Id(2));
    // The product list asked here is that of the player's nationality, while Dismantle asks the
    // common list.
    if (!CanFacilityHandleMachine(factory, machine._templateID,
                                  static_cast<std::uint32_t>(session.PlayerRecord().nationality)))
        return Notice(MessageBoxOp::ShowMsgCannotUpgrade, Id());
    const VehicleTemplate* vehicle = session.Registry().GetVehicleTemplate(machine._templateID);
    if (!vehicle) return Notice(MessageBoxOp::ShowMsgProductionError, Id(), section_);
    if (!vehicle->HasImprovement()) return Notice(MessageBoxOp::ShowMsgCannotUpgrade, Id());
    KQ_ClientSimpleItem record;
    if (!session.GetVehicleImprovementTemplate(machine._templateID) ||
        !session.IsVehicleItem(machine._itemID) || !GetMachineRecord(machine._itemID, record))
        return Notice(MessageBoxOp::ShowMsgProductionError, Id(), section_);
    // Needs the record filled by GetMachineRecord in the condition above, so this test cannot move
    // ahead of it.
    if (KQC_PlayerUtility::IsImprovementTotalAtLimit(record))
        return Notice(MessageBoxOp::ShowMsgUpgradeLimit, Id());
    auto* choice =
        GameWindowRegistry::GetInstance().Find<ImprovementChoiceWindow>(ImprovementChoiceWindow::kId);
    if (!choice) return;
    // The target is set after Reset and Refresh, so that neither can wipe it, and before the
    // window is shown.
    choice->Reset();
    choice->Refresh();
    choice->SetImproveTarget(container_, machine);
    CreateShowWindowTcb(ImprovementChoiceWindow::kId, 1, 1, 0);
    Hide();
}

// Needs a recipe that allows dismantling, the skills to produce the machine, and a factory that
// offers it in the common list. Too little skill has its own box; the other refusals share one.
void DevelopWindow212::Dismantle() {
    KQ_ItemIDPack machine;
    if (!SelectedItem(machine) || !IsMachine(machine._templateID)) return;
    ClientSession& session = Session();
    if (!IsDismantlable(machine._templateID)) return Notice(MessageBoxOp::ShowMsgCannotDismantle, Id());
    if (!session.MeetsVehicleProductionSkills(machine._templateID))
        return Notice(MessageBoxOp::ShowMsgDismantleSkillTooLow, Id());
    const auto factory = static_cast<std::uint32_t>(session.GetItemWindowState()->Id(2));
    VehicleProductionMaterialInfo material;
    // The material data is fetched only once the factory has passed, and is then handed to the
    // confirmation window. Nothing is dismantled here.
    if (!CanFacilityHandleMachine(factory, machine._templateID, kCommonProductList) ||
        !session.GetVehicleProductionMaterialInfo(machine._templateID, material))
        return Notice(MessageBoxOp::ShowMsgCannotDismantle, Id());
    auto* confirm = GameWindowRegistry::GetInstance().Find<DismantleWindow>(DismantleWindow::kId);
    if (!confirm) return;
    confirm->Reset();
    confirm->SetDismantleTarget(container_, machine, material);
    CreateShowWindowTcb(DismantleWindow::kId, 1, 1, 0);
    Hide();
}

// Asks the server to put one machine into a free production container. The room is checked first,
// so a full line is reported even for an item that could not go in anyway.
void DevelopWindow212::PutMachineIn(const KQ_ItemIDPack& item) {
    KQ_ItemIDPack container;
    if (table_.GetCount() >= static_cast<std::int32_t>(kLineCapacity) ||
        !Session().GetFreeProductionContainer(container))
        return ShowContainerFull(kWareHouseKind, Id());
    if (!IsDismantlable(item._templateID)) return PostCannotPutItem(kWareHouseKind);
    SpaceItemEntry lying;
    // Ownership is tested only for a machine found among the items lying in the world: another
    // player's gives the notice, while one not found there goes on to the request.
    if (IsMachine(item._templateID) && Session().SpaceItems().GetSpaceCoordItemEx(item._itemID, lying) &&
        lying.item.PlayerID != Session().PlayerId())
        return PostJournalInfo(ResourceText(kTextNotOwner));
    CreateRequestPutDownItemTcb2(item._itemID, container._itemID, 1);
}

void DevelopWindow212::OnListSelection(std::uint32_t senderId) {
    if (senderId != kList) return;
    DevelopWindow::OnListSelection(senderId);
    KQ_ItemIDPack item;
    // Improving and dismantling apply to machines only, so any other selection, or none, switches
    // both buttons off. The take-out button has already been set by the base class.
    const bool machine = SelectedItem(item) && IsMachine(item._templateID);
    Enable(improveButton_, machine);
    Enable(dismantleButton_, machine);
}

void DevelopWindow212::SetActionButtonsEnabled(bool enabled) {
    DevelopWindow::SetActionButtonsEnabled(enabled);
    Enable(improveButton_, enabled);
    Enable(dismantleButton_, enabled);
    Enable(spareButton_, false);
}

/*
 * Runs the dismantling and improvement of a machine through windows that share a picture, a name
 * and a target. The choice window checks the machine, its next level, the skills and the
 * materials, then fills the confirm window before asking for it to be shown; the confirm window
 * sends the request. Dismantling sends its request straight from one window. Both requests take
 * three ids from the session's item window state and set its mode five afterwards, so that state
 * must be prepared before either button is pressed.
 */
#include "client/itemwindows/MachineJobWindows.h"

#include <algorithm>

#include "client/gamewindow/ItemTextHelpers.h"
#include "client/gamewindow/ItemTooltip.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/WindowTasks.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/session/ClientSession.h"
#include "client/session/ProductMaterialEntry.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/UiImage.h"
#include "client/ui/widgets/UiCell.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiListView.h"
#include "client/ui/widgets/UiRadioButton.h"
#include "client/ui/widgets/UiRadioGroup.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::int32_t kDevelopWindow = 212;
constexpr std::int32_t kMachineTooltipSource = 1;
constexpr std::uint32_t kRowColour = 0xff000000;
// Stands for no target: item id 0 with template id 0xFFFFFFFF, which Reset puts in both packs.
const KQ_ItemIDPack kNoItem{0, 0xFFFFFFFF};

ClientSession& Session() { return *GetClientSession(); }

void Enable(CUiControl* control, bool enabled) {
    if (control) control->SetEnabled(enabled);
}

void SetLabel(CUiLabel* label, const std::u16string& text) {
    if (label) label->SetText(text);
}

std::u16string Amount(std::uint64_t value) {
    return platform::WideFormatString(u"%I64u", static_cast<unsigned long long>(value));
}

std::u16string LevelName(std::int32_t level) {
    std::u16string name;
    GetGradeWord(level, name);
    return name;
}

void Notice(MessageBoxOp op, std::int32_t owner, std::int32_t kind = 0) {
    GetMessageBoxStatic().Show(op, {.kind = kind, .context = static_cast<std::uint32_t>(owner)});
}

// The improvement kinds by their radio buttons: power, hit accuracy, defence.
struct KindButton {
    std::uint32_t button;
    std::int32_t kind;
};
constexpr KindButton kKindButtons[] = {{ImprovementChoiceWindow::kPower, 8},
                                       {ImprovementChoiceWindow::kAccuracy, 9},
                                       {ImprovementChoiceWindow::kDefence, 10}};

}  // namespace

// Searches the groups of the factory's product list for the template. A list that cannot be built
// gives false, the same answer as a machine that is not in it.
bool CanFacilityHandleMachine(std::uint32_t factoryId, std::uint32_t machineTemplate,
                              std::uint32_t listNumber) {
    std::vector<ProductionGroup> groups;
    if (!Session().BuildFactoryProductList(factoryId, listNumber, groups)) return false;
    return std::any_of(groups.begin(), groups.end(), [machineTemplate](const ProductionGroup& group) {
        return std::any_of(group.entries.begin(), group.entries.end(), [machineTemplate](const auto& entry) {
            return entry.templateId == static_cast<std::int32_t>(machineTemplate);
        });
    });
}

// Only kDone counts as success; the separate result code is dropped, so callers learn no reason
// for a failure.
bool GetMachineRecord(std::uint64_t itemId, KQ_ClientSimpleItem& record) {
    std::int32_t result = 0;
    return Session().ItemStore().GetItemInfo(result, itemId, record) == PlayerItemStore::kDone;
}

// Hides the calling window first, so it closes even when window 212 does not exist. Activation
// comes after the show.
void ReturnToDevelopWindow212(GameWindow& from) {
    from.Hide();
    GameWindowRegistry& registry = GameWindowRegistry::GetInstance();
    GameWindow* develop = registry.GetWindow(kDevelopWindow);
    if (!develop) return;
    develop->Show();
    registry.ActivateWindow(develop);
}

void MachineJobWindow::OnAttached() {
    picture_.Attach(Bind<CUiImage>(kPicture));
    nameLabel_ = Bind<CUiLabel>(kName);
}

// The picture is reloaded on show, not by SetTarget, so a target belongs in place before the
// window is shown; set later, the name changes at once and the picture waits for the next reload.
void MachineJobWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    switch (code) {
        case ui_notify::kShown:
            RequestThumbnailReload();
            break;
        case CUiImage::kMouseEntered:
            if (senderId == kPicture) ShowItemTooltip(machine_, kMachineTooltipSource, -1);
            break;
        case CUiImage::kMouseLeft:
            if (senderId == kPicture) DropItemTooltip();
            break;
        default:
            break;
    }
    GameWindow::OnNotify(senderId, code, argument);
}

void MachineJobWindow::ReloadThumbnails() {
    std::int32_t colour = -1;
    // A failed lookup may have written to colour, so it is put back to -1, the value an uncoloured
    // window asks the preview with.
    if (coloured_ && !Session().GetItemColorValue(machine_._itemID, colour)) colour = -1;
    picture_.SetSpriteHandle(
        GameWindowRegistry::GetInstance().PreviewCache().GetPreview(machine_._templateID, colour));
}

// Checks the template before storing anything: on false the previous target and name stay as they
// were.
bool MachineJobWindow::SetTarget(const KQ_ItemIDPack& container, const KQ_ItemIDPack& machine) {
    if (!Session().Registry().GetItemTemplate(machine._templateID)) return false;
    container_ = container;
    machine_ = machine;
    std::u16string name;
    GetItemNameText(static_cast<std::int32_t>(machine._templateID), -1, name);
    SetLabel(nameLabel_, name);
    return true;
}

void DismantleWindow::OnAttached() {
    MachineJobWindow::OnAttached();
    list_.Attach(Bind<CUiListView>(kList), nullptr, 0, ItemListView::kNoSource);
}

void DismantleWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand) {
        if (senderId == kDismantle) Dismantle();
        if (senderId == kBack) ReturnToDevelopWindow212(*this);
    }
    MachineJobWindow::OnNotify(senderId, code, argument);
}

// Shows the one material that dismantling gives back. The target is set first, and an unknown
// template leaves the previous yield and row in place.
void DismantleWindow::SetDismantleTarget(const KQ_ItemIDPack& container, const KQ_ItemIDPack& machine,
                                         const VehicleProductionMaterialInfo& yield) {
    if (!SetTarget(container, machine)) return;
    yield_ = yield;
    if (!list_.List()) return;
    list_.Clear();
    CUiCellArray row(2);
    row.SetText(0, yield.name, 0);
    row.SetText(1, platform::WideFormatString(u"%d", yield.amount), 0);
    list_.AddCellRow({0, yield.templateId}, row,
                     static_cast<char16_t>(kqItemTemplateUtil::Instance().GetListCode(yield.templateId)),
                     kRowColour);
}

// machine_ is not passed to the request; besides the container it gets the state's ids, in the
// order 0, 2, 1 that Improve also uses.
void DismantleWindow::Dismantle() {
    ItemWindowState& state = *Session().GetItemWindowState();
    CreateRequestDismantleItemTcb(container_._itemID, static_cast<std::uint32_t>(state.Id(0)),
                                  static_cast<std::uint32_t>(state.Id(2)),
                                  static_cast<std::uint32_t>(state.Id(1)));
    state.SetModeFive();
    Hide();
    if (GameWindow* develop = GameWindowRegistry::GetInstance().GetWindow(kDevelopWindow)) develop->Hide();
}

void ImprovementChoiceWindow::OnAttached() {
    MachineJobWindow::OnAttached();
    group_ = Bind<CUiRadioGroup>(kGroup);
    for (const KindButton& entry : kKindButtons) Bind<CUiRadioButton>(entry.button);
    if (group_) group_->SelectAndNotify(kPower, false);
}

void ImprovementChoiceWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand) {
        if (senderId == kNext) Next();
        if (senderId == kBack) ReturnToDevelopWindow212(*this);
    }
    MachineJobWindow::OnNotify(senderId, code, argument);
}

void ImprovementChoiceWindow::SetImproveTarget(const KQ_ItemIDPack& container, const KQ_ItemIDPack& machine) {
    SetTarget(container, machine);
}

// Maps the checked button to its kind, such as accuracy to 9. With no group, no checked button or
// an unlisted one the answer is 0, which no kind uses and Next takes as nothing chosen.
std::int32_t ImprovementChoiceWindow::CheckedKind() const {
    const CUiRadioButton* checked = group_ ? group_->GetChecked() : nullptr;
    if (!checked) return 0;
    for (const KindButton& entry : kKindButtons)
        if (checked->GetId() == entry.button) return entry.kind;
    return 0;
}

void ImprovementChoiceWindow::Next() {
    const std::int32_t kind = CheckedKind();
    if (kind == 0) return;
    ClientSession& session = Session();
    KQ_ClientSimpleItem record;
    // Stays null unless the machine's record can be read and the machine is a vehicle. The same
    // record gives the current level below.
    const VehicleImprovementTemplate* improvement =
        GetMachineRecord(machine_._itemID, record) && session.IsVehicleItem(machine_._itemID)
            ? session.GetVehicleImprovementTemplate(machine_._templateID)
            : nullptr;
    if (!improvement) return Notice(MessageBoxOp::ShowMsgProductionError, Id(), kind);
    const std::int32_t current =
        KQC_PlayerUtility::GetPackedImprovementValue(static_cast<std::uint32_t>(kind), record);
    // The level looked up is the one after the current: a machine at 3 is checked against the
    // skills and materials of 4. No entry for it means the limit is reached.
    const auto next = static_cast<std::uint8_t>(current + 1);
    const VehicleImprovementLevelInfo* level = session.GetVehicleImprovementLevelInfo(*improvement, next);
    if (!level) return Notice(MessageBoxOp::ShowMsgUpgradeLimit, Id());
    if (!session.MeetsSkillRequirements(level->skillRequirements))
        return Notice(MessageBoxOp::ShowMsgUpgradeSkillTooLow, Id());
    SimpleItemInfo cargo;
    IdValueRecord material;
    // The calls below build on each other: cargo gives the container, material the id and amount
    // to look for in it, and rows receives the stacks chosen. They must stay in this order.
    MaterialList rows;
    if (!session.GetWornVehicleContainer1(cargo) ||
        !session.GetImprovementLevelValue(static_cast<std::uint32_t>(kind), material, *improvement, next) ||
        !session.SelectMaterialStack(cargo._item_id, material.id, material.value, rows))
        return Notice(MessageBoxOp::ShowMsgNotEnoughMaterials, Id());
    auto* confirm =
        GameWindowRegistry::GetInstance().Find<ImprovementConfirmWindow>(ImprovementConfirmWindow::kId);
    if (!confirm) return;
    // Reset comes before the record is set, as it would wipe it otherwise; it also leaves the
    // window blank, not on an earlier machine, if the target is refused.
    confirm->Reset();
    confirm->Refresh();
    confirm->SetImproveRecord(container_, machine_, kind, rows, current);
    // The record has to be in place by now, since the confirm window fills its list when it is
    // shown.
    CreateShowWindowTcb(ImprovementConfirmWindow::kId, 1, 1, 0);
    Hide();
}

void ImprovementConfirmWindow::OnAttached() {
    MachineJobWindow::OnAttached();
    list_.Attach(Bind<CUiListView>(kList), Bind<CUiControl>(kCount), 0, ItemListView::kNoSource);
    kindLabel_ = Bind<CUiLabel>(kKindLabel);
    levelLabel_ = Bind<CUiLabel>(kLevelLabel);
    nextLevelLabel_ = Bind<CUiLabel>(kNextLevelLabel);
    improveButton_ = Bind<CUiControl>(kImprove);
    backButton_ = Bind<CUiControl>(kBack);
}

void ImprovementConfirmWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand) {
        list_.OnListNotify(senderId, static_cast<std::int32_t>(argument));
        if (senderId == kImprove) Improve();
        if (senderId == kBack) Back();
    }
    if (code == ui_notify::kShown) {
        FillList();
        EnableButtons();
    }
    MachineJobWindow::OnNotify(senderId, code, argument);
}

int ImprovementConfirmWindow::OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) {
    ListWindowOnMouseMove(*this, list_);
    return MachineJobWindow::OnMouseMove(wParam, x, y);
}

void ImprovementConfirmWindow::Reset() {
    container_ = kNoItem;
    machine_ = kNoItem;
    kind_ = 0;
    materials_.clear();
    for (CUiLabel* label : {nameLabel_, kindLabel_, levelLabel_, nextLevelLabel_}) SetLabel(label, u"");
    if (list_.List()) list_.Clear();
}

// A refused target leaves the kind, the materials and the level labels untouched. The labels show
// the step, so a currentLevel of 3 gives the words for 3 and 4. The list itself is filled on the
// next show.
void ImprovementConfirmWindow::SetImproveRecord(const KQ_ItemIDPack& container, const KQ_ItemIDPack& machine,
                                                std::int32_t kind, const MaterialList& materials,
                                                std::int32_t currentLevel) {
    if (!SetTarget(container, machine)) return;
    kind_ = kind;
    materials_ = materials;
    std::u16string kindName;
    GetAspectWord(kind, kindName);
    SetLabel(kindLabel_, kindName);
    SetLabel(levelLabel_, LevelName(currentLevel));
    SetLabel(nextLevelLabel_, LevelName(currentLevel + 1));
}

void ImprovementConfirmWindow::FillList() {
    if (!list_.List()) return;
    KQ_ItemIDPack selected;
    const bool hadSelection = list_.GetSelectedItem(selected);
    list_.Clear();
    const kqItemTemplateUtil& util = kqItemTemplateUtil::Instance();
    for (const MaterialSelection& material : materials_) {
        CUiCellArray row(3);
        // A negative kindCode is raised to 0, because the cast to unsigned would turn -1 into
        // 4294967295.
        row.SetText(0, material.name, static_cast<std::uint32_t>(std::max(material.kindCode, 0)));
        row.SetText(1, Amount(material.needed), static_cast<std::uint32_t>(material.needed));
        row.SetText(2, Amount(material.count), 0);
        list_.AddCellRow({material.itemId, material.templateId}, row,
                         static_cast<char16_t>(util.GetListCode(material.templateId)), kRowColour);
    }
    list_.Sort();
    if (hadSelection) list_.SelectItem(selected);
}

// Finds the material by the selected row's item id. The pointer leads into materials_ and holds
// only until Reset or SetImproveRecord changes that vector.
const MaterialSelection* ImprovementConfirmWindow::FindMaterialRow() const {
    KQ_ItemIDPack selected;
    if (!list_.List() || !list_.GetSelectedItem(selected)) return nullptr;
    for (const MaterialSelection& material : materials_)
        if (material.itemId == selected._itemID) return &material;
    return nullptr;
}

// The selected row is just a condition for sending; the request carries all of materials_. It also
// names the container found at this moment, not the container_ stored with the target.
void ImprovementConfirmWindow::Improve() {
    KQ_ItemIDPack container;
    if (!Session().GetFreeProductionContainer(container) || !FindMaterialRow()) return;
    if (!Session().GetFreeProductionContainer(container) || materials_.empty()) return;
    std::vector<ProductMaterialEntry> entries;
    for (const MaterialSelection& material : materials_)
        entries.push_back({material.itemId, material.count, material.needed});
    ItemWindowState& state = *Session().GetItemWindowState();
    if (!CreateRequestImproveVehicle(static_cast<std::uint16_t>(kind_), machine_._itemID, container._itemID,
                                     entries, static_cast<std::uint32_t>(state.Id(0)),
                                     static_cast<std::uint32_t>(state.Id(2)),
                                     static_cast<std::uint32_t>(state.Id(1))))
        return;
    // Reached only once the request was created, so a failure leaves the buttons usable; after a
    // success, disabling them keeps a second press from sending it twice.
    Enable(improveButton_, false);
    Enable(backButton_, false);
    state.SetModeFive();
}

// Hands nothing over: the choice window has to hold its machine still from SetImproveTarget.
void ImprovementConfirmWindow::Back() {
    CreateShowWindowTcb(ImprovementChoiceWindow::kId, 1, 1, 0);
    Hide();
}

void ImprovementConfirmWindow::EnableButtons() {
    Enable(improveButton_, true);
    Enable(backButton_, true);
}

/*
 * Lets the player plan weapons for the worn machine's mounts and sends the plan as one equip
 * request. Load reads the mounts, copies the mounted weapons into the plan and gathers the
 * candidates. Choosing a row fills the list with what fits there; a choice in the list or the
 * remove button changes only the plan, until Apply sends it. Rows and weapon indexes differ when
 * the machine has no shield mount, so a selected row reaches the plan through GetWeaponIndex. The
 * listed items mirror the shown list row by row, which is how a list selection becomes an item.
 */
#include "client/itemwindows/WeaponListWindow.h"

#include <algorithm>

#include "client/core/GameState.h"
#include "client/core/WindowsPort.h"
#include "client/gamewindow/ItemListView.h"
#include "client/gamewindow/ItemTooltip.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/WeaponTemplate.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/UiImage.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiCell.h"
#include "client/ui/widgets/UiListView.h"
#include "client/ui/widgets/UiRadioGroup.h"
#include "platform/text/WideFormat.h"
#include "platform/window/WindowMessages.h"

namespace {

constexpr std::uint32_t kWeaponKind = 28, kShieldKind = 36;
constexpr std::uint32_t kRowColour = 0xff000000;
constexpr std::int32_t kNoSelection = -1;
// Stands for a mount without a weapon: IsMountedEntry rejects it, and its item id 0 keeps the
// mount out of the equip request.
const KQ_ItemIDPack kEmpty{0, 0xFFFFFFFF};

ObjectDataManager* Objects() {
    GameState* state = FindGameState();
    return state ? state->objectDataManager : nullptr;
}

std::uint32_t KindOf(const KQ_ItemIDPack& item) {
    return static_cast<std::uint32_t>(kqItemTemplateUtil::Instance().ValidKind(item._templateID));
}

const ItemTemplate* TemplateOf(const KQ_ItemIDPack& item) {
    return OwnPlayerData().Registry().GetItemTemplate(item._templateID);
}

// An index outside the list gives the empty entry, so callers may pass a negative index, or kNoRow
// (255) with a list of eight, without checking first.
KQ_ItemIDPack EntryAt(const std::vector<KQ_ItemIDPack>& list, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                       : kEmpty;
}

}  // namespace

void WeaponListWindow::OnAttached() {
    rowGroup_ = Bind<CUiRadioGroup>(kRowGroup);
    // The bound row controls are not kept; the drawing methods look them up again by id with
    // FindChild.
    for (const RowControls& row : kRows) {
        Bind<CUiControl>(row.button);
        Bind<CUiControl>(row.mountName);
        Bind<CUiImage>(row.picture);
        Bind<CUiControl>(row.weaponName);
    }
    list_ = Bind<CUiListView>(kCandidateList);
    for (std::uint32_t id : {kRemoveButton, kCloseButton, kApplyButton}) Bind<CUiControl>(id);
}

void WeaponListWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand) {
        for (std::int32_t row = 0; row < kRowCount; ++row)
            if (kRows[static_cast<std::size_t>(row)].button == senderId) SelectRow(row);
        if (senderId == kRemoveButton) RemoveFromMount();
        if (senderId == kCloseButton) Hide();
        if (senderId == kApplyButton) Apply();
        if (senderId == kCandidateList) ShowCandidateTooltip();
    } else if (code == CUiListBox::kSelectionChanged && senderId == kCandidateList) {
        PlanSelectedCandidate();
    } else if (code == ui_notify::kShown) {
        // Each showing starts from the item store again, so a plan that was not applied is
        // dropped.
        Load();
    }
    GameWindow::OnNotify(senderId, code, argument);
}

int WeaponListWindow::MsgProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (message == platform::WM_RBUTTONDOWN) DropItemTooltip();
    return GameWindow::MsgProc(message, wParam, lParam);
}

int WeaponListWindow::OnMouseMove(std::uintptr_t wParam, std::int16_t x, std::int16_t y) {
    // The tooltip belongs to the selected row, so the row under the pointer is compared with the
    // selection; with nothing selected, this step leaves the tooltip alone.
    if (CUiManager::GetInstance().GetTopWindow() == this && list_ && list_->GetCurSel() >= 0 &&
        list_->HitTestCursor() != list_->GetCurSel())
        DropItemTooltip();
    return GameWindow::OnMouseMove(wParam, x, y);
}

void WeaponListWindow::ShowCandidateTooltip() {
    if (!list_) return;
    const std::int32_t row = list_->GetCurSel();
    if (row >= 0 && static_cast<std::size_t>(row) < listed_.size())
        ShowItemTooltip(listed_[static_cast<std::size_t>(row)],
                        static_cast<std::int32_t>(TooltipSource::kInventory), -1);
}

// With a shield mount, row and index agree. Without one, row 1 is unused and the rows after it
// move down by one, so row 3 is weapon index 2. Row 0 and kNoRow stay as they are. Load does the
// reverse for the active weapon, and the two must change together.
std::int32_t WeaponListWindow::GetWeaponIndex(std::int32_t row) const {
    if (mounts_.hasShieldMount || row == 0 || row == kNoRow) return row;
    return row - 1;
}

void WeaponListWindow::Load() {
    mounts_.Load();
    planned_ = mounts_.mountedWeapons;
    // Filled up to eight entries even when the mounts could not be read, so that a mount without a
    // weapon can still take a planned one.
    planned_.resize(std::max(planned_.size(), kListedMounts), kEmpty);
    // Copied before any planning: a mounted weapon later taken off the plan stays a candidate and
    // can be offered again.
    candidates_ = planned_;
    SimpleItemInfo cargo;
    std::vector<KQ_ItemIDPack> carried;
    // The calls depend on each other from left to right: the container found first gives the
    // template and the item id for the next two. If one fails, only the mounted weapons are
    // candidates.
    if (OwnPlayerData().GetWornVehicleContainer1(cargo) &&
        kqItemTemplateUtil::Instance().TemplateHoldsItems(
            static_cast<std::uint32_t>(cargo._item_template_id)) &&
        OwnPlayerData().GetContainerList(cargo._item_id, carried))
        candidates_.insert(candidates_.end(), carried.begin(), carried.end());
    const std::int32_t active = GetClientSession()->activeWeaponIndex;
    // The reverse of GetWeaponIndex, so the mounts must be loaded by now: active index 2 selects
    // row 3 without a shield mount and row 2 with one.
    selectedRow_ = mounts_.hasShieldMount || active == 0 || active == kNoRow ? active : active + 1;
    Refresh();
    FillCandidates();
}

void WeaponListWindow::BlankRow(std::int32_t row, bool enabled) {
    const RowControls& controls = kRows[static_cast<std::size_t>(row)];
    for (std::uint32_t id : {controls.mountName, controls.weaponName})
        if (CUiControl* text = FindChild(id)) text->SetText(u"");
    if (auto* picture = dynamic_cast<CUiImage*>(FindChild(controls.picture))) picture->sprite = -1;
    for (std::uint32_t id : {controls.button, controls.mountName, controls.picture, controls.weaponName})
        if (CUiControl* control = FindChild(id)) control->SetEnabled(enabled);
}

// An empty entry clears the name and sets sprite -1, which is how a removed weapon leaves its row.
void WeaponListWindow::ShowWeapon(std::int32_t row, const KQ_ItemIDPack& item) {
    const RowControls& controls = kRows[static_cast<std::size_t>(row)];
    const ItemTemplate* weapon = IsMountedEntry(item) ? TemplateOf(item) : nullptr;
    if (CUiControl* name = FindChild(controls.weaponName))
        name->SetText(weapon ? weapon->displayName.view() : std::u16string_view());
    if (auto* picture = dynamic_cast<CUiImage*>(FindChild(controls.picture)))
        picture->sprite =
            weapon ? GameWindowRegistry::GetInstance().PreviewCache().GetPreview(item._templateID, -1) : -1;
}

void WeaponListWindow::Refresh() {
    if (!IsShown()) return;
    // Advances only when a row was used. With mount kinds 2 and 3, row 0 takes mount 0, row 1
    // stays blank because mount 1 is no shield, and row 2 takes mount 1, matching
    // GetWeaponIndex(2).
    std::size_t mount = 0;
    for (std::int32_t row = 0; row < kRowCount; ++row) {
        const bool shieldRowUnused =
            row == 1 && (mount >= mounts_.mountKinds.size() || mounts_.mountKinds[mount] != kShieldMountKind);
        if (mount >= mounts_.mountKinds.size() || shieldRowUnused) {
            BlankRow(row, false);
            continue;
        }
        BlankRow(row, true);
        if (CUiControl* name = FindChild(kRows[static_cast<std::size_t>(row)].mountName))
            name->SetText(MountKindName(mounts_.mountKinds[mount]));
        ShowWeapon(row, EntryAt(mounts_.mountedWeapons, static_cast<std::int32_t>(mount)));
        ++mount;
    }
    // The selected row's button checked (row 0's while none is selected), telling nobody.
    if (rowGroup_) {
        const std::int32_t checked = selectedRow_ >= 0 && selectedRow_ < kRowCount ? selectedRow_ : 0;
        rowGroup_->Select(kRows[static_cast<std::size_t>(checked)].button, false, false);
    }
}

void WeaponListWindow::SelectRow(std::int32_t row) {
    selectedRow_ = row;
    FillCandidates();
}

void WeaponListWindow::AddCandidateRow(const KQ_ItemIDPack& item) {
    const ItemTemplate* itemTemplate = IsMountedEntry(item) ? TemplateOf(item) : nullptr;
    const std::uint32_t kind = KindOf(item);
    // Turns away empty entries copied from the plan and cargo of other kinds.
    if (!itemTemplate || (kind != kWeaponKind && kind != kShieldKind) || !list_) return;
    std::u16string ammunition;
    // Rounds left and capacity, as in "12 / 30"; a shield leaves the column empty.
    if (kind == kWeaponKind) {
        std::int32_t rounds = 0;
        OwnPlayerData().GetWeaponAmmunitionNumber(item._itemID, rounds);
        const WeaponTemplate* weapon = OwnPlayerData().Registry().GetWeaponTemplate(item._templateID);
        ammunition = platform::WideFormatString(
            u"%I64u / %I64u", static_cast<unsigned long long>(rounds),
            static_cast<unsigned long long>(weapon ? weapon->ammunitionCapacity : 0));
    }
    CUiCellArray row(2);
    row.SetText(0, itemTemplate->displayName.view(), 0);
    row.SetText(1, ammunition, 0);
    // Recorded only when the list took the row, so that an index into the list is also an index
    // into the listed items.
    if (list_->AddRow(row, u' ', kRowColour)) listed_.push_back(item);
}

void WeaponListWindow::FillCandidates() {
    listed_.clear();
    if (!list_) return;
    list_->DeleteAllRows();
    const std::int32_t index = GetWeaponIndex(selectedRow_);
    const KQ_ItemIDPack planned = EntryAt(planned_, index);
    const bool hasPlanned = IsMountedEntry(planned);
    // The planned weapon goes first, so that row 0 is the one to select at the end.
    if (hasPlanned) AddCandidateRow(planned);
    KQ_ItemIDPack vehicle;
    if (index != kNoRow && OwnPlayerData().GetWornVehicleEntry(vehicle)) {
        for (const KQ_ItemIDPack& candidate : candidates_) {
            // A weapon planned on one mount is not offered for another, which keeps one item from
            // being planned twice. The selected mount's own weapon was already added above.
            const bool plannedSomewhere =
                std::any_of(planned_.begin(), planned_.end(),
                            [&](const KQ_ItemIDPack& p) { return p._itemID == candidate._itemID; });
            if (plannedSomewhere ||
                !OwnPlayerData().Registry().CanMountWeapon(
                    vehicle._templateID, static_cast<std::uint8_t>(index), candidate._templateID))
                continue;
            AddCandidateRow(candidate);
        }
    }
    list_->SetCurSel(selectedRow_ != kNoRow && hasPlanned ? 0 : kNoSelection);
}

void WeaponListWindow::PlanSelectedCandidate() {
    if (selectedRow_ == kNoRow || !list_) return;
    const std::int32_t selection = list_->GetCurSel();
    const std::int32_t index = GetWeaponIndex(selectedRow_);
    if (selection < 0 || static_cast<std::size_t>(selection) >= listed_.size() || index < 0 ||
        static_cast<std::size_t>(index) >= planned_.size())
        return;
    // The list is not filled again, so its rows stay as they are and another candidate can be
    // chosen at once.
    planned_[static_cast<std::size_t>(index)] = listed_[static_cast<std::size_t>(selection)];
    ShowWeapon(selectedRow_, planned_[static_cast<std::size_t>(index)]);
}

void WeaponListWindow::RemoveFromMount() {
    if (selectedRow_ == kNoRow) return;
    const std::int32_t index = GetWeaponIndex(selectedRow_);
    if (index >= 0 && static_cast<std::size_t>(index) < planned_.size())
        planned_[static_cast<std::size_t>(index)] = kEmpty;
    ShowWeapon(selectedRow_, kEmpty);
    // Only the selection goes; the removed weapon keeps its row in the list and can be chosen
    // again.
    if (list_) list_->SetCurSel(kNoSelection);
}

// Starts only when the object data manager exists, its state flag is clear and its state value is
// zero; otherwise nothing is changed here and Apply gives up. On success the flag is still set on
// return.
bool WeaponListWindow::BeginActiveWeaponChange(const KQ_ItemIDPack& planned) {
    ObjectDataManager* objects = Objects();
    if (!objects || objects->GetStateFlag() || !objects->IsStateValueZero()) return false;
    objects->SetStateFlag(true);
    weaponChanging_ = true;
    WindowsPort::Get().SetWeaponChangePending(GetClientSession()->activeWeaponIndex, planned._templateID);
    return true;
}

void WeaponListWindow::Apply() {
    const std::int32_t active = GetClientSession()->activeWeaponIndex;
    weaponChanging_ = false;
    // The active index is already a weapon index, not a row, so it is not converted.
    const KQ_ItemIDPack planned = EntryAt(planned_, active);
    const bool mountedHasIndex = static_cast<std::size_t>(active) < mounts_.mountedWeapons.size();
    const KQ_ItemIDPack mounted = EntryAt(mounts_.mountedWeapons, active);
    // Differing item ids mean a change, unless both entries have no template: 50 mounted and 60
    // planned is a change, 50 and 50 is not. When the index lies beyond the mounted list, as 255
    // does with eight mounts, only a planned weapon counts.
    const bool changesActive =
        mountedHasIndex ? planned._itemID != mounted._itemID &&
                              !(planned._templateID == 0xFFFFFFFF && mounted._templateID == 0xFFFFFFFF)
                        : IsMountedEntry(planned);
    // Comes before the request: on a refusal nothing is sent, and the window stays open with its
    // plan.
    if (changesActive && !BeginActiveWeaponChange(planned)) return;
    std::vector<std::uint64_t> ids;
    // Each id sits at its mount's position, 0 for an empty mount, because MountEquipmentList takes
    // the mount number from the position.
    for (std::size_t mount = 0; mount < kListedMounts; ++mount)
        ids.push_back(EntryAt(planned_, static_cast<std::int32_t>(mount))._itemID);
    CreateEquipWeaponTcb(MountEquipmentList(ids));
    if (PlayerObject* own = FindGameState() ? GetGameState()->GetOwnPlayer() : nullptr)
        PlayerObject::AddStatus(own, 0, PlayerObject::kEquipChange);
    Hide();
}

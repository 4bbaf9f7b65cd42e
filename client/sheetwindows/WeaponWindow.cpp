/*
 * Shows the own player's weapon mounts as rows of radio buttons and starts a weapon change when
 * another row is picked. Refresh loads mounts_ and fills the rows; a click passes through OnNotify
 * to SelectRow, which records the pending button, row and template and then asks HudPort to begin
 * or end the change. The active weapon is kept in the client session as a mount index, not a row,
 * so RowOfIndex and IndexOfRow must be used between the two. While a change runs or the weapon
 * list is open, row clicks are refused.
 */
#include "client/sheetwindows/WeaponWindow.h"

#include "client/core/GameState.h"
#include "client/core/HudPort.h"
#include "client/core/ShellPort.h"
#include "client/gamewindow/ItemListView.h"
#include "client/gamewindow/ItemTooltip.h"
#include "client/gamewindow/WindowGates.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/session/ClientSession.h"
#include "client/session/ItemDataLoad.h"
#include "client/ui/UiGeometry.h"
#include "client/ui/UiImage.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiRadioGroup.h"
#include "platform/window/WindowMessages.h"

namespace {

constexpr std::int32_t kWeaponList = window_id::kWeaponList;
constexpr std::uint8_t kNoActiveWeapon = 255;
constexpr std::uint32_t kNoTemplate = 0xFFFFFFFF;
constexpr char16_t kNoMountName[] = u"NotFoundString";
constexpr std::int32_t kOwnedItemTooltip = static_cast<std::int32_t>(TooltipSource::kInventory);

ObjectDataManager* Objects() {
    GameState* state = FindGameState();
    return state ? state->objectDataManager : nullptr;
}

// The object data manager's flag or value says a weapon change runs.
bool IsChangeRunning() {
    const ObjectDataManager* objects = Objects();
    // Without an object data manager the answer is yes, which blocks row changes and the weapon
    // list.
    return !objects || objects->GetStateFlag() || !objects->IsStateValueZero();
}

void SetChangeRunning(bool on) {
    if (ObjectDataManager* objects = Objects()) objects->SetStateFlag(on);
}

std::u16string_view NameOfMount(std::int32_t kind) {
    const std::u16string_view name = MountKindName(kind);
    return name.empty() ? std::u16string_view(kNoMountName) : name;
}

}  // namespace

void WeaponWindow::OnAttached() {
    group_ = Bind<CUiRadioGroup>(kRowGroup);
    for (const RowControls& row : kRows) {
        // A button id of 0 marks a row without controls, so there is nothing to bind.
        if (row.button == 0) continue;
        Bind<CUiControl>(row.button);
        Bind<CUiImage>(row.picture);
        Bind<CUiControl>(row.mountName);
        Bind<CUiControl>(row.weaponName);
    }
    Bind<CUiControl>(kWeaponListButton);
}

void WeaponWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand) {
        if (senderId == kWeaponListButton) OpenWeaponList();
        for (std::int32_t row = 0; row < kRowCount; ++row)
            if (kRows[row].button != 0 && kRows[row].button == senderId)
                SelectRow(static_cast<std::int32_t>(senderId), row);
    } else if (code == ui_notify::kShown) {
        Refresh();
    } else if (code == ui_notify::kHidden) {
        DropItemTooltip();
    }
    GameWindow::OnNotify(senderId, code, argument);
}

int WeaponWindow::MsgProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (message == platform::WM_RBUTTONDOWN) DropItemTooltip();
    // Swallows the press before the buttons get it. Otherwise the radio group could mark a row
    // that SelectRow then refuses without putting the old mark back.
    if (message == platform::WM_LBUTTONDOWN && (IsChangeRunning() || IsWindowShown(kWeaponList))) {
        const std::int16_t x = platform::LowWord(lParam), y = platform::HighWord(lParam);
        for (const RowControls& row : kRows) {
            const CUiControl* button = row.button != 0 ? FindChild(row.button) : nullptr;
            if (button && UiRectHolds(button->GetScreenRect(), x, y)) return 1;
        }
        if (const CUiControl* list = FindChild(kWeaponListButton);
            list && UiRectHolds(list->GetScreenRect(), x, y))
            return 1;
    }
    return GameWindow::MsgProc(message, wParam, lParam);
}

int WeaponWindow::OnMouseMove(std::uintptr_t wParam, std::int16_t x, std::int16_t y) {
    // While another window is on top, the tooltip is neither shown nor dropped from here.
    if (CUiManager::GetInstance().GetTopWindow() == this) {
        bool shown = false;
        for (std::int32_t row = 0; row < kRowCount && !shown; ++row) {
            const RowControls& controls = kRows[static_cast<std::size_t>(row)];
            const CUiControl* button = controls.button != 0 ? FindChild(controls.button) : nullptr;
            const auto index = static_cast<std::size_t>(IndexOfRow(row));
            // Skips rows without a button, indices past the mounted weapons and empty mounts; if
            // no row is left that shows a tooltip, the current one is dropped.
            if (!button || index >= mounts_.mountedWeapons.size() ||
                !IsMountedEntry(mounts_.mountedWeapons[index]) || !UiRectHolds(button->GetScreenRect(), x, y))
                continue;
            shown = ShowItemTooltip(mounts_.mountedWeapons[index], kOwnedItemTooltip, -1) != 0;
        }
        if (!shown) DropItemTooltip();
    }
    return GameWindow::OnMouseMove(wParam, x, y);
}

// Row 1 is kept for the shield even when there is none, so without a shield mount later indices
// move down one row: index 0 gives row 0, index 1 gives row 2, index 2 gives row 3. The value 255
// for no active weapon passes through unchanged.
std::int32_t WeaponWindow::RowOfIndex(std::int32_t index) const {
    if (mounts_.hasShieldMount || index == 0 || index == kNoActiveWeapon) return index;
    return index + 1;
}

// The reverse of RowOfIndex: without a shield mount row 2 gives index 1 and row 3 gives index 2.
// Rows 0 and 1 then both give index 0, so callers have to leave out the shield row themselves.
std::int32_t WeaponWindow::IndexOfRow(std::int32_t row) const {
    if (mounts_.hasShieldMount) return row;
    return row > 0 ? row - 1 : 0;
}

// Returns 255 when no weapon is active, which matches no row; use RowInUse where a real row is
// needed.
std::int32_t WeaponWindow::GetActiveRow() const { return RowOfIndex(GetClientSession()->activeWeaponIndex); }

std::int32_t WeaponWindow::RowInUse() const {
    return GetClientSession()->activeWeaponIndex == kNoActiveWeapon ? 0 : GetActiveRow();
}

void WeaponWindow::SetActiveFromRow(std::int32_t row) {
    GetClientSession()->activeWeaponIndex = static_cast<std::uint8_t>(IndexOfRow(row));
}

void WeaponWindow::SetRowEnabled(std::int32_t row, bool enabled) {
    const RowControls& controls = kRows[static_cast<std::size_t>(row)];
    for (std::uint32_t id : {controls.button, controls.picture, controls.mountName, controls.weaponName})
        if (CUiControl* control = FindChild(id)) control->SetEnabled(enabled);
}

// Clears the texts and the picture as well as disabling the row, so nothing remains from a mount
// that is gone. A sprite of -1 stands for no picture.
void WeaponWindow::BlankRow(std::int32_t row) {
    const RowControls& controls = kRows[static_cast<std::size_t>(row)];
    if (CUiControl* name = FindChild(controls.mountName)) name->SetText(u"");
    if (CUiControl* name = FindChild(controls.weaponName)) name->SetText(u"");
    if (auto* picture = dynamic_cast<CUiImage*>(FindChild(controls.picture))) picture->sprite = -1;
    SetRowEnabled(row, false);
}

// The mount must be a valid index into mountKinds. The mounted weapons may be fewer, so they are
// checked separately; an empty mount still shows its name and stays enabled, with no weapon name
// or picture.
void WeaponWindow::ShowRow(std::int32_t row, std::size_t mount) {
    const RowControls& controls = kRows[static_cast<std::size_t>(row)];
    if (CUiControl* name = FindChild(controls.mountName))
        name->SetText(NameOfMount(mounts_.mountKinds[mount]));
    const ItemTemplate* weapon = nullptr;
    if (mount < mounts_.mountedWeapons.size() && IsMountedEntry(mounts_.mountedWeapons[mount]))
        weapon = OwnPlayerData().Registry().GetItemTemplate(mounts_.mountedWeapons[mount]._templateID);
    if (CUiControl* name = FindChild(controls.weaponName))
        name->SetText(weapon ? weapon->secondName.view() : std::u16string_view());
    if (auto* picture = dynamic_cast<CUiImage*>(FindChild(controls.picture)))
        picture->sprite = weapon ? GameWindowRegistry::GetInstance().PreviewCache().GetPreview(
                                       mounts_.mountedWeapons[mount]._templateID, -1)
                                 : -1;
    SetRowEnabled(row, true);
}

// Walks rows and mounts with separate counters. With a shield at index 1, row 1 uses up that mount
// and row 2 shows mount 2. Without one, row 1 is passed over while the counter stays at 1, so row
// 2 shows mount 1. This has to agree with RowOfIndex. A hidden window is not refreshed, so mounts_
// may be out of date until it is shown.
void WeaponWindow::Refresh() {
    if (!IsShown()) return;
    mounts_.Load();
    std::size_t mount = 0;
    for (std::int32_t row = 0; row < kRowCount; ++row) {
        if (mount >= mounts_.mountKinds.size()) {
            if (row != kShieldRow) BlankRow(row);
            continue;
        }
        if (mounts_.mountKinds[mount] == kShieldMountKind) {
            ++mount;  // the shield stands at index 1 and uses up row 1, which shows nothing
            continue;
        }
        if (row == kShieldRow) continue;
        ShowRow(row, mount++);
    }
    // Showing the window with no active weapon thus makes index 0 the active one in the session.
    if (GetClientSession()->activeWeaponIndex == kNoActiveWeapon) SetActiveFromRow(0);
    SelectButton(RowInUse());
}

void WeaponWindow::ReloadThumbnails() {
    for (std::int32_t row = 0; row < kRowCount; ++row) {
        const auto index = static_cast<std::size_t>(IndexOfRow(row));
        auto* picture = dynamic_cast<CUiImage*>(FindChild(kRows[static_cast<std::size_t>(row)].picture));
        // The shield row is left out because, without a shield mount, it would map to index 0 and
        // take the first weapon's picture.
        if (!picture || row == kShieldRow || index >= mounts_.mountedWeapons.size()) continue;
        const KQ_ItemIDPack& weapon = mounts_.mountedWeapons[index];
        if (weapon._templateID == kNoTemplate) continue;
        // Stays at -1, the value ShowRow passes for its previews, unless the lookup sets a colour
        // for this item.
        std::int32_t colour = -1;
        OwnPlayerData().GetItemColorValue(weapon._itemID, colour);
        picture->sprite =
            GameWindowRegistry::GetInstance().PreviewCache().GetPreview(weapon._templateID, colour);
    }
}

void WeaponWindow::SelectButton(std::int32_t row) {
    // Rows out of range, such as 255, and rows without a button leave the selection as it is.
    if (row < 0 || row >= kRowCount || kRows[static_cast<std::size_t>(row)].button == 0 || !group_) return;
    group_->Select(kRows[static_cast<std::size_t>(row)].button, false, false);
}

void WeaponWindow::SelectRow(std::int32_t buttonId, std::int32_t row) {
    if (row == GetActiveRow() || IsWindowShown(kWeaponList) || IsChangeRunning()) return;
    // Set before the mounts are loaded, so IsChangeRunning turns further clicks away from here on.
    // The exit for an index without a mount has to clear it again.
    SetChangeRunning(true);
    mounts_.Load();
    const std::int32_t index = IndexOfRow(row);
    if (index < 0 || static_cast<std::size_t>(index) >= mounts_.mountKinds.size()) {
        SetChangeRunning(false);
        return;
    }
    const auto& mounted = mounts_.mountedWeapons;
    const auto at = static_cast<std::size_t>(index);
    pendingButton_ = buttonId;
    pendingRow_ = row;
    // A mount past the end of the mounted weapons counts as empty.
    pendingTemplate_ = at < mounted.size() ? mounted[at]._templateID : kNoTemplate;
    // The mark and the pending fields are set before either HudPort call below, so they are in
    // place when the change begins or ends.
    SelectButton(row);
    // No active weapon (255) reads as an empty active mount.
    const std::size_t active = GetClientSession()->activeWeaponIndex;
    const bool activeEmpty = active >= mounted.size() || mounted[active]._templateID == kNoTemplate;
    // Going from one empty mount to another needs no change time, so the change is ended at once
    // and no timer is created.
    if (pendingTemplate_ == kNoTemplate && activeEmpty) {
        HudPort::Get().EndWeaponChange();
        return;
    }
    // A change refused (no change time, one running) is not timed, as its end would complete it; the
    // selection goes back to the row in use.
    if (HudPort::Get().BeginWeaponChange())
        ShellPort::Get().CreateChangeWeaponTimeTcb();
    else
        SelectButton(RowInUse());
}

void WeaponWindow::SetPendingFromWeaponIndex(std::int32_t index, std::uint32_t templateId) {
    const std::int32_t row = RowOfIndex(index);
    // With a shield mount, index 1 is the shield itself and is turned away here, as is an index
    // whose row is out of range. The earlier pending button and row then stay, while the template
    // is replaced in every case.
    if (row >= 0 && row < kRowCount && row != kShieldRow) {
        pendingButton_ = static_cast<std::int32_t>(kRows[static_cast<std::size_t>(row)].button);
        pendingRow_ = row;
    }
    pendingTemplate_ = templateId;
}

void WeaponWindow::OpenWeaponList() {
    // The counterpart to the check in SelectRow: the list does not open during a change, and no
    // row change starts while the list is shown.
    if (IsChangeRunning()) return;
    // Called before the list is shown, so that the item data has been asked for by the time the
    // list appears.
    EnsureItemDataLoaded();
    GameWindow* list = GameWindowRegistry::GetInstance().GetWindow(kWeaponList);
    if (!list || list->IsShown()) return;
    GameWindowRegistry::GetInstance().ActivateWindow(list);
    list->ShowEx(true, true, true);
}

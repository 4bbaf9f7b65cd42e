/*
 * Runs the main menu's buttons by showing and hiding the windows behind them. A command passes
 * from OnNotify to OnButton, which gives the map and option buttons their own paths and looks the
 * others up in kToggles for RunToggle. Refresh follows the machine: with a body item it sets the
 * machine buttons by the machine's equipment, without one it disables them and hides their
 * windows. SetButtonsEnabled switches the menu through a separate table of button and window
 * pairs.
 */
#include "client/sheetwindows/MainMenuWindow.h"

#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/gamewindow/MapViewWindow.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/session/ClientSession.h"
#include "client/sheetwindows/OptionPageWindow.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiButton.h"

namespace {

// ToggleMapViews walks from kMapWindow to kSpaceView, so these five ids must stay consecutive.
constexpr std::int32_t kMapWindow = 260;
constexpr std::int32_t kGroundView = 263, kGroundAreaView = 261;
constexpr std::int32_t kSpaceView = 264, kSpaceAreaView = 262;
constexpr std::int32_t kFirstOptionPage = 201;
constexpr std::int32_t kRadarWindow = 259;

GameWindowRegistry& Registry() { return GameWindowRegistry::GetInstance(); }

// The worn machine's template, or null on foot or for an unknown template.
const VehicleTemplate* WornVehicleTemplate() {
    SimpleItemInfo vehicle;
    if (!OwnPlayerData().GetWornVehicle(vehicle)) return nullptr;
    return OwnPlayerData().Registry().GetVehicleTemplate(
        static_cast<std::uint32_t>(vehicle._item_template_id));
}

// A machine without equipment data counts as having no mounts.
bool HasWeaponMounts() {
    const VehicleEquipmentTemplate* equipment = GetWornMachineEquipment();
    return equipment && equipment->MountCount() != 0;
}
bool HasContainer() {
    const VehicleTemplate* vehicle = WornVehicleTemplate();
    return vehicle && vehicle->containerFlag != 0;
}
bool IsInTeam() { return GetClientSession()->teamId != ClientSession::kNoTeam; }
bool IsInMachine() { return HasBodyItem() != 0; }

// How a button's window is shown and hidden besides the common toggle.
struct WindowToggle {
    std::uint32_t button;
    std::int32_t window;
    // Nothing happens unless it holds.
    bool (*condition)();
    // Run on the window before it is shown.
    void (*prepare)(GameWindow& window);
    // Hiding also leaves no window active, whether or not the window was in front.
    bool hidingClearsActive;
};

// OnButton runs the first matching entry and returns, so a button belongs here once. The map and
// option buttons are absent because OnButton handles them earlier. The lambdas capture nothing,
// which lets them convert to plain function pointers.
constexpr WindowToggle kToggles[] = {
    {MainMenuWindow::kCharacterButton, window_id::kCharacter, nullptr, nullptr, false},
    {MainMenuWindow::kMachineButton, window_id::kMachine, nullptr, nullptr, false},
    {MainMenuWindow::kWeaponButton, window_id::kWeapon, HasWeaponMounts, nullptr, false},
    {MainMenuWindow::kTeamButton, 293, IsInTeam, nullptr, false},
    {MainMenuWindow::kRadarButton, kRadarWindow, IsInMachine, nullptr, false},
    {MainMenuWindow::kSkillButton, 265, nullptr, nullptr, false},
    {MainMenuWindow::kJournalButton, window_id::kJournal, nullptr, nullptr, false},
    {MainMenuWindow::kCommunityButton, 250, nullptr, nullptr, true},
    {MainMenuWindow::kBackpackButton, window_id::kBackpack, nullptr, nullptr, false},
    {MainMenuWindow::kContainerButton, window_id::kContainer, HasContainer, nullptr, false},
    {MainMenuWindow::kLogoutButton, 245, nullptr, [](GameWindow& window) { window.CenterOnScreen(); }, false},
    {MainMenuWindow::kHelpButton, 209, nullptr, [](GameWindow& window) { window.Refresh(); }, false},
};

void ShowInFront(GameWindow& window) {
    Registry().ActivateWindow(&window);
    window.ShowEx(true, true, true);
}

void RunToggle(const WindowToggle& toggle) {
    // The condition guards hiding too: when it fails, a window that is already shown stays as it
    // is.
    if (toggle.condition && !toggle.condition()) return;
    GameWindow* window = Registry().GetWindow(toggle.window);
    if (!window) return;
    if (window->IsShown()) {
        window->ShowEx(false, true, true);
        if (toggle.hidingClearsActive) Registry().ActivateWindow(nullptr);
        return;
    }
    // Runs only on the way to being shown, so the logout window is centred anew at each opening
    // and left alone when closed.
    if (toggle.prepare) toggle.prepare(*window);
    ShowInFront(*window);
}

// A current id of -1 marks a view that cannot be used, just like a missing one.
bool IsUsableMapView(std::int32_t id) {
    const auto* view = Registry().Find<MapViewWindow>(id);
    return view && view->GetCurrentId() != -1;
}

// The window the new view stands in for, when it is shown.
GameWindow* ShownWindow(std::int32_t id) {
    GameWindow* window = Registry().GetWindow(id);
    return window && window->IsShown() ? window : nullptr;
}

}  // namespace

void MainMenuWindow::OnAttached() {
    // A button absent from the layout leaves its slot null, which the methods using ButtonOf
    // accept.
    for (std::uint32_t i = 0; i < kButtonCount; ++i)
        buttons_[i] = BindIfPresent<CUiButton>(kCharacterButton + i);
    // Both start disabled; Refresh decides about the weapon button later, and SetTeamButtonEnabled
    // about the team button.
    SetButtonEnabled(kWeaponButton, false);
    SetTeamButtonEnabled(false);
}

CUiButton* MainMenuWindow::ButtonOf(std::uint32_t button) const {
    // Sender ids of other controls arrive here as well. Without the lower bound, the id just below
    // kCharacterButton would wrap to 4294967295 as an index.
    if (button < kCharacterButton || button > kHelpButton) return nullptr;
    return buttons_[button - kCharacterButton];
}

bool MainMenuWindow::IsButtonUsable(std::uint32_t button) const {
    const CUiButton* bound = ButtonOf(button);
    return bound && bound->IsEnabled();
}

void MainMenuWindow::SetButtonEnabled(std::uint32_t button, bool enabled) {
    if (CUiButton* bound = ButtonOf(button)) bound->SetEnabled(enabled);
}

void MainMenuWindow::SetTeamButtonEnabled(bool enabled) { SetButtonEnabled(kTeamButton, enabled); }

void MainMenuWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand) {
        // A command from a disabled button ends here and does not reach GameWindow. An id that is
        // no menu button passes on, and OnButton ignores it.
        if (const CUiButton* button = ButtonOf(senderId); button && !button->IsEnabled()) return;
        OnButton(senderId);
    }
    GameWindow::OnNotify(senderId, code, argument);
}

void MainMenuWindow::OnButton(std::uint32_t button) {
    // Repeats the enabled test, so a call that does not come through OnNotify obeys it too.
    if (!IsButtonUsable(button)) return;
    if (button == kMapButton) return ToggleMapViews();
    if (button == kOptionButton) {
        if (auto* options = Registry().Find<OptionPageWindow>(kFirstOptionPage)) options->ToggleOptions();
        return;
    }
    for (const WindowToggle& toggle : kToggles)
        if (toggle.button == button) return RunToggle(toggle);
}

// The area's detailed view, else its area view, stands in for the map window (or the area view) it
// replaces, at its place and size; without a usable view the map window itself is toggled.
void MainMenuWindow::ToggleMapViews() {
    // All five windows must exist, even those this call would not use; otherwise nothing happens.
    for (std::int32_t id = kMapWindow; id <= kSpaceView; ++id)
        if (!Registry().GetWindow(id)) return;
    const bool ground = GetGameState()->IsGroundArea();
    const std::int32_t first = ground ? kGroundView : kSpaceView;
    const std::int32_t second = ground ? kGroundAreaView : kSpaceAreaView;
    // In a ground area with 263 unusable and 261 usable, 261 is chosen; -1 means neither can be
    // used.
    const std::int32_t chosen = IsUsableMapView(first) ? first : IsUsableMapView(second) ? second : -1;
    if (chosen == -1) {
        GameWindow& map = *Registry().GetWindow(kMapWindow);
        if (map.IsShown())
            map.ShowEx(false, true, true);
        else
            ShowInFront(map);
        return;
    }
    GameWindow& view = *Registry().GetWindow(chosen);
    if (view.IsShown()) {
        view.ShowEx(false, true, true);
        return;
    }
    view.ShowEx(true, true, true);
    // The area view is a candidate only when the detailed view was chosen; otherwise it would be
    // the view just shown and would replace itself.
    GameWindow* replaced = chosen == first ? ShownWindow(second) : nullptr;
    if (!replaced) replaced = ShownWindow(kMapWindow);
    if (replaced) {
        // The rectangle is copied before the old window is hidden. When nothing is replaced, the
        // view keeps its own place and size.
        const UiRect place = replaced->GetScreenRect();
        replaced->ShowEx(false, false, false);
        view.SetPosition(place.x, place.y);
        view.SetSize(place.width, place.height);
    }
    Registry().ActivateWindow(&view);
}

void MainMenuWindow::Refresh() {
    if (HasBodyItem())
        EnableMachineButtons();
    else
        CloseMachineWindows();
}

void MainMenuWindow::EnableMachineButtons() {
    SetButtonEnabled(kMachineButton, true);
    SetButtonEnabled(kRadarButton, true);
    // A body item without a known vehicle template ends with all four buttons off, undoing the two
    // calls above.
    if (!WornVehicleTemplate()) {
        for (std::uint32_t button : {kMachineButton, kRadarButton, kWeaponButton, kContainerButton})
            SetButtonEnabled(button, false);
        return;
    }
    SetButtonEnabled(kContainerButton, HasContainer());
    SetButtonEnabled(kWeaponButton, HasWeaponMounts());
}

void MainMenuWindow::CloseMachineWindows() {
    for (std::uint32_t button : {kMachineButton, kWeaponButton, kRadarButton, kContainerButton})
        SetButtonEnabled(button, false);
    // The weapon list has no entry in kToggles, yet it depends on the machine and is closed with
    // the rest.
    for (std::int32_t id : {kRadarWindow, window_id::kMachine, window_id::kContainer, window_id::kWeapon,
                            window_id::kWeaponList})
        if (GameWindow* window = Registry().GetWindow(id)) window->ShowEx(false, false, false);
}

void MainMenuWindow::SetButtonsEnabled(bool enabled) {
    for (const ButtonWindow& pair : MenuButtonWindowTable) {
        auto* button = dynamic_cast<CUiButton*>(FindChild(pair.button));
        // A pair without a button is skipped whole, so its window is not hidden either.
        if (!button) continue;
        button->SetEnabled(enabled);
        if (enabled) {
            // The line above enables the button unconditionally, so Refresh runs after it to
            // switch machine buttons off again when there is no machine.
            Refresh();
        } else if (CUiWindow* window =
                       CUiManager::GetInstance().FindWindowById(static_cast<std::uint32_t>(pair.window))) {
            // Disabling also hides the paired window; enabling later does not bring it back.
            window->ShowEx(false, false, false);
        }
    }
}

// The commands that open, toggle or hide windows: the main menu's toggles, the destination windows and
// the coordinate list.
#include "client/core/GameWindowIds.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/WindowGates.h"
#include "client/hud/SlashCommands.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/playerdata/StatusValues.h"
#include "client/sheetwindows/MainMenuWindow.h"

namespace {

// Slash commands reach their windows here through GameWindowRegistry, looking each one up again on
// every call. The main menu's commands hand a MainMenuWindow member function to RunMenuToggle and
// return its result. The autopilot and transport commands pass a gate check before OpenWindow,
// while the coordinate list has no gate and is also hidden by its command. Return values are not
// uniform: a refused "auto" gives 1, a refused transport gives 0.
constexpr std::int32_t kCoordinateList = 200;
constexpr std::int32_t kTransportWindow = 276;
constexpr std::int32_t kCriminalText = 383;

// The main menu's toggle, as its button runs it; 0 without the main menu.
std::int32_t RunMenuToggle(void (MainMenuWindow::*toggle)()) {
    auto* menu = GameWindowRegistry::GetInstance().Find<MainMenuWindow>(MainMenuWindow::kId);
    // The member pointer needs a live menu object to be called on, so a missing menu has to end
    // the call here.
    if (!menu) return 0;
    (menu->*toggle)();
    return 1;
}

// Shows a hidden window (refreshed first when asked) and brings it to the front; a shown one only comes
// to the front.
void OpenWindow(GameWindow& window, bool refreshFirst) {
    GameWindowRegistry& registry = GameWindowRegistry::GetInstance();
    if (!window.IsShown()) {
        // A window being opened is refreshed exactly once, either before it becomes visible or
        // after ShowEx, as the flag says. A window already shown is not refreshed at all.
        if (refreshFirst) window.Refresh();
        window.ShowEx(true, true, true);
        if (!refreshFirst) window.Refresh();
    }
    // This stands outside the branch so that a window already on screen is activated too.
    registry.ActivateWindow(&window);
}

}  // namespace

std::int32_t CharacterCommand::Execute(const CommandTokens&) {
    // Only the choice of toggle is made here; whether the window opens or closes is left to the
    // menu's own method, as in the commands that follow.
    return RunMenuToggle(&MainMenuWindow::ToggleCharacterWindow);
}
std::int32_t MachineCommand::Execute(const CommandTokens&) {
    return RunMenuToggle(&MainMenuWindow::ToggleMachineWindow);
}
std::int32_t WeaponCommand::Execute(const CommandTokens&) {
    return RunMenuToggle(&MainMenuWindow::ToggleWeaponWindow);
}
std::int32_t TeamCommand::Execute(const CommandTokens&) {
    return RunMenuToggle(&MainMenuWindow::ToggleTeamWindow);
}
std::int32_t MapCommand::Execute(const CommandTokens&) {
    return RunMenuToggle(&MainMenuWindow::ToggleMapWindow);
}
std::int32_t RadarCommand::Execute(const CommandTokens&) {
    return RunMenuToggle(&MainMenuWindow::ToggleRadarWindow);
}
std::int32_t SkillCommand::Execute(const CommandTokens&) {
    return RunMenuToggle(&MainMenuWindow::ToggleSkillWindow);
}
std::int32_t JournalCommand::Execute(const CommandTokens&) {
    return RunMenuToggle(&MainMenuWindow::ToggleJournalWindow);
}
std::int32_t CommunityCommand::Execute(const CommandTokens&) {
    return RunMenuToggle(&MainMenuWindow::ToggleCommunityWindow);
}
std::int32_t BackpackCommand::Execute(const CommandTokens&) {
    return RunMenuToggle(&MainMenuWindow::ToggleBackpackWindow);
}
std::int32_t ContainerCommand::Execute(const CommandTokens&) {
    return RunMenuToggle(&MainMenuWindow::ToggleContainerWindow);
}
std::int32_t OptionCommand::Execute(const CommandTokens&) {
    return RunMenuToggle(&MainMenuWindow::ToggleOptionWindow);
}
std::int32_t LogoutCommand::Execute(const CommandTokens&) {
    return RunMenuToggle(&MainMenuWindow::ToggleLogoutWindow);
}
std::int32_t HelpCommand::Execute(const CommandTokens&) {
    return RunMenuToggle(&MainMenuWindow::ToggleHelpWindow);
}

std::int32_t AutoCommand::Execute(const CommandTokens&) {
    if (!CanOpenAutopilotWindow()) return 1;
    // A window that is not registered is passed over silently, and the result is still 1.
    if (GameWindow* window = GameWindowRegistry::GetInstance().GetWindow(window_id::kAutopilot))
        OpenWindow(*window, false);
    return 1;
}

std::int32_t TransportCommand::Execute(const CommandTokens&) {
    if (!CanOpenTransportWindow()) return 0;
    // The criminal check comes after the gate, so its journal line appears only when the transport
    // window could otherwise have been opened.
    if (IsOwnPlayerCriminal()) {
        PostJournalInfo(ResourceText(kCriminalText));
        return 0;
    }
    if (GameWindow* window = GameWindowRegistry::GetInstance().GetWindow(kTransportWindow))
        OpenWindow(*window, true);
    return 1;
}

std::int32_t MarkCommand::Execute(const CommandTokens&) {
    GameWindowRegistry& registry = GameWindowRegistry::GetInstance();
    GameWindow* window = registry.GetWindow(kCoordinateList);
    if (!window) return 1;
    // This command works as a switch: a shown list is hidden, a hidden one is refreshed, shown and
    // activated.
    if (window->IsShown()) {
        window->ShowEx(false, true, true);
        // Null is passed so that the list just hidden is not the window being activated.
        registry.ActivateWindow(nullptr);
    } else {
        OpenWindow(*window, true);
    }
    return 1;
}

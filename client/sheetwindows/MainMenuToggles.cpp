/*
 * Shows or hides registered windows according to their current state, and ignores an id that has
 * no window.
 */
#include "client/sheetwindows/MainMenuToggles.h"

#include "client/core/GameState.h"
#include "client/gamewindow/GameWindow.h"

void ToggleMainMenuWindow(std::int32_t windowId) {
    GameWindowRegistry& registry = GameWindowRegistry::GetInstance();
    GameWindow* window = registry.GetWindow(windowId);
    if (!window) return;
    if (window->IsShown()) {
        window->ShowEx(false, true, true);
        return;
    }
    registry.ActivateWindow(window);
    window->ShowEx(true, true, true);
}

void ToggleMainMenuMapWindows() {
    const bool ground = GetGameState()->IsGroundArea();
    // Each window flips by itself: with 263 shown and 261 hidden, one call hides 263 and shows
    // 261.
    ToggleMainMenuWindow(ground ? 263 : 264);
    ToggleMainMenuWindow(ground ? 261 : 262);
}

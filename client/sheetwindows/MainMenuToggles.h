#pragma once

#include <cstdint>

// The main menu's (249) window toggles as its buttons run them: a hidden window is brought to the front
// and shown, a shown one hidden. The map toggle shows the ground views 263 and 261 in a ground area, else
// the space views 264 and 262. For now the toggles act on the windows alone: the menu's buttons, their
// enabled state and the toggles' own conditions come with the main menu window.
void ToggleMainMenuWindow(std::int32_t windowId);
void ToggleMainMenuMapWindows();

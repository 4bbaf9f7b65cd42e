#pragma once
// Switching the worn machine's weapon: the keys of input actions 30 to 36 and "/changeweapon" ask the
// weapon window for a slot; the window starts and ends the change through these.
#include <cstdint>

// Presses the weapon window's button of the action's slot (30: slot 0, 31 to 36: slots 2 to 7); any
// other action does nothing.
void OpenChangeWeaponWindow(std::int32_t action);
// Stores the change's start and length in the weapon window: 1. 0, with the busy flag cleared, when the
// selected weapon has no change time or a change runs already.
std::int32_t BeginWeaponChange();
// Makes the pending slot the active one and clears the busy flag; the weapon windows shown refresh.
void EndWeaponChange();
void ApplyWeaponChange(std::int32_t slot);

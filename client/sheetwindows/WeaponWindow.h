#pragma once

#include <cstdint>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"

// The weapon window (257): the worn machine's weapon slots. It keeps the slot the player last asked for,
// the weapon a change would equip and the change's timing (start on the audio clock in ms, 0 while no
// change runs, and its length).
class WeaponWindow : public GameWindow {
  public:
    WeaponWindow() : GameWindow(window_id::kWeapon) {}

    // A press of the slot's button asks for a change to that slot.
    virtual void SelectWeaponSlot(std::int32_t buttonId, std::int32_t slot) {
        pressedButton = buttonId;
        pendingSlot = slot;
    }
    void SetActiveWeaponSlot(std::int32_t slot) { activeSlot = slot; }
    std::uint32_t GetSelectedWeapon() const { return selectedWeapon; }
    std::int32_t GetPendingSlot() const { return pendingSlot; }

    std::int32_t pressedButton = -1;
    std::int32_t pendingSlot = -1;
    std::int32_t activeSlot = -1;
    std::uint32_t selectedWeapon = 0xFFFFFFFF;
    std::uint64_t changeStartTime = 0;
    std::int32_t changeTime = 0;
};

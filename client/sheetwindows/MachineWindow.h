#pragma once

#include <cstdint>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/WindowAbilities.h"

// The machine sheet (window 253): the worn machine's state. It keeps whether a shield change waits for
// its time to run out, with the shield control disabled meanwhile, and the radar's range in metres.
class MachineWindow : public GameWindow, public RadarRangeWindow {
  public:
    MachineWindow() : GameWindow(window_id::kMachine) {}

    void MarkShieldChangePending() { shieldChangePending = true; }
    bool IsShieldChangePending() const { return shieldChangePending; }
    void ClearShieldChangePending() { shieldChangePending = false; }
    void SetShieldControlEnabled(bool enabled) { shieldControlEnabled = enabled; }
    void SetRadarRange(std::int32_t metres) override { radarRangeMetres = metres; }

    bool shieldChangePending = false;
    bool shieldControlEnabled = true;
    std::int32_t radarRangeMetres = 0;
};

#pragma once

#include <cstdint>

class PlayerObject;

// The control sets the form switch installs: one installer per body and side. The sets of the machine
// folder and the human-form sets register themselves here; an empty entry installs nothing, as a machine
// kind without a control set does.
enum class ControlBody : std::int32_t {
    kNoBody,
    kHuman,
    // The machine kinds of the IDLink table, 1 to 4 (2 has no control set of its own).
    kBattleFrame,
    kMachineKind2,
    kGroundVehicle,
    kFlyingMachine,
    kCount
};
enum class ControlSide : std::int32_t { kOwn, kOther, kCount };

// The empty control and action-slot routine.
void DoNothing();

using ControlSetInstaller = void (*)(PlayerObject* player);

void SetControlSetInstaller(ControlBody body, ControlSide side, ControlSetInstaller installer);
ControlSetInstaller GetControlSetInstaller(ControlBody body, ControlSide side);
// The body of a machine kind of the IDLink table; kCount for a kind without one.
ControlBody MachineControlBody(std::int32_t kind);
// Runs the installer of the body and side, when there is one.
void InstallControlSet(PlayerObject* player, ControlBody body, ControlSide side);

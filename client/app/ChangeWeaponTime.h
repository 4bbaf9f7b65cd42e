#pragma once
// The timing of a change of the active weapon: "ChangeWeaponTime" waits on the window-render task until the
// weapon window's change time has run out, then ends the change.
struct tagQN_TCB;

// The TCB made (order 256) and the weapon-change message played; null without the task.
tagQN_TCB* CreateChangeWeaponTimeTcb();

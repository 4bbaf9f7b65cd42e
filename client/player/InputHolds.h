#pragma once

struct tagQN_TCB;

// Holds that keep the own player's held keys from acting for a while: each TCB of the "Player" task clears
// the control input every frame and counts its seconds off, ending itself once they run out.

// Caught in a chain explosion: "PlayerCtrlCancel4ChainTcb", 1.0 s; one that runs already starts its second
// again. Null without a "Player" task.
tagQN_TCB* CreatePlayerCtrlCancel4ChainTcb();
// Freeing a stuck player: "PlayerUnstickAfterWaitTimeTcb", 7.0 s, which also seeds the random source with
// the wall time. Null while one runs, or without a "Player" task.
tagQN_TCB* CreatePlayerUnstickAfterWaitTimeTcb();

// The routine both holds run.
void PlayerInputHoldTcb();

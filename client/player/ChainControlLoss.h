#pragma once

// A chain explosion takes the own player's control away for a moment: "PlayerCtrlCancel4ChainTcb" on the
// player-control task holds the seconds left in its work area.
struct ChainControlLossWork {
    float secondsLeft = 0.0f;
};

void StartPlayerCtrlCancel4Chain();
// Counts the frame's time off and ends itself when none is left.
void PlayerCtrlCancel4ChainTcb();

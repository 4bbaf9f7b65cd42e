#pragma once

// Whether the game's own input (the Control and camera TCBs) is to be ignored: a window or an open
// operation holds the player's attention.
bool IsBlockingWindowOpen();
// Whether the windows keep the world from taking the mouse: true also while no window is in front.
bool IsWindowInteractionBlocking();

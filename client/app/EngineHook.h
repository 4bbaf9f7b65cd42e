#pragma once

// The engine's close-query hook, asked when the user closes the application window: while the player is
// in the world a close opens the logout window instead, and during a cut-scene it is refused.
void InstallEngineHook();
void BlockCloseRequests();
void RemoveEngineHook();
// The hook in the world: with the system message up, its leave (the window stays, 0); 1 (close) without a
// logout window; otherwise the logout window is centred, shown
// and made active unless it shows already, and the window stays (0).
int ConfirmCloseWithLogoutWindow();

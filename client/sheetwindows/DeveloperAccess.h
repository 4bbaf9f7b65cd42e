#pragma once

class GameWindow;

// The developer tools (the teleport, position and facility position windows, the debug window's jump and
// the debug console's commands) are offered only to an account whose type carries account attribute 1.
// This is a convenience of the client and no protection: every move these tools ask of the server is a
// request the server must authorise itself.
bool IsDeveloperAccount();

// Called when a developer window is shown: for another account it hides again at once, and true is
// answered.
bool HideUnlessDeveloper(GameWindow& window);

#pragma once

// The view of the game world after the login: the own player takes its record and, unless another game
// server is reserved or the area-transfer movie runs, the music starts again, the ground or space task set,
// the effects, the terrain and the map information follow the area, the radar runs, a developer account's
// debug window is refreshed from now on, and the game's windows open with the system message window active
// and input on.
void StartWorldView();

#pragma once

// The view of the game world after the login: the own player takes its record and, unless another game
// server is reserved or the area-transfer movie runs, the game's windows open (the music, the ground or
// space task set, the effects, the terrain and the map information join it with their subsystems).
void StartWorldView();

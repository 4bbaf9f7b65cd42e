#pragma once

#include <cstdint>

// The area-transfer sequence "MovieSceneTcb" on the "Main" task: the shuttle's launch (started in a
// ground area) or re-entry (in a space area) plays its cut-scene, the first half before the change of
// server and the second half after the login on the new one, and the login goes on once it has finished.
// Nothing is started while one runs. The world's own steps (tasks, origin, terrain, maps) are not taken
// yet.

// The first half, started in the area the player leaves; no movie when skip is 1. 1 when started.
std::int32_t CreateMovieSceneTcb(std::uint8_t skip);
// The second half after the login; the arrival's kind is not known yet, so it plays no movie and lets the
// login go on in its first frame.
void CreateMovieSceneTcbEx(std::int32_t skip);
bool IsMovieSceneRunning();

#pragma once

#include <cstdint>

// The area-transfer movie "MovieSceneTcb" on the "Main" task: the shuttle's launch or re-entry. The
// cut-scenes join it with the cut-scene player; until then the sequence has nothing to show and lets the
// login go on in its first frame. Nothing is started while one runs.
void CreateMovieSceneTcbEx(std::int32_t kind);
bool IsMovieSceneRunning();

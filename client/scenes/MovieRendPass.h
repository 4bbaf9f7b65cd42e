#pragma once

#include <cstdint>

#include "client/scenes/Movie.h"

// The cut-scene's render passes: a pass that holds elements gets a one-shot TCB "MovieRendTcb" (order
// 0x1000) in its render task ("Rend3DBs", "Rend3DGs", "Rend3DFx") that draws the pass and deletes itself;
// a pass holding a light also gets "MovieResetLightTcb" (order -1, after every other TCB of the task),
// which frees light slot 3. Without the render task nothing happens.
void StartMovieRendPass(MovieRenderLists& lists, std::uint32_t pass);
// Deletes the pass's waiting "MovieRendTcb".
void EndMovieRendPass(MovieRenderLists& lists, std::uint32_t pass);

#pragma once

#include <cstdint>

struct tagQN_TCB;

// "DrawHighLightItem": on the given number of frames the picking checker outlines the registered shapes of
// the kinds of the mask within the radius (colour 0xff00ffff), then the TCB ends. In the game state's
// "Rend3DGs" task, order 255; null without that task. The first value has no effect.
tagQN_TCB* CreateDrawHighLightItemTcb(std::uint32_t unused, float radius, std::uint32_t kindMask,
                                      std::uint32_t frames);

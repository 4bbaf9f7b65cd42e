#pragma once

#include <cstdint>

class CBrvPlayer;
struct tagQN_TASK;
struct tagQN_TCB;

// A city's name title: a sprite sequence played once over the whole screen (or, with repeat 1, until its
// task ends), drawn each frame in the 2D render pass.
struct CityNameWork {
    CBrvPlayer* player = nullptr;
    int32_t finished = 0;
    int32_t repeat = 0;
};

inline constexpr uint32_t kCityNameOrder = 0x20000550;

// The set registered under id in the sprite-animation library (read from the sequence file under "ANIM"
// on first use, its pattern file loaded into the game's pattern set), played by a new control TCB in the
// task. Null for no task or a file that fails.
tagQN_TCB* ShowCityName(tagQN_TASK* task, uint32_t id, const char16_t* sequenceName,
                        const char16_t* patternName, int32_t repeat);
void ControlCityNameTcbInit(tagQN_TASK* task, tagQN_TCB* tcb);
void ControlCityNameTcbEnd(tagQN_TASK* task, tagQN_TCB* tcb);
void ControlCityNameRoutine();
tagQN_TCB* CreateRendCityNameTcb(tagQN_TASK* task, CityNameWork* work);
void RendCityNameRoutine();

#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

struct tagQN_TASK;
struct tagQN_TCB;

// The task "Sound", last of the frame: the music watcher, the sounds placed in the world (short TCBs),
// and the listener following the game camera with the asset library's play invoker.

// The task's data: the music watcher's TCB and the play invoker's TCB.
struct SoundTaskData {
    tagQN_TCB* watchBgmPack = nullptr;
    tagQN_TCB* seInvoker = nullptr;
};

// The work of a sound-effect TCB; other subsystems move a TCB they keep by its position and end it with the
// stop flag.
struct SoundSETcbWork {
    tagQN_3DVECTOR position;
    uint32_t unused = 0;
    // 1 to 20 pick a fixed address (the weapons' and explosions'); 0 and -1 keep the one stored.
    int32_t effectCode = 0;
    uint32_t category = 0;
    uint32_t entry = 0;
    uint32_t variant = 0;
    uint32_t subIndex = 0;
    // 1 ends the TCB.
    uint32_t stop = 0;
    // The TCB itself, from its first run.
    uintptr_t playId = 0;
};

tagQN_TASK* CreateSoundTask();
// Deletes the task when there is one and clears the handle: 1; 0 when there was none.
int DeleteSoundTask(tagQN_TASK*& task);
void InitSoundTask(tagQN_TASK* task);
// The task's data, or null for no task.
SoundTaskData* GetTaskData(tagQN_TASK* task);
// The empty routine, the Sound task's end.
void DoNothing(tagQN_TASK* task);
// Stops the sound that a sound-effect TCB (work SoundSETcbWork) plays, through the sound-effect table, and
// ends the TCB at its next run: 1, also for no TCB. The owner of a thruster's sounds calls it as it goes.
int StopTcbSoundEffect(tagQN_TCB* tcb);

namespace SoundTask {
// A weapon's sound at the position: plays once and ends on its second frame (the sound plays on).
tagQN_TCB* CreateWeaponSETcb(const tagQN_3DVECTOR& position, uint32_t variant, uint32_t entry,
                             uint32_t subIndex);
// A thruster's sound, looping while loop is 1, until its owner sets the stop flag.
tagQN_TCB* CreateThrusterSETcb(uint32_t category, uint32_t variant, uint32_t entry, uint32_t subIndex,
                               int32_t loop);
tagQN_TCB* CreateSETcb(const char16_t* name, uint32_t order, int32_t loop, uint32_t category,
                       uint32_t variant, uint32_t entry, uint32_t subIndex, const tagQN_3DVECTOR& position);
void CreateSEInvokerTcb();
void DeleteSEInvokerTcb();
}  // namespace SoundTask

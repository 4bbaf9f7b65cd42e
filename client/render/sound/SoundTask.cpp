/*
 * Runs sound effects as TCBs of one sound task and keeps the 3D listener on the game camera. The
 * create methods copy an address and position into a TCB's work; its first run starts the sound
 * and swaps in an update routine, which places the sound anew on each run until the work's stop
 * flag is 1. A separate invoker TCB sets the listener and runs the XM sound manager's play
 * invoker. The TCBs are created on the task held in the game state's sound slot, so nothing is
 * created while that slot is null.
 */
#include "client/render/sound/SoundTask.h"

#include "client/core/GameState.h"
#include "client/core/OptionSettings.h"
#include "client/render/ViewState.h"
#include "client/render/sound/SoundEffectTable.h"
#include "client/xm/XmRootManager.h"
#include "client/xm/XmSoundManager.h"
#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"
#include "qn/task/QnTask.h"

namespace {

constexpr uint32_t kWeaponOrder = 256;
constexpr uint32_t kThrusterOrder = 0x400;
constexpr uint32_t kThrusterLoopOrder = 0x401;
constexpr uint32_t kWeaponCategory = 8;
constexpr float kNearDistance = 300.0f;
constexpr float kFarDistance = 5000.0f;

struct EffectAddress {
    int32_t code;
    uint32_t category, entry, variant, subIndex;
};
// Code 7 stands for category 9, entry 6, variant 0, sub-index 1. Codes without a row, such as 0, 3
// or any negative one, leave the address in the work as its creator set it.
constexpr EffectAddress kEffectCodes[] = {
    {1, 8, 10, 0, 0}, {2, 9, 5, 0, 0},  {4, 8, 7, 0, 0},  {5, 8, 11, 0, 0}, {6, 9, 1, 0, 0},
    {7, 9, 6, 0, 1},  {8, 8, 6, 0, 2},  {9, 9, 6, 0, 3},  {10, 9, 2, 0, 1}, {11, 9, 2, 0, 2},
    {16, 8, 4, 0, 0}, {19, 9, 2, 0, 0}, {20, 9, 3, 0, 0},
};

tagQN_TASK* SoundTaskHandle() { return GetGameState()->tasks[GameState::SlotSound]; }

// The 3D placement of the TCB's sound at its work position; the last value is the mode's.
void Place(const SoundSETcbWork& work, uint32_t last) {
    // The position is read from the work on every call, so writing to the work moves the sound.
    // SoundEffectTable replaces or scales the two distances for categories 3 and 2.
    GetSoundEffectTable().Set3DParam(work.category, work.entry, work.variant, work.subIndex, work.playId,
                                     work.position, {0, 0, 0}, {0, 0, 1}, 360, 360, 0, kNearDistance,
                                     kFarDistance, 0, 1, last);
}

// Stopping here only removes the TCB; StopTcbSoundEffect has the sound itself stopped when it sets
// the flag. The end of the sound is not watched, so the TCB runs on until then.
void SoundSEUpdate() {
    SoundSETcbWork& work = CurrentWork<SoundSETcbWork>();
    if (work.stop == 1) {
        QnDeleteCurrentTcb();
        return;
    }
    Place(work, 2);
}

void SoundLoopSEUpdate() {
    SoundSETcbWork& work = CurrentWork<SoundSETcbWork>();
    if (work.stop == 1) {
        // A loop is stopped before its TCB goes, as the play id needed to stop it is kept in the
        // work.
        GetSoundEffectTable().StopSE(work.category, work.entry, work.variant, work.subIndex, work.playId);
        QnDeleteCurrentTcb();
        return;
    }
    Place(work, 0);
}

// The first run: the TCB's own play id, the fixed address of its effect code, placed and started.
void StartSound(SoundSETcbWork& work, uint32_t last, int32_t loopValue) {
    // The TCB's address is never 0 and differs between living TCBs, so several can play the same
    // sound and each place or stop its own.
    work.playId = reinterpret_cast<uintptr_t>(QnCurrentTcb());
    for (const EffectAddress& address : kEffectCodes) {
        if (address.code == work.effectCode) {
            work.category = address.category;
            work.entry = address.entry;
            work.variant = address.variant;
            work.subIndex = address.subIndex;
        }
    }
    // The placement comes before the start, so that the sound does not begin without its position.
    Place(work, last);
    GetSoundEffectTable().PlaySE(work.category, work.entry, work.variant, work.subIndex, work.playId, 0,
                                 loopValue);
}

void SoundWeaponSE() {
    StartSound(CurrentWork<SoundSETcbWork>(), 2, 0);
    // With the routine replaced, the next run updates instead of starting the sound again.
    QnCurrentTcb()->routine = SoundSEUpdate;
}

void SoundThrusterLoopSE() {
    StartSound(CurrentWork<SoundSETcbWork>(), 0, 1);
    QnCurrentTcb()->routine = SoundLoopSEUpdate;
}

tagQN_TCB* CreateSoundTcb(const char16_t* name, uint32_t order, bool loop, const SoundSETcbWork& work) {
    tagQN_TASK* task = SoundTaskHandle();
    return task ? task->CreateTcbWith<SoundSETcbWork>(name, order, loop ? SoundThrusterLoopSE : SoundWeaponSE,
                                                      work)
                : nullptr;
}

void SEInvokerExecute() {
    const CameraRecord& camera = GetViewState().cameras[kCameraGameScene];
    const tagQN_3DVECTOR e = camera.eye;
    const tagQN_3DVECTOR f = (camera.target - e).Normalized();
    const tagQN_3DVECTOR u = camera.up;
    const OptionSettings* options = GetOptionSettings();
    // Option 1 swaps left and right.
    const bool reversed = options && options->soundPosition3D == 1;
    const tagQN_3DVECTOR front = reversed ? f : tagQN_3DVECTOR{-f.x, f.y, f.z};
    const tagQN_3DVECTOR top = reversed ? u : tagQN_3DVECTOR{-u.x, u.y, u.z};
    CQnAudio* audio = QN::g_pGlobal->pAudio;
    // The eye's x is negated just as SoundEffectTable::Set3DParam negates a sound's x; changing
    // one alone would put sounds on the wrong side of the listener.
    if (audio) audio->SetListenerParam({-e.x, e.y, e.z}, {0, 0, 0}, front, top, 1.0f, 1.0f, 1.0f, 1);
    if (CXmSoundManager* manager = XmGetSoundManager()) {
        if (CXmSEPlayInvoker* invoker = manager->PlayInvoker()) invoker->Execute();
    }
    // Applied last, after the listener is set and the invoker has run.
    if (audio) audio->ApplyListenerParam();
}

void ClearInvoker(tagQN_TASK*, tagQN_TCB*) { ClearSEPlayInvoker(); }

}  // namespace

tagQN_TASK* CreateSoundTask() {
    return QN::g_pGlobal->pTask->CreateTask(u"Sound", sizeof(SoundTaskData), 0xFF100000, 0, 0, InitSoundTask,
                                            DoNothing);
}

// Clears the caller's own handle, so a second call with it returns 0 instead of deleting twice.
int DeleteSoundTask(tagQN_TASK*& task) {
    if (!task) return 0;
    QN::g_pGlobal->pTask->DeleteTask(task, 0);
    task = nullptr;
    return 1;
}

// CreateSEInvokerTcb takes a non-null seInvoker for a running TCB, so the task data must start out
// reset.
void InitSoundTask(tagQN_TASK* task) {
    if (SoundTaskData* data = GetTaskData(task)) *data = {};
}

SoundTaskData* GetTaskData(tagQN_TASK* task) {
    return task ? static_cast<SoundTaskData*>(task->pData) : nullptr;
}

void DoNothing(tagQN_TASK*) {}

tagQN_TCB* SoundTask::CreateWeaponSETcb(const tagQN_3DVECTOR& position, uint32_t variant, uint32_t entry,
                                        uint32_t subIndex) {
    // The parameters name variant before entry, the work holds entry before variant. Both are
    // uint32_t, so a swap would compile unnoticed.
    SoundSETcbWork work{position, 0, 0, kWeaponCategory, entry, variant, subIndex, 1, 0};
    return CreateSoundTcb(u"SoundWeaponSE", kWeaponOrder, false, work);
}

tagQN_TCB* SoundTask::CreateThrusterSETcb(uint32_t category, uint32_t variant, uint32_t entry,
                                          uint32_t subIndex, int32_t loop) {
    // No position is passed in: the work starts with a default one, and whoever holds the TCB has
    // to write the real one.
    const SoundSETcbWork work{{}, 0, -1, category, entry, variant, subIndex, 0, 0};
    return loop == 1 ? CreateSoundTcb(u"SoundThrusterLoopSE", kThrusterLoopOrder, true, work)
                     : CreateSoundTcb(u"SoundThrusterSE", kThrusterOrder, false, work);
}

// The sound is stopped at once, but the TCB deletes itself only when its update routine next sees
// the flag; the caller should drop its pointer after this. The result is 1 even for null or a TCB
// with other work, which is left alone.
int StopTcbSoundEffect(tagQN_TCB* tcb) {
    if (!tcb || !tcb->HoldsWork<SoundSETcbWork>()) return 1;
    SoundSETcbWork& work = *static_cast<SoundSETcbWork*>(tcb->pWork);
    GetSoundEffectTable().StopSE(work.category, work.entry, work.variant, work.subIndex, work.playId);
    work.stop = 1;
    return 1;
}

tagQN_TCB* SoundTask::CreateSETcb(const char16_t* name, uint32_t order, int32_t loop, uint32_t category,
                                  uint32_t variant, uint32_t entry, uint32_t subIndex,
                                  const tagQN_3DVECTOR& position) {
    const SoundSETcbWork work{position, 0, 0, category, entry, variant, subIndex, 0, 0};
    return CreateSoundTcb(name, order, loop == 1, work);
}

void SoundTask::CreateSEInvokerTcb() {
    tagQN_TASK* task = SoundTaskHandle();
    SoundTaskData* data = GetTaskData(task);
    // At most one invoker TCB exists at a time. Data is null whenever the task is, so this check
    // covers both.
    if (!data || data->seInvoker) return;
    data->seInvoker =
        task->CreateTcb(u"SEInvokerExecute", SEInvokerExecute, 0, 0xFFFFFFFF, 0, ClearInvoker, ClearInvoker);
}

void SoundTask::DeleteSEInvokerTcb() {
    tagQN_TASK* task = SoundTaskHandle();
    SoundTaskData* data = GetTaskData(task);
    if (!data || !data->seInvoker) return;
    task->DeleteTcb(data->seInvoker);
    // Without this reset CreateSEInvokerTcb would refuse to make a new one.
    data->seInvoker = nullptr;
}

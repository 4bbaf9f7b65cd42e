#include "client/machine/ShuttleSounds.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/model/ModelObject.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnConstants.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kSoundOrder = 0x400;
constexpr std::uint32_t kCategory = 6;
constexpr std::uint32_t kTakeOffEntry = 18, kTakeOffLoopEntry = 19, kLandingSmokeEntry = 20;
constexpr std::uint32_t kLandingEntry = 21, kReentryLoopEntry = 23;
constexpr std::uint32_t kTownEffectOrder = 0x150;
// The loops start after this long (the take-off loop) and end after the longest flight.
constexpr float kTakeOffLoopDelay = 3.0f, kLoopLifetime = 60.0f;
// The machine's climbing motion, which ends the take-off loop.
constexpr std::int32_t kClimbMotion = 35;

// A loop-holding TCB's work: the player the sound follows, the loop once made and the time since the start.
struct LoopSoundWork {
    std::int32_t playerId;
    tagQN_TCB* loop;
    float elapsed;
};

struct TownEffectWork {
    std::uint32_t index = 0;
    float ramp = 0.0f;
    float end = 0.0f;
    float elapsed = 0.0f;
};

GameState& State() { return *GetGameState(); }
tagQN_TASK* PlayerTask() { return State().tasks[GameState::SlotPlayer]; }

// The sound-effect TCB while it is still one of the Sound task's TCBs; null once it has ended, so that a
// stop or a move never writes into a TCB that is gone.
tagQN_TCB* LiveSound(const tagQN_TCB* sound) {
    tagQN_TASK* task = State().tasks[GameState::SlotSound];
    if (!sound || !task) return nullptr;
    for (tagQN_TCB* tcb : task->Tcbs()) {
        if (tcb == sound && !tcb->IsDeleted()) return tcb;
    }
    return nullptr;
}

void Stop(const tagQN_TCB* sound) {
    if (tagQN_TCB* live = LiveSound(sound)) WorldViewPort::Get().LetThrusterSoundGo(live);
}

tagQN_TCB* CreateSound(const char16_t* name, std::int32_t loop, std::uint32_t entry,
                       const tagQN_3DVECTOR& position) {
    return WorldViewPort::Get().StartSoundEffect(name, kSoundOrder, loop, kCategory, 0, entry, 0, position);
}

// A one-shot sound with its one-frame holder "TakeOffSE" or "LandingSE", which stops it once started: false
// when the sound cannot be made.
bool StartOneShot(const PlayerObject& player, const char16_t* soundName, std::uint32_t entry,
                  const char16_t* holderName) {
    tagQN_TASK* task = PlayerTask();
    if (!task) return false;
    tagQN_TCB* sound = CreateSound(soundName, 0, entry, player.pose.translation);
    if (!sound) return false;
    task->CreateTcbEx(holderName, DeleteSelfTcb, sound, 0, 0, nullptr, StopSEOnDelete);
    return true;
}

tagQN_TCB* CreateLoopHolder(tagQN_TASK* task, const char16_t* name, QnTcbRoutine routine,
                            const PlayerObject& player) {
    tagQN_TCB* tcb = task->CreateTcb(name, routine, sizeof(LoopSoundWork), 0, 0, nullptr, StopLoopSEOnDelete);
    if (tcb) *static_cast<LoopSoundWork*>(tcb->pWork) = {player.playerId, nullptr, 0.0f};
    return tcb;
}

std::u16string ReentryName(std::int32_t playerId) {
    char text[32];
    std::snprintf(text, sizeof text, "ReentrySEPlay_%x", unsigned(playerId));
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

LoopSoundWork& HolderWork() { return *static_cast<LoopSoundWork*>(QnCurrentTcb()->pWork); }

// The loop's player, while it is there with its machine model; null once the holder has ended.
const PlayerObject* FollowedPlayer(const LoopSoundWork& work, bool endOnClimb) {
    const PlayerObject* player = FindPlayer(State(), work.playerId, 0);
    if (!player || !player->machineModel ||
        (endOnClimb && player->machineModel->GetPlayingMotion(0) == kClimbMotion)) {
        QnDeleteCurrentTcb();
        return nullptr;
    }
    return player;
}

// The loop sound made once (retried every frame until it can be) and moved with the player.
void KeepLoop(LoopSoundWork& work, const PlayerObject& player, const char16_t* name, std::uint32_t entry) {
    if (!work.loop) work.loop = CreateSound(name, 1, entry, player.pose.translation);
    if (tagQN_TCB* sound = LiveSound(work.loop))
        WorldViewPort::Get().PlaceThrusterSound(sound, player.pose.translation);
}

}  // namespace

std::int32_t StartTakeOffSE(const PlayerObject& player) {
    if (!StartOneShot(player, u"TakeOffSEPlay", kTakeOffEntry, u"TakeOffSE")) return 0;
    CreateLoopHolder(PlayerTask(), u"TakeOffLoopSE", TakeOffLoopSETcb, player);
    return 1;
}

std::int32_t StartReentrySE(const PlayerObject& player) {
    tagQN_TASK* task = PlayerTask();
    if (!task) return 0;
    const std::u16string name = ReentryName(player.playerId);
    if (QN::g_pGlobal->pTask->SearchTcb(task, name.c_str())) return 0;
    return CreateLoopHolder(task, name.c_str(), ReentrySEPlayTcb, player) ? 1 : 0;
}

std::int32_t StartLandingSmokeSE(const PlayerObject& player) {
    return StartOneShot(player, u"LandingSmokeSEPlay", kLandingSmokeEntry, u"LandingSE") ? 1 : 0;
}

std::int32_t StartLandingSE(const PlayerObject& player) {
    tagQN_TASK* task = PlayerTask();
    if (!task) return 0;
    tagQN_TCB* sound = CreateSound(u"LandingSEPlay", 0, kLandingEntry, player.pose.translation);
    if (!sound) return 0;
    const std::u16string name = ReentryName(player.playerId);
    if (tagQN_TCB* reentry = QN::g_pGlobal->pTask->SearchTcb(task, name.c_str())) task->DeleteTcb(reentry);
    task->CreateTcbEx(u"LandingSE", DeleteSelfTcb, sound, 0, 0, nullptr, StopSEOnDelete);
    return 1;
}

void DeleteSelfTcb() { QnDeleteCurrentTcb(); }

void StopSEOnDelete(tagQN_TASK*, tagQN_TCB* tcb) { Stop(static_cast<const tagQN_TCB*>(tcb->pWork)); }

void StopLoopSEOnDelete(tagQN_TASK*, tagQN_TCB* tcb) { Stop(static_cast<LoopSoundWork*>(tcb->pWork)->loop); }

void TakeOffLoopSETcb() {
    LoopSoundWork& work = HolderWork();
    const PlayerObject* player = FollowedPlayer(work, true);
    if (!player) return;
    work.elapsed += QN::g_pGlobal->frameTime;
    if (work.elapsed < kTakeOffLoopDelay) return;
    if (work.elapsed > kLoopLifetime) {
        QnDeleteCurrentTcb();
        return;
    }
    KeepLoop(work, *player, u"TakeOffSEPlay", kTakeOffLoopEntry);
}

void ReentrySEPlayTcb() {
    LoopSoundWork& work = HolderWork();
    const PlayerObject* player = FollowedPlayer(work, false);
    if (!player) return;
    work.elapsed += QN::g_pGlobal->frameTime;
    if (work.elapsed > kLoopLifetime) {
        QnDeleteCurrentTcb();
        return;
    }
    KeepLoop(work, *player, u"ReentrySEPlay", kReentryLoopEntry);
}

tagQN_TCB* CreateTownEffectAtrTcb(std::uint32_t index, float rampSeconds, float endSeconds) {
    // The town effect runs in the town renderer's task, which the game scene makes for every area.
    tagQN_TASK* task = State().tasks[GameState::SlotRendTown];
    if (!task) return nullptr;
    return task->CreateTcbWith<TownEffectWork>(u"TownEffectAtrTcb", kTownEffectOrder, TownEffectAtrTcb,
                                               TownEffectWork{index, rampSeconds, endSeconds, 0.0f});
}

void TownEffectAtrTcb() {
    TownEffectWork& work = CurrentWork<TownEffectWork>();
    work.elapsed += QN::g_pGlobal->frameTime;
    const bool ends = work.elapsed >= work.end;
    const float value = ends ? 0.0f : std::min(work.elapsed / work.ramp, 1.0f);
    // The index is file data: only the data-driven constants below the engine's own are written.
    if (work.index < QnSemEyePosition) {
        if (float* constant = g_CBSems.Entry(work.index)) *constant = value;
    }
    if (ends) QnDeleteCurrentTcb();
}

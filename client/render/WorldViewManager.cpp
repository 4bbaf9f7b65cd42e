/*
 * Forwards requests from the rest of the client to the view state's effect manager, camera
 * control, viewports and music player, and to the sound tasks. Most calls find the view state
 * through the game state and pass their arguments straight on. Flames, sounds and weapon effects
 * are handed out as pointers, which the caller keeps and gives back to update or remove them. The
 * two removals that need the view state use FindViewState, so they also work after it has gone.
 */
#include "client/render/WorldViewManager.h"

#include "client/render/CameraTask.h"
#include "client/render/PlayerShadows.h"
#include "client/render/ViewState.h"
#include "client/render/effects/ClassedEffects.h"
#include "client/render/effects/EffectTrailSet.h"
#include "client/render/effects/RingEffects.h"
#include "client/render/effects/SandDustEffect.h"
#include "client/render/effects/ThrusterEffect.h"
#include "client/render/effects/TracerEffect.h"
#include "client/render/effects/TrailSpawn.h"
#include "client/render/effects/WeaponEffectModelSet.h"
#include "client/render/sound/SoundEffectTable.h"
#include "client/render/sound/SoundTask.h"
#include "qn/task/QnTask.h"

namespace {

ThrusterEffect& Thrusters(GameState& state) { return GetViewState(state).effectManager.Thrusters(); }

// The work pointer is untyped, so its type is checked before the cast. A null TCB or one with
// other work gives null, and the callers then do nothing.
SoundSETcbWork* SoundWork(tagQN_TCB* tcb) {
    return tcb && tcb->HoldsWork<SoundSETcbWork>() ? static_cast<SoundSETcbWork*>(tcb->pWork) : nullptr;
}

}  // namespace

ThrusterInstance* WorldViewManager::AddThrusterFlame(GameState& state, std::uint32_t kind, float spinFactor,
                                                     float emitterValue, const void* extra) {
    // The flame starts with a default transform; PlaceThrusterFlame gives it its real place.
    return Thrusters(state).AddInstance(tagQN_3DQST{}, kind, spinFactor, emitterValue, extra);
}

// Without a view state (it went first at the end) there is no flame left to remove.
void WorldViewManager::RemoveThrusterFlame(GameState& state, ThrusterInstance* flame) {
    if (ViewState* view = FindViewState(state)) view->effectManager.Thrusters().RemoveInstance(flame);
}

// Restarted on the effect's own timer, which its flames' ages are read on.
void WorldViewManager::RestartThrusterFlame(ThrusterInstance* flame) {
    // Setting the start to the owner's current time brings the flame's age back to zero. A flame
    // without an owner has no timer and is left alone.
    if (flame && flame->owner) flame->startTime = flame->owner->Now();
}

// Leaves the start time alone, so a flame can be moved repeatedly without its animation starting
// over.
void WorldViewManager::PlaceThrusterFlame(ThrusterInstance* flame, const tagQN_3DQST& transform,
                                          std::uint32_t kind, float spinFactor) {
    if (!flame) return;
    flame->transform = transform;
    flame->kind = kind;
    flame->spinFactor = spinFactor;
}

tagQN_TCB* WorldViewManager::StartThrusterSound(std::uint32_t category, std::uint32_t variant,
                                                std::uint32_t entry, std::uint32_t subIndex,
                                                std::int32_t loop) {
    return SoundTask::CreateThrusterSETcb(category, variant, entry, subIndex, loop);
}

// Ends the sound through the sound module at once, whereas LetThrusterSoundGo only raises a flag
// in the work area.
void WorldViewManager::StopThrusterSound(tagQN_TCB* sound) { StopTcbSoundEffect(sound); }

void WorldViewManager::PlaceThrusterSound(tagQN_TCB* sound, const tagQN_3DVECTOR& position) {
    // Only the stored position changes here; the sound itself is not restarted.
    if (SoundSETcbWork* work = SoundWork(sound)) work->position = position;
}

void WorldViewManager::LetThrusterSoundGo(tagQN_TCB* sound) {
    // The TCB is not deleted here: acting on the flag is left to the sound's own routine.
    if (SoundSETcbWork* work = SoundWork(sound)) work->stop = 1;
}

tagQN_TCB* WorldViewManager::StartSoundEffect(const char16_t* name, std::uint32_t order, std::int32_t loop,
                                              std::uint32_t category, std::uint32_t variant,
                                              std::uint32_t entry, std::uint32_t subIndex,
                                              const tagQN_3DVECTOR& position) {
    return SoundTask::CreateSETcb(name, order, loop, category, variant, entry, subIndex, position);
}

WeaponEffectModel* WorldViewManager::SpawnWeaponEffect(GameState& state, std::uint32_t n) {
    return GetViewState(state).effectManager.WeaponEffects().Spawn(n);
}

// Takes the caller's pointer by reference. Without a view state there is no set left to delete
// from, so the pointer is just cleared and cannot be used again.
void WorldViewManager::DeleteWeaponEffect(GameState& state, WeaponEffectModel*& effect) {
    if (ViewState* view = FindViewState(state))
        view->effectManager.WeaponEffects().Delete(&effect);
    else
        effect = nullptr;
}

void WorldViewManager::ShowWeaponEffect(WeaponEffectModel* effect, const tagQN_4DMATRIX& matrix) {
    // The matrix must be in place before the update, and the update must precede the drawing. The
    // effect must not be null.
    effect->SetMatrix(matrix);
    effect->Update();
    effect->Render();
}

void WorldViewManager::TriggerExplosion(GameState& state, const tagQN_3DQST& transform, std::int32_t kind,
                                        std::int32_t sizeClass) {
    GetViewState(state).effectManager.TriggerExplosion(transform, kind, sizeClass);
}

// Moves the effects only; the camera's points are shifted by the separate ShiftCamera.
void WorldViewManager::ShiftEffects(GameState& state, const tagQN_3DVECTOR& shift) {
    GetViewState(state).effectManager.UpdateNearPlayer(shift);
}

void WorldViewManager::ShiftCamera(GameState& state, const tagQN_3DVECTOR& shift) {
    GetViewState(state).cameraControl.ShiftPoints(shift);
}

tagQN_VIEWPORT* WorldViewManager::GameSceneViewport(GameState& state) {
    return GetViewState(state).cameras[kCameraGameScene].viewport;
}

void WorldViewManager::SetPlayerCamera(GameState& state, float nearDistance, float farDistance,
                                       float currentDistance, std::uint32_t preset) {
    // The distances, the control word and the preset are all stored before the player camera's
    // init TCB is resumed, so that it starts with the new values.
    CameraLerpParam(nearDistance, farDistance, currentDistance);
    CameraControl& camera = GetViewState(state).cameraControl;
    camera.controlWords[0] = 1;
    camera.profileIndex = preset;
    ResumeCameraPlayerInitTcb();
}

void WorldViewManager::StartBattleMusic(GameState& state, const char16_t* track) {
    BgmPlayer& music = *GetViewState(state).bgmPlayer;
    // The running track is stopped first, then the battle track starts by name. The area map's
    // last track is not touched, which lets EndBattleMusic return to it.
    music.StopCurrent();
    music.PlayByName(track);
}

void WorldViewManager::EndBattleMusic(GameState& state) {
    ViewState& view = GetViewState(state);
    view.bgmPlayer->StopCurrent();
    // Goes back to the music of the last area; if that is kNoMusic, the battle track stops and
    // silence follows.
    if (view.bgmAreas->last != BgmAreaMap::kNoMusic) view.bgmPlayer->Play(view.bgmAreas->last);
}

void WorldViewManager::TriggerHitBurst(GameState& state, const tagQN_3DVECTOR& position, float size,
                                       std::uint32_t row, std::int32_t withSound, float delay) {
    GetViewState(state).effectManager.Hits().Trigger(position, size, row, withSound, delay);
}

void WorldViewManager::TriggerSandPillar(GameState& state, const tagQN_3DVECTOR& position, float size,
                                         std::uint32_t row, std::int32_t withSound, float delay) {
    GetViewState(state).effectManager.SandPillars().Trigger(position, size, row, withSound, delay);
}

// The guard dust takes no size of its own.
void WorldViewManager::SpawnGuardDust(GameState& state, const tagQN_3DVECTOR& position, float) {
    GetViewState(state).effectManager.GuardDust().Trigger(position, 0);
}

void WorldViewManager::SpawnCriticalHitEffect(GameState& state, const tagQN_3DQST& pose, float size) {
    GetViewState(state).effectManager.CriticalHits().Spawn(pose, size);
}

void WorldViewManager::ShakeCameraOnHit(GameState& state) {
    // The shake is only requested here, through the camera control's parameter pair; no camera is
    // moved in this call.
    GetViewState(state).cameraControl.SetParamPair(CameraControl::kShakeTimed, 0);
}

void WorldViewManager::SpawnMiningDust(GameState& state, const tagQN_3DVECTOR& position, float scale) {
    GetViewState(state).effectManager.MiningDust().Spawn(position, scale);
}

void WorldViewManager::EmitSandDust(GameState& state, const tagQN_3DQST& transform, float size) {
    GetViewState(state).effectManager.SandDust().Spawn(transform, size);
}

void WorldViewManager::SpawnTierSmoke(GameState& state, const tagQN_3DQST& transform, float size) {
    GetViewState(state).effectManager.TierSmoke().Spawn(transform, size);
}

// Takes the same size and row as TriggerHitBurst, so a caller can ask for the ring that belongs to
// a given burst.
std::uint32_t WorldViewManager::HitBurstRingSize(GameState& state, float size, std::uint32_t row) {
    return GetViewState(state).effectManager.Hits().RingSize(size, row);
}

std::uint32_t WorldViewManager::SandPillarRingSize(GameState& state, float size) {
    // The row is fixed at 0, although TriggerSandPillar accepts other rows.
    return GetViewState(state).effectManager.SandPillars().RingSize(size, 0);
}

void WorldViewManager::TriggerMuzzleFlash(GameState& state, const tagQN_3DQST& transform, std::int32_t kind,
                                          std::int32_t sizeClass) {
    GetViewState(state).effectManager.TriggerMuzzleFlash(transform, kind, sizeClass);
}

// The leading :: in the body selects the free function; without it the name would resolve to this
// member.
void WorldViewManager::SpawnTrail(GameState& state, const tagQN_3DVECTOR& from, const tagQN_3DVECTOR& to,
                                  std::uint32_t first, const std::vector<std::uint32_t>& pattern,
                                  const std::uint32_t* last) {
    ::SpawnTrail(GetViewState(state).effectManager.Tracers(), from, to, first, pattern, last);
}

void WorldViewManager::PlayWeaponSound(const tagQN_3DVECTOR& position, const std::uint32_t* values) {
    // Reads three consecutive values, so the pointer must be non-null and lead to at least three.
    SoundTask::CreateWeaponSETcb(position, values[0], values[1], values[2]);
}

void WorldViewManager::PlaySoundEffect(std::uint32_t category, std::uint32_t entry, std::uint32_t variant,
                                       std::uint32_t subIndex) {
    // Here entry comes before variant, while StartSoundEffect takes variant before entry. All are
    // plain integers, so the compiler will not notice a swap.
    GetSoundEffectTable().PlaySE(category, entry, variant, subIndex);
}

void WorldViewManager::TriggerNormalExplosion(GameState& state, const tagQN_3DVECTOR& position, float size,
                                              std::int32_t withSound) {
    // Goes to the script explosions, a different effect from the one behind TriggerExplosion, and
    // takes a free size instead of a kind and size class.
    GetViewState(state).effectManager.ScriptExplosions().Trigger(position, size, withSound);
}

tagQN_VIEWPORT* WorldViewManager::TextureCamera(GameState& state) {
    return GetViewState(state).cameras[kCameraTexture].viewport;
}

tagQN_VIEWPORT* WorldViewManager::GameSceneCamera(GameState& state) {
    // Returns the same viewport as GameSceneViewport, so a change made through one shows in the
    // other.
    return GetViewState(state).cameras[kCameraGameScene].viewport;
}

tagQN_VIEWPORT* WorldViewManager::GameBackSceneCamera(GameState& state) {
    return GetViewState(state).cameras[kCameraGameBackScene].viewport;
}

tagQN_TEXTURE* WorldViewManager::ShadowTexture() { return GetShadowTexture(); }

void WorldViewManager::ShadowLightMatrices(tagQN_4DMATRIX& projection, tagQN_4DMATRIX& view) {
    // Both results have the same type, so keep the order: projection first, then view.
    ComputeShadowLightMatrix(projection, view);
}

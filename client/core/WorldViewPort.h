#pragma once

#include <cstdint>
#include <vector>

#include "client/core/ClientHub.h"
#include "qn/math/QnMath.h"

class GameState;
class WeaponEffectModel;
struct ThrusterInstance;
struct tagQN_TCB;
struct tagQN_TEXTURE;
struct tagQN_VIEWPORT;

// What the models and the players ask of the world view (render, its effects and its sounds): the flames
// and sounds of thrusters, the effects at weapons' muzzles, explosions and the camera previews are drawn
// with. Without the world view nothing burns, plays or shows, and there is no camera.
class WorldViewPort : public HubPort<WorldViewPort> {
  public:
    // A flame of the kind in the game state's thruster effect; null when none starts.
    virtual ThrusterInstance* AddThrusterFlame(GameState& /*state*/, std::uint32_t /*kind*/,
                                               float /*spinFactor*/, float /*emitterValue*/,
                                               const void* /*extra*/) {
        return nullptr;
    }
    virtual void RemoveThrusterFlame(GameState& /*state*/, ThrusterInstance* /*flame*/) {}
    // The flame's age starts again now.
    virtual void RestartThrusterFlame(ThrusterInstance* /*flame*/) {}
    // Where the flame burns this frame, its kind and spin.
    virtual void PlaceThrusterFlame(ThrusterInstance* /*flame*/, const tagQN_3DQST& /*transform*/,
                                    std::uint32_t /*kind*/, float /*spinFactor*/) {}

    // A thruster's sound, looping while loop is 1, until it is let go; null when none plays.
    virtual tagQN_TCB* StartThrusterSound(std::uint32_t /*category*/, std::uint32_t /*variant*/,
                                          std::uint32_t /*entry*/, std::uint32_t /*subIndex*/,
                                          std::int32_t /*loop*/) {
        return nullptr;
    }
    // Stops the sound at once and ends its TCB.
    virtual void StopThrusterSound(tagQN_TCB* /*sound*/) {}
    virtual void PlaceThrusterSound(tagQN_TCB* /*sound*/, const tagQN_3DVECTOR& /*position*/) {}
    // Lets the sound's TCB end: a loop stops, a one-shot sound starts and plays out.
    virtual void LetThrusterSoundGo(tagQN_TCB* /*sound*/) {}
    // A sound of the sound-effect table in a TCB of the name and order in the Sound task, looping while loop
    // is 1, at the position; placed and let go as a thruster's sound. Null when none is made.
    virtual tagQN_TCB* StartSoundEffect(const char16_t* /*name*/, std::uint32_t /*order*/,
                                        std::int32_t /*loop*/, std::uint32_t /*category*/,
                                        std::uint32_t /*variant*/, std::uint32_t /*entry*/,
                                        std::uint32_t /*subIndex*/, const tagQN_3DVECTOR& /*position*/) {
        return nullptr;
    }

    // The weapon effect n of the game state's effect manager; null when none is made.
    virtual WeaponEffectModel* SpawnWeaponEffect(GameState& /*state*/, std::uint32_t /*n*/) {
        return nullptr;
    }
    // Deletes the effect and clears the pointer.
    virtual void DeleteWeaponEffect(GameState& /*state*/, WeaponEffectModel*& /*effect*/) {}
    // Places the effect at the matrix, advances and draws it.
    virtual void ShowWeaponEffect(WeaponEffectModel* /*effect*/, const tagQN_4DMATRIX& /*matrix*/) {}

    // An explosion of the game state's effect manager: its kind and size class (0 to 3; others start
    // nothing).
    virtual void TriggerExplosion(GameState& /*state*/, const tagQN_3DQST& /*transform*/,
                                  std::int32_t /*kind*/, std::int32_t /*sizeClass*/) {}

    // The game scene's camera viewport, that the players are drawn and picked with; null without one.
    virtual tagQN_VIEWPORT* GameSceneViewport(GameState& /*state*/) { return nullptr; }
    // The player camera takes a new body: its distance range (a current distance of 0 takes the middle),
    // mode 1 and the offset preset (0 human form and no body, 1 Battle Frame, 2 ground vehicle, 3 flying
    // machine), and it sets itself up again.
    virtual void SetPlayerCamera(GameState& /*state*/, float /*nearDistance*/, float /*farDistance*/,
                                 float /*currentDistance*/, std::uint32_t /*preset*/) {}
    // The battle music starts: the track playing stops and the named battle track plays.
    virtual void StartBattleMusic(GameState& /*state*/, const char16_t* /*track*/) {}
    // The battle music ends: the track playing stops and the area's track, when it has one, plays.
    virtual void EndBattleMusic(GameState& /*state*/) {}
    // A hit burst of the row (0 live ammunition, 1 beam, 2 cannon) at the level the size falls in, with
    // its sound when withSound is 1, delayed by the seconds.
    virtual void TriggerHitBurst(GameState& /*state*/, const tagQN_3DVECTOR& /*position*/, float /*size*/,
                                 std::uint32_t /*row*/, std::int32_t /*withSound*/, float /*delay*/) {}
    // How many hit bursts, and sand-pillar bursts, of the row and size show at once.
    virtual std::uint32_t HitBurstRingSize(GameState& /*state*/, float /*size*/, std::uint32_t /*row*/) {
        return 0;
    }
    virtual std::uint32_t SandPillarRingSize(GameState& /*state*/, float /*size*/) { return 0; }
    // A sand pillar of the row (only 0 is known) at the level the size falls in.
    virtual void TriggerSandPillar(GameState& /*state*/, const tagQN_3DVECTOR& /*position*/, float /*size*/,
                                   std::uint32_t /*row*/, std::int32_t /*withSound*/, float /*delay*/) {}
    // The dust of a guarded hit with its sound.
    virtual void SpawnGuardDust(GameState& /*state*/, const tagQN_3DVECTOR& /*position*/, float /*size*/) {}
    // The ring of a critical hit at the pose, of the size.
    virtual void SpawnCriticalHitEffect(GameState& /*state*/, const tagQN_3DQST& /*pose*/, float /*size*/) {}
    // The player camera's shake when the own machine is hit.
    virtual void ShakeCameraOnHit(GameState& /*state*/) {}
    // The dust of mining at the position, of the scale.
    virtual void SpawnMiningDust(GameState& /*state*/, const tagQN_3DVECTOR& /*position*/, float /*scale*/) {}
    // A machine's dust: a puff of sand dust, or of tyre smoke, of the size at the transform.
    virtual void EmitSandDust(GameState& /*state*/, const tagQN_3DQST& /*transform*/, float /*size*/) {}
    virtual void SpawnTierSmoke(GameState& /*state*/, const tagQN_3DQST& /*transform*/, float /*size*/) {}
    // The small explosion at the position of the level the size falls in, with its sound when withSound
    // is 1.
    virtual void TriggerNormalExplosion(GameState& /*state*/, const tagQN_3DVECTOR& /*position*/,
                                        float /*size*/, std::int32_t /*withSound*/) {}
    // A weapon's muzzle flash of the effect kind and size class at the transform.
    virtual void TriggerMuzzleFlash(GameState& /*state*/, const tagQN_3DQST& /*transform*/,
                                    std::int32_t /*kind*/, std::int32_t /*sizeClass*/) {}
    // The shot's trail from the muzzle to the target, drawn as its trail values say (the first value, the
    // dash pattern and the three last values of a weapon's trail record).
    virtual void SpawnTrail(GameState& /*state*/, const tagQN_3DVECTOR& /*from*/,
                            const tagQN_3DVECTOR& /*to*/, std::uint32_t /*first*/,
                            const std::vector<std::uint32_t>& /*pattern*/, const std::uint32_t* /*last*/) {}
    // A one-shot weapon sound of the shot's three sound values at the position.
    virtual void PlayWeaponSound(const tagQN_3DVECTOR& /*position*/, const std::uint32_t* /*values*/) {}
    // One sound of the sound-effect table.
    virtual void PlaySoundEffect(std::uint32_t /*category*/, std::uint32_t /*entry*/,
                                 std::uint32_t /*variant*/, std::uint32_t /*subIndex*/) {}

    // The game state's texture camera, that previews are drawn into a texture with; null when there is none.
    virtual tagQN_VIEWPORT* TextureCamera(GameState& /*state*/) { return nullptr; }
    // The game scene's 3D camera, that the terrain is drawn with; null when there is none.
    virtual tagQN_VIEWPORT* GameSceneCamera(GameState& /*state*/) { return nullptr; }
    // The game scene's back-scene camera, that distant towns are drawn with at 1/1000; null when none.
    virtual tagQN_VIEWPORT* GameBackSceneCamera(GameState& /*state*/) { return nullptr; }
    // The players' shadow texture and the light's projection and view it is drawn with; null (and the
    // matrices left alone) without shadows.
    virtual tagQN_TEXTURE* ShadowTexture() { return nullptr; }
    virtual void ShadowLightMatrices(tagQN_4DMATRIX& /*projection*/, tagQN_4DMATRIX& /*view*/) {}
    // The world origin moved: the positional effects, then (on its own call) the player camera's points,
    // move by the shift.
    virtual void ShiftEffects(GameState& /*state*/, const tagQN_3DVECTOR& /*shift*/) {}
    virtual void ShiftCamera(GameState& /*state*/, const tagQN_3DVECTOR& /*shift*/) {}
};

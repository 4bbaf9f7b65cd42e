/*
 * Gives the models one concrete WorldViewPort through which they start, move and end flames,
 * sounds and weapon effects, set off explosions and bursts, and reach the cameras. The class
 * declares no data of its own: most calls are handed the GameState they act on, and longer-lived
 * things travel as raw pointers that the caller keeps and passes back. Flames, thruster sounds and
 * weapon effects therefore come as groups of start, place or show, and end calls, while the
 * trigger and spawn calls for bursts and dust return nothing to hold on to.
 */
#pragma once

#include "client/core/WorldViewPort.h"

// The world view as the models reach it through the client hub: the game state's effect manager, the
// thruster sounds of the Sound task and the cameras.
class WorldViewManager final : public WorldViewPort {
  public:
    // The returned instance is the handle for the three calls below. Adding and removing take the
    // GameState; restarting and placing are given the instance alone.
    ThrusterInstance* AddThrusterFlame(GameState& state, std::uint32_t kind, float spinFactor,
                                       float emitterValue, const void* extra) override;
    void RemoveThrusterFlame(GameState& state, ThrusterInstance* flame) override;
    void RestartThrusterFlame(ThrusterInstance* flame) override;
    void PlaceThrusterFlame(ThrusterInstance* flame, const tagQN_3DQST& transform, std::uint32_t kind,
                            float spinFactor) override;

    tagQN_TCB* StartThrusterSound(std::uint32_t category, std::uint32_t variant, std::uint32_t entry,
                                  std::uint32_t subIndex, std::int32_t loop) override;
    void StopThrusterSound(tagQN_TCB* sound) override;
    void PlaceThrusterSound(tagQN_TCB* sound, const tagQN_3DVECTOR& position) override;
    void LetThrusterSoundGo(tagQN_TCB* sound) override;
    // Here loop comes before the four sound numbers, not after them as in StartThrusterSound. The
    // handle returned is of the same type.
    tagQN_TCB* StartSoundEffect(const char16_t* name, std::uint32_t order, std::int32_t loop,
                                std::uint32_t category, std::uint32_t variant, std::uint32_t entry,
                                std::uint32_t subIndex, const tagQN_3DVECTOR& position) override;

    WeaponEffectModel* SpawnWeaponEffect(GameState& state, std::uint32_t n) override;
    // Takes the caller's pointer by reference, so the implementation can change that variable
    // itself; other copies of the pointer are out of its reach.
    void DeleteWeaponEffect(GameState& state, WeaponEffectModel*& effect) override;
    void ShowWeaponEffect(WeaponEffectModel* effect, const tagQN_4DMATRIX& matrix) override;

    // Takes a ready size class and a full transform, where TriggerNormalExplosion takes a plain
    // size and a position.
    void TriggerExplosion(GameState& state, const tagQN_3DQST& transform, std::int32_t kind,
                          std::int32_t sizeClass) override;

    tagQN_VIEWPORT* GameSceneViewport(GameState& state) override;
    void ShiftEffects(GameState& state, const tagQN_3DVECTOR& shift) override;
    void ShiftCamera(GameState& state, const tagQN_3DVECTOR& shift) override;
    void SetPlayerCamera(GameState& state, float nearDistance, float farDistance, float currentDistance,
                         std::uint32_t preset) override;
    void StartBattleMusic(GameState& state, const char16_t* track) override;
    void EndBattleMusic(GameState& state) override;
    // The arguments after the state run in the order of RdrSoundEffect::Trigger, with row in the
    // place of its kind.
    void TriggerHitBurst(GameState& state, const tagQN_3DVECTOR& position, float size, std::uint32_t row,
                         std::int32_t withSound, float delay) override;
    void TriggerSandPillar(GameState& state, const tagQN_3DVECTOR& position, float size, std::uint32_t row,
                           std::int32_t withSound, float delay) override;
    void SpawnGuardDust(GameState& state, const tagQN_3DVECTOR& position, float size) override;
    void SpawnCriticalHitEffect(GameState& state, const tagQN_3DQST& pose, float size) override;
    void ShakeCameraOnHit(GameState& state) override;
    void SpawnMiningDust(GameState& state, const tagQN_3DVECTOR& position, float scale) override;
    void EmitSandDust(GameState& state, const tagQN_3DQST& transform, float size) override;
    void SpawnTierSmoke(GameState& state, const tagQN_3DQST& transform, float size) override;
    void TriggerNormalExplosion(GameState& state, const tagQN_3DVECTOR& position, float size,
                                std::int32_t withSound) override;
    std::uint32_t HitBurstRingSize(GameState& state, float size, std::uint32_t row) override;
    // Has no row, unlike HitBurstRingSize: the sand pillar's table holds a single kind.
    std::uint32_t SandPillarRingSize(GameState& state, float size) override;
    void TriggerMuzzleFlash(GameState& state, const tagQN_3DQST& transform, std::int32_t kind,
                            std::int32_t sizeClass) override;
    void SpawnTrail(GameState& state, const tagQN_3DVECTOR& from, const tagQN_3DVECTOR& to,
                    std::uint32_t first, const std::vector<std::uint32_t>& pattern,
                    const std::uint32_t* last) override;
    // The values come without a length, so caller and implementation must agree on how many
    // numbers are read.
    void PlayWeaponSound(const tagQN_3DVECTOR& position, const std::uint32_t* values) override;
    // Entry comes before variant here, the reverse of StartThrusterSound and StartSoundEffect. All
    // four are plain unsigned integers, so a swapped pair still compiles.
    void PlaySoundEffect(std::uint32_t category, std::uint32_t entry, std::uint32_t variant,
                         std::uint32_t subIndex) override;
    tagQN_VIEWPORT* TextureCamera(GameState& state) override;
    tagQN_VIEWPORT* GameSceneCamera(GameState& state) override;
    tagQN_VIEWPORT* GameBackSceneCamera(GameState& state) override;
    tagQN_TEXTURE* ShadowTexture() override;
    // Both matrices are outputs written through the references, projection first; they share a
    // type, so the order of the arguments matters.
    void ShadowLightMatrices(tagQN_4DMATRIX& projection, tagQN_4DMATRIX& view) override;
};

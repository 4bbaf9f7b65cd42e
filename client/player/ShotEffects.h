#pragma once

#include <cstdint>
#include <memory>

#include "qn/math/QnMath.h"

class AttachedPart;
class PlayerObject;
class WeaponPart;
struct MuzzleRecord;

// How shots look and sound, apart from the server's damage: at the shooter's muzzles, where they hit, and
// where a missed one strikes the ground. Each takes its look from the shared weapon model of the
// shooter's current weapon and gives it back. PlayerObject::FireWeaponEffect is defined here too.

// One shot of the shooter's weapon toward the target (none: no trail and no bullet): a trail from each
// muzzle, a bullet from each muzzle, or only the weapon's sound, with the muzzle flashes; the first muzzle
// plays the sound.
void PlayMuzzleEffects(const PlayerObject* shooter, const tagQN_3DQST* target);
// A trail or bullet shot at the part's muzzles with a frame in turn, from its muzzle cursor, until the
// weapon's muzzle count is spent or the cursor is back where it started; the first muzzle plays the sound.
void PlayShotAtMuzzles(const WeaponPart& weapon, AttachedPart& part, const tagQN_3DQST* target);
// A trail shot at one muzzle: the trail unless the target lies at the muzzle, the flash and, when sound is
// 1, the weapon's sound.
void PlayMuzzleTrail(const WeaponPart& weapon, const tagQN_3DQST& muzzle, const tagQN_3DQST* target,
                     std::int32_t sound);
// A bullet shot at one muzzle: the bullet (from the weapon's bullet model when it names one) unless the
// target lies at the muzzle, then the flash and the sound; a bullet model that does not load or lacks its
// frame ends the shot there.
void SpawnMuzzleBullet(const WeaponPart& weapon, MuzzleRecord& slot, const tagQN_3DQST* target,
                       std::int32_t sound);

// The bursts of the weapon's hit at the transform's position, scattered by up to 5 each way.
void SpawnShotHitBursts(const WeaponPart& weapon, const tagQN_3DQST& hit);

// The shooter missed the target: the strike on the ground behind it, unless it is off the ground.
void PlayMissEffect(const PlayerObject* target, const PlayerObject* shooter);
// The strike k = 4 radii behind the pose seen from the shooter, on the ground under it.
void PlayGroundImpact(const PlayerObject* shooter, tagQN_3DQST pose, float radius);
// The weapon's ground-impact bursts at the transform's position, scattered by up to 15 each way.
void SpawnGroundImpactBursts(const WeaponPart& weapon, const tagQN_3DQST& hit);

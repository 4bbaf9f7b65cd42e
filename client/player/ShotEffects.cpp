/*
 * Turns shots, hits and misses into trails, bullets, bursts, dust and sound through the world view
 * port. The entry points pick a weapon model number with SelectWeaponModel, hold the shared model
 * in a HeldWeaponModel for the length of the call and pass it to the spawning functions. Those
 * read the model's muzzle descriptor, in which some values are floats stored as raw bits. The
 * muzzle cursor and the bullet of each muzzle record outlive the call, so one shot carries on from
 * the state the last one left.
 */
#include "client/player/ShotEffects.h"

#include <algorithm>
#include <bit>
#include <string>

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/model/ModelFrames.h"
#include "client/model/ModelObject.h"
#include "client/model/objdata/AttachedPart.h"
#include "client/model/objdata/FrameBulletList.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/model/objdata/WeaponPartCache.h"
#include "client/player/PlayerCollisionJobs.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/world/coords/CollisionQueries.h"
#include "qn/QnGlobal.h"
#include "qn/hierarchy/QnHierarchy.h"

namespace {

// The size for a shooter without a machine, where no weapon model is looked up to give one.
constexpr float kBurstSize = 30.0f;
constexpr std::uint32_t kLiveRow = 0;
constexpr std::uint32_t kBeamRow = 1;
constexpr std::uint32_t kCannonRow = 2;
constexpr std::uint32_t kSandPillarRow = 0;
constexpr float kOffGround = 0.1f;
constexpr float kBurstStep = 0.016f;
constexpr std::int32_t kNoEffect = -1;

bool HasMachine(const PlayerObject* player) { return player && player->machineModel; }

// Which slot the own player's weapon is read from, and when the attached part stands in for the looks.
enum class Selection { kMuzzle, kHit, kGroundImpact };

// The weapon model number of the shooter's current weapon, -1 for none.
std::int32_t SelectWeaponModel(const PlayerObject& shooter, Selection selection) {
    // The cached looks supply the equipment list, and the slot is an index into it. The own
    // player's slot is the live activeWeaponIndex, except for a ground impact, which takes the
    // cached action's slot for every shooter. Without a cached action the slot starts as 0.
    const KQC_PlayerUtility& data = OwnPlayerData();
    const auto id = static_cast<std::uint32_t>(shooter.playerId);
    LooksCacheEntry looks;
    const bool hasLooks = data.PlayerCache().GetLooks(id, looks);
    const bool own = &shooter == GetGameState()->GetOwnPlayer();
    ActionState action;
    const bool cachedAction = data.PlayerCache().GetActionState(id, action);
    std::uint32_t slot = cachedAction ? action.weaponIndex : 0;
    if (own && selection != Selection::kGroundImpact) slot = data.activeWeaponIndex;

    std::int32_t model = -1;
    const std::vector<std::uint32_t>& parts = looks.vehicle._equipment_list;
    const ObjectDataManager* objects = GetGameState()->objectDataManager;
    // A slot at or past the end of the equipment list must not be read; it counts as unusable and
    // model stays -1.
    const bool slotUsable = hasLooks && slot < parts.size();
    if (slotUsable && objects && (selection != Selection::kGroundImpact || cachedAction))
        model = objects->SelectWeaponModel(static_cast<std::uint32_t>(shooter.installedForm), parts[slot]);
    // The three selections differ in when the attached part decides. For a muzzle only missing
    // looks do it, so known looks with an unusable slot give -1 and no effect. A hit also falls
    // back on an unusable slot or a model of -1, and a ground impact on a missing cached action as
    // well.
    bool fallBack = !hasLooks;
    if (selection != Selection::kMuzzle) fallBack = fallBack || !slotUsable || model == -1;
    if (selection == Selection::kGroundImpact) fallBack = fallBack || !cachedAction;
    if (!fallBack) return model;
    const AttachedPart* part = shooter.machineModel ? shooter.machineModel->GetActiveAttachedPart() : nullptr;
    return part ? part->GetWeaponNumber() : -1;
}

// The shared weapon model of the number, given back when it goes out of scope.
class HeldWeaponModel {
  public:
    // A negative number or a missing cache leaves the model empty, so callers test get() before
    // they use it.
    explicit HeldWeaponModel(std::int32_t number) {
        cache_ = GetGameState()->objectDataManager ? GetGameState()->objectDataManager->GetWeaponPartCache()
                                                   : nullptr;
        if (cache_ && number >= 0) model_ = cache_->GetWeaponModel(static_cast<std::uint32_t>(number));
    }
    ~HeldWeaponModel() {
        if (model_) cache_->ReleaseWeaponModel(model_);
    }
    // A copy would give the same model back to the cache twice.
    HeldWeaponModel(const HeldWeaponModel&) = delete;
    HeldWeaponModel& operator=(const HeldWeaponModel&) = delete;
    const WeaponPart* get() const { return model_.get(); }

  private:
    WeaponPartCache* cache_ = nullptr;
    std::shared_ptr<const WeaponPart> model_;
};

// The turn of +y toward the shooter, seen from the position; +y itself for a shooter standing there.
tagQN_QUATERNION FacingShooter(const PlayerObject& shooter, const tagQN_3DVECTOR& position) {
    tagQN_QUATERNION facing;
    const tagQN_3DVECTOR toShooter = shooter.pose.translation - position;
    // A zero vector has no direction to normalise, so the default rotation is returned.
    if (toShooter == tagQN_3DVECTOR{}) return facing;
    facing.Vector({0.0f, 1.0f, 0.0f}, toShooter.Normalized());
    return facing;
}

void FlashAndSound(const MuzzleDescriptor& shot, const tagQN_3DQST& muzzle, std::int32_t sound) {
    GameState& state = *GetGameState();
    // Cast to signed so that it can be compared with -1, which means no flash. The sound does not
    // depend on it.
    const auto kind = static_cast<std::int32_t>(shot.commonValues[3]);
    if (kind != kNoEffect)
        WorldViewPort::Get().TriggerMuzzleFlash(state, muzzle, kind,
                                                static_cast<std::int32_t>(shot.commonValues[4]));
    if (sound) WorldViewPort::Get().PlayWeaponSound(muzzle.translation, shot.commonValues);
}

// The shot's bursts: the spark record's count (no more than the ring of the bursts holds, for later ones
// would only restart the first), size and time spacing, each offset by spread values of the game state's
// random source.
template <class Trigger>
void SpawnBursts(const WeaponPart& weapon, std::uint32_t ringSize, std::uint32_t spread, bool withHeight,
                 Trigger trigger) {
    // The descriptor is used without a test, so callers make sure that the weapon has one. The
    // spread must not be 0, since it is the divisor of the remainders below.
    const MuzzleDescriptor& shot = *weapon.GetMuzzleFrames();
    tagQN_RANDOM& random = GetGameState()->random;
    const std::uint32_t count = std::min(shot.effectValues[0], ringSize);
    const float spacing = std::bit_cast<float>(shot.effectValues[5]);
    const float half = static_cast<float>(spread / 2);
    float delay = 0.0f;
    for (std::uint32_t i = 0; i < count; ++i) {
        tagQN_3DVECTOR offset;
        // With a spread of 10 the remainder is 0 to 9 and the offset -5 to 4; with 30 it is -15 to
        // 14, in whole steps. Each component takes its own number from the shared random source.
        offset.x = static_cast<float>(random.Next() % spread) - half;
        offset.y = static_cast<float>(random.Next() % spread) - half;
        if (withHeight) offset.z = static_cast<float>(random.Next() % spread) - half;
        // Only the first burst gets the sound flag, so a salvo sounds once. With a spacing of 2
        // the delays are 0, 0.032, 0.064 and so on.
        trigger(offset, i == 0 ? 1 : 0, delay);
        delay += kBurstStep * spacing;
    }
}

float SparkSize(const WeaponPart& weapon) {
    // The stored word is the bit pattern of a float; a numeric cast would give a wholly different
    // size.
    return std::bit_cast<float>(weapon.GetMuzzleFrames()->effectValues[2]);
}

}  // namespace

void PlayMuzzleEffects(const PlayerObject* shooter, const tagQN_3DQST* target) {
    if (!shooter) return;
    AttachedPart* part = shooter->machineModel ? shooter->machineModel->GetActiveAttachedPart() : nullptr;
    const HeldWeaponModel held(SelectWeaponModel(*shooter, Selection::kMuzzle));
    const WeaponPart* weapon = held.get();
    if (!weapon || !weapon->HasMuzzleFrames()) return;
    // Kinds 0 and 2 play at the muzzles. Without an attached part a kind 0 trail starts at the
    // shooter's own pose, while a kind 2 bullet has no muzzle record to go in and nothing plays.
    // The remaining kinds give only the sound.
    if (weapon->IsMuzzleKind0() || weapon->IsMuzzleKind2()) {
        if (part) {
            PlayShotAtMuzzles(*weapon, *part, target);
        } else if (weapon->IsMuzzleKind0()) {
            PlayMuzzleTrail(*weapon, shooter->pose, target, 1);
        }
        return;
    }
    WorldViewPort::Get().PlayWeaponSound(shooter->pose.translation, weapon->GetMuzzleFrames()->commonValues);
}

void PlayShotAtMuzzles(const WeaponPart& weapon, AttachedPart& part, const tagQN_3DQST* target) {
    // Noted before the first shot so that the loop can tell when the cursor has come round. With a
    // muzzle count of 4 and a cursor back at its start after two muzzles, the loop ends after two
    // shots and no muzzle fires twice.
    const std::uint32_t start = part.MuzzleCursor();
    std::int32_t first = 1;
    for (std::uint32_t left = weapon.GetMuzzleCount(); left > 0; --left) {
        if (weapon.IsMuzzleKind0()) {
            tagQN_3DQST muzzle;
            // When no muzzle is found the whole shot ends; on the first pass that means no flash
            // and no sound either.
            if (!part.GetNextMuzzleTransform(muzzle, true)) return;
            PlayMuzzleTrail(weapon, muzzle, target, first);
        } else {
            MuzzleRecord* slot = nullptr;
            if (!part.GetNextMuzzleSlot(slot, true)) return;
            SpawnMuzzleBullet(weapon, *slot, target, first);
        }
        first = 0;
        if (part.MuzzleCursor() == start) return;
    }
}

void PlayMuzzleTrail(const WeaponPart& weapon, const tagQN_3DQST& muzzle, const tagQN_3DQST* target,
                     std::int32_t sound) {
    const MuzzleDescriptor* shot = weapon.GetMuzzleFrames();
    if (!shot) return;
    // A trail needs two distinct end points. Without a target, trail data or any distance between
    // them, the flash and sound still play.
    if (target && shot->trail && target->translation != muzzle.translation) {
        WorldViewPort::Get().SpawnTrail(*GetGameState(), muzzle.translation, target->translation,
                                        shot->trail->first, shot->trail->values, shot->trail->last);
    }
    FlashAndSound(*shot, muzzle, sound);
}

void SpawnMuzzleBullet(const WeaponPart& weapon, MuzzleRecord& slot, const tagQN_3DQST* target,
                       std::int32_t sound) {
    const MuzzleDescriptor* shot = weapon.GetMuzzleFrames();
    if (!shot || !weapon.IsMuzzleKind2()) return;
    const tagQN_3DQST muzzle = FrameWorldTransform(slot.frame);
    if (target && shot->projectile && target->translation != muzzle.translation) {
        // The muzzle's own frame is used for the bullet unless the weapon names a bullet model,
        // whose named frame then replaces it.
        tagQNF_FRAME* frame = slot.frame;
        tagQNF_DRAWELEMENT* model = nullptr;
        CQnfHierarchy* hierarchy = QN::g_pGlobal->pHierarchy;
        if (const MuzzleDescriptor::ProjectileFiles* files = shot->projectile->files.get()) {
            // The names come from the weapon's file: they stay inside the weapon folder.
            std::u16string modelPath, combinerPath;
            // Leaving here or at the failures below skips the flash and sound, and the slot's
            // earlier bullet stays linked because it is replaced only further down.
            if (!hierarchy || !JoinWeaponPath(files->modelFile, modelPath)) return;
            model = hierarchy->CreateDrawElement(modelPath.c_str(), 1, 0, 1);
            if (!model) return;
            // The combiner is optional: if its path cannot be joined, the bullet goes on without
            // it.
            if (JoinWeaponPath(files->combinerFile, combinerPath))
                model->ApplyStateCombiner(combinerPath.c_str());
            frame = FindNamedFrame(model, files->frameName);
            // From its creation on, the draw element has to be deleted on every way out, so this
            // early return does it too.
            if (!frame) {
                hierarchy->DeleteDrawElement(model);
                return;
            }
        }
        // The record holds one bullet, so the earlier one is unlinked before its pointer is
        // overwritten. Of the projectile values passed on, the second is a float kept as bits and
        // the first an integer.
        if (slot.bullet) slot.bullet->UnlinkHeld();
        slot.bullet = CreateFrameBullet(frame, &slot, muzzle, target->translation,
                                        std::bit_cast<float>(shot->projectile->values[1]),
                                        static_cast<std::int32_t>(shot->projectile->values[0]));
        // Deleted only after the bullet is created, because the frame handed to CreateFrameBullet
        // was found in this element.
        if (model) hierarchy->DeleteDrawElement(model);
    }
    FlashAndSound(*shot, muzzle, sound);
}

void PlayerObject::FireWeaponEffect(const PlayerObject* shooter, const tagQN_3DQST& target, float b,
                                    std::int32_t guard) {
    GameState& state = *GetGameState();
    // Without a shooter's machine there is no weapon or direction to go by: the burst sits b along
    // the target's own +y, with the fixed size and the cannon row.
    if (!HasMachine(shooter)) {
        const tagQN_3DVECTOR p = target.translation + target.rotation.Rotate({0.0f, b, 0.0f});
        WorldViewPort::Get().TriggerHitBurst(state, p, kBurstSize, kCannonRow, 1, 0.0f);
        if (guard) WorldViewPort::Get().SpawnGuardDust(state, p, kBurstSize);
        return;
    }
    const HeldWeaponModel held(SelectWeaponModel(*shooter, Selection::kHit));
    if (!held.get()) return;
    tagQN_3DQST hit;
    // The hit point is moved b from the target's position toward the shooter. With the shooter
    // straight along +x and b = 3 it lies 3 further along x; with both at the same position it is
    // moved along +y.
    hit.rotation = FacingShooter(*shooter, target.translation);
    hit.translation = target.translation + hit.rotation.Rotate({0.0f, b, 0.0f});
    SpawnShotHitBursts(*held.get(), hit);
    if (guard) WorldViewPort::Get().SpawnGuardDust(state, hit.translation, b);
}

void SpawnShotHitBursts(const WeaponPart& weapon, const tagQN_3DQST& hit) {
    const MuzzleDescriptor* shot = weapon.GetMuzzleFrames();
    if (!shot) return;
    // The cannon row stays for muzzle kind 1 and for flash kinds outside 0 to 3, such as -1.
    // Otherwise flash kinds 0 and 3 take the beam row, 1 and 2 the live row.
    std::uint32_t row = kCannonRow;
    if (!weapon.IsMuzzleKind1()) {
        const auto kind = static_cast<std::int32_t>(shot->commonValues[3]);
        if (kind == 0 || kind == 3) row = kBeamRow;
        if (kind == 1 || kind == 2) row = kLiveRow;
    }
    GameState& state = *GetGameState();
    // The ring is asked for with the same halved size and row as the bursts, so the limit belongs
    // to the ring they go into. The offsets are added along the world axes; hit.rotation does not
    // turn them.
    const float size = SparkSize(weapon) * 0.5f;
    SpawnBursts(weapon, WorldViewPort::Get().HitBurstRingSize(state, size, row), 10, true,
                [&](const tagQN_3DVECTOR& offset, std::int32_t sound, float delay) {
                    WorldViewPort::Get().TriggerHitBurst(state, hit.translation + offset, size, row, sound,
                                                         delay);
                });
}

void PlayMissEffect(const PlayerObject* target, const PlayerObject* shooter) {
    if (!target) return;
    tagQN_3DQST pose;
    pose.translation = GetModelGroundPoint(*target);
    // A target without a machine counts as a sphere of radius 1 in the default rotation.
    float radius = 1.0f;
    if (target->machineModel) {
        radius = target->machineModel->GetBoundingSphereRef().radius;
        pose.rotation = target->pose.rotation;
    }
    PlayGroundImpact(shooter, pose, radius);
}

void PlayGroundImpact(const PlayerObject* shooter, tagQN_3DQST pose, float radius) {
    GameState& state = *GetGameState();
    if (!state.IsGroundArea()) return;
    const float behind = 4.0f * radius;
    // Starts at the pose's own height, so if the query leaves it unchanged the difference is 0 and
    // the strike lies at that height.
    float ground = pose.translation.z;
    FindGroundHeightRaised(ground, pose.translation.x, pose.translation.y);
    // A target 0.05 above the ground still gets its strike, one 0.2 above gets none. A pose below
    // the ground also passes and is raised to it.
    if (pose.translation.z - ground > kOffGround) return;
    pose.translation.z = ground;
    // The strike lies behind the target: on the ground, k back along the facing.
    const auto strikeAt = [&](const tagQN_QUATERNION& facing) {
        // With a radius of 2 the step is 8, so a pose at (100, 50) in the default facing puts the
        // strike at (100, 42). The turned vector's z is dropped to keep the strike on the ground
        // even when the shooter is high above.
        const tagQN_3DVECTOR back = facing.Rotate({0.0f, -behind, 0.0f});
        return tagQN_3DVECTOR{pose.translation.x + back.x, pose.translation.y + back.y, ground};
    };
    if (!HasMachine(shooter)) {
        WorldViewPort::Get().TriggerSandPillar(state, strikeAt(pose.rotation), kBurstSize, kSandPillarRow, 1,
                                               0.0f);
        return;
    }
    if (shooter->machineModel->IsActivePartReady()) return;
    const HeldWeaponModel held(SelectWeaponModel(*shooter, Selection::kGroundImpact));
    if (!held.get()) return;
    tagQN_3DQST hit;
    // Here +y points at the shooter, so the step back along -y puts the strike on the target's far
    // side.
    hit.rotation = FacingShooter(*shooter, pose.translation);
    hit.translation = strikeAt(hit.rotation);
    SpawnGroundImpactBursts(*held.get(), hit);
}

void SpawnGroundImpactBursts(const WeaponPart& weapon, const tagQN_3DQST& hit) {
    // Tested first because SparkSize and SpawnBursts use the descriptor without a test of their
    // own.
    if (!weapon.HasMuzzleFrames()) return;
    GameState& state = *GetGameState();
    const float size = SparkSize(weapon) * 0.5f;
    // No height is drawn from the random source, so the scatter is only sideways.
    SpawnBursts(weapon, WorldViewPort::Get().SandPillarRingSize(state, size), 30, false,
                [&](const tagQN_3DVECTOR& offset, std::int32_t sound, float delay) {
                    WorldViewPort::Get().TriggerSandPillar(state, hit.translation + offset, size,
                                                           kSandPillarRow, sound, delay);
                });
}

// The own Battle Frame's weapon layer in action slot 0: picking a lock, the ranged shot with the upper
// body aimed at the target, the hand weapon's combo (rushing at a target out of reach) and the gestures.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/SessionPort.h"
#include "client/machine/BfControl.h"
#include "client/machine/BfMotions.h"
#include "client/machine/BfOwnSteps.h"
#include "client/model/ModelObject.h"
#include "client/model/objdata/ControlInput.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/BattleMusic.h"
#include "client/player/BodyParameters.h"
#include "client/player/HumanInput.h"
#include "client/player/LockOnList.h"
#include "client/player/LockOnTurn.h"
#include "client/player/MachineAimFrame.h"
#include "client/player/MachineDust.h"
#include "client/player/MotionGeometry.h"
#include "client/player/SharedPlayerOps.h"
#include "client/player/ShotEffects.h"
#include "client/player/WeaponValues.h"
#include "client/world/coords/WorldCoordinates.h"

using namespace bfown;

namespace {

using A = ControlInput::Action;

// Change of aimWeight per second, both raising and lowering, so a full raise from 0 to 1 takes a
// third of a second.
constexpr float kRaiseRate = 3.0f;
// Times the frame time this is the share of the remaining turn made in one frame: at 0.05 s a
// tenth of it, so the return slows as it nears straight ahead.
constexpr float kAimReturnRate = 2.0f;
constexpr float kPitchLimit = 1.0471976f;  // 60 degrees
constexpr float kYawLimit = 1.3962635f;    // 80 degrees
constexpr float kRushDecay = 50.0f;
constexpr float kAirBlendWeight = 0.3f;
constexpr float kRecoverySlow = 0.4f;
constexpr float kGestureRadius = 1000.0f;
// When this motion shows up on the weapon slot, BfOwnGesture takes the gesture as finished.
constexpr std::int32_t kGestureDone = kGroundStand;
// FollowTheAttack runs for phases strictly between kPhaseStart and this value, so the order of the
// phase numbers matters, not just that they differ.
constexpr std::int32_t kPhaseRecover = 90;

// Called at the top of every aim and attack frame; BfOwnWeaponIdle puts the idle code back.
void MarkWeaponInUse(PlayerObject& player) {
    if (ObjectDataManager* objects = GetGameState()->objectDataManager) objects->SetControlStateBit0(true);
    SetWeaponCode(player, kWeaponBusyCode);
}

// The first lock the fire routines aim at, or null.
LockOnEntry* LockedTarget() {
    // The result points into the shared lock list, so the routines look it up anew each frame
    // instead of keeping it.
    for (LockOnEntry& entry : GetLockOnList())
        if (entry.aimFlag != 0) return &entry;
    return nullptr;
}

// Clears the caller's pointer along with the flag, so the rest of the frame already runs without a
// target. A null target is accepted.
void Unlock(LockOnEntry*& target) {
    if (target) target->aimFlag = 0;
    target = nullptr;
}

// The aim point of the target, when it can be found.
bool AimPoint(const LockOnEntry* target, tagQN_3DQST& out) {
    return target && GetTargetAimPoint(*target, out);
}

// Entry 0 turns toward the aim point within the arm's reach, or back toward straight ahead without one.
void AimUpperBody(PlayerObject& player, const LockOnEntry* target) {
    tagQN_3DRST& aim = AimTransform(player);
    tagQN_3DQST point;
    if (AimPoint(target, point)) {
        // The aim point is brought into the machine's own frame first, so the angles are relative
        // to where the machine faces.
        const tagQN_3DVECTOR p = ToLocalPose(player.pose, point).translation;
        const float length = std::sqrt(p.Dot(p));
        tagQN_3DVECTOR angles{};
        // A point exactly at the machine's position has no direction; the angles then stay zero
        // and the division is avoided.
        if (length > 0.0f) ComputeAimAngles(angles, {0.0f, 1.0f, 0.0f}, p * (1.0f / length));
        // Each angle is held within its limit on its own: a target 100 degrees to the side gives a
        // yaw of 80, with the pitch unaffected.
        aim = {{std::clamp(angles.x, -kPitchLimit, kPitchLimit), 0.0f,
                std::clamp(angles.z, -kYawLimit, kYawLimit)},
               {1.0f, 1.0f, 1.0f},
               {}};
    } else {
        tagQN_QUATERNION q = tagQN_QUATERNION::FromEuler(aim.angles);
        q.Slerp(tagQN_QUATERNION{}, kAimReturnRate * FrameTime());
        aim.angles = q.ToEuler();
    }
    RegisterMachineAimFrameCallbacks(player);
}

void Fire(PlayerObject& player, const LockOnEntry* target) {
    tagQN_3DQST point;
    PlayMuzzleEffects(&player, AimPoint(target, point) ? &point : nullptr);
}

void ResetAim(PlayerObject& player) { AimTransform(player) = tagQN_3DRST{}; }

// The number of swings a combo may reach: the usable attacks, and no more than the hand weapon swings
// (a combo longer than its swings would start over at the first swing without end).
std::uint32_t ComboLimit(const PlayerObject& player) {
    // Four usable attacks and three swings give 3. Without a model the result is 0, which
    // BfOwnHandAttack must not let pull the running count down.
    std::vector<std::int32_t> attacks;
    ListUsableAttacks(attacks);
    const std::uint32_t swings = player.machineModel ? player.machineModel->GetSwingCount() : 0;
    return std::min(static_cast<std::uint32_t>(attacks.size()), swings);
}

// While the first swing winds up at a target out of reach, the machine rushes at it as long as
// stateAccum lasts; otherwise the body plays the swing's motion.
void FollowTheAttack(PlayerObject& player, const LockOnEntry* target, bool firstSwing) {
    ModelObject* model = player.machineModel.get();
    const float dt = FrameTime();
    tagQN_3DVECTOR& v = player.localVelocity;
    const std::int32_t weapon = Playing(player, kWeaponSlot);
    // The rush needs all four: a target, some stateAccum left, the target out of range and the
    // first swing. Once the target comes into range the other branch takes over and slows the
    // machine.
    if (target && player.stateAccum > 0.0f && CheckLockOnTarget(*target) == kOutOfRange && firstSwing) {
        const bool ground = InGroundArea();
        const std::int32_t body = ground ? 0 : 3, factor = ground ? 1 : 3;
        const float cruise = GetBodyCruiseSpeed(body) * GetBodyParam(factor);
        const float top = GetBodySpeedParam(body) * GetBodyParam(factor);
        // The rush starts at no less than the cruise speed and gains speed up to the top. With
        // cruise 30, a gain of 4 per frame and top 60, a standing machine goes 34, 38 and so on to
        // 60.
        v.y = std::min(std::max(v.y, cruise) + GetBodyParamLimited(body) * dt, top);
        v.x = v.z = 0.0f;
        player.stateAccumHold = 1;
        player.stateAccum = std::max(player.stateAccum - dt, 0.0f);
        if (Landed(player) && HasFlag(player, kDrive))
            RequestIfNeeded(player, kDriveForward);
        else if (!PlayingAny(player, {kRushForward, kRushBoost}))
            Request(player, kRushForward);
    } else {
        // The body plays the same motion as the weapon slot, started at that slot's current time
        // so that arms and body run together. With nothing on the weapon slot it stands.
        if (weapon == -1)
            RequestIfNeeded(player, kGroundStand);
        else if (Playing(player) != weapon)
            Request(player, weapon, 0, SlotTime(player, kWeaponSlot));
        DecayVectorTowardZero(v, kRushDecay * dt, 0);
        if (Landed(player)) {
            if (v.y != 0.0f || v.x != 0.0f) EmitMachineDust(&player);
        } else {
            // Off the ground stateAccum drains even without a rush, and vertical speed is held at
            // zero while the swing lasts.
            Blend(player, kAirRushBlend, kAirBlendWeight);
            v.z = 0.0f;
            player.stateAccumHold = 1;
            player.stateAccum = std::max(player.stateAccum - dt, 0.0f);
        }
    }
    if (firstSwing && model) TurnTowardLockTarget(player, kWeaponSlot);
    // Set again in every frame of the attack, with BfOwnReturnToStand left in action slot 2 for
    // the body.
    player.SetControlRoutine(PlayerObject::kMachineLayer, 3, BfOwnRestoreAttitudeControl);
    Consume(Steer_Left, Roll_Right);
    player.SetActionSlot(PlayerObject::kMachineLayer, 2, BfOwnReturnToStand, 0);
}

}  // namespace

// Resets the arms, the aim and the weapon code every frame, then looks for a target to attack. A
// chosen target is handed over through its aimFlag, and InstallWeapon starts the aim or the hand
// attack.
void BfOwnWeaponIdle() {
    PlayerObject& player = Self();
    RestArms(player);
    ResetAim(player);
    SetWeaponCode(player, kWeaponIdleCode);

    GameState& state = *GetGameState();
    LockOnList& locks = GetLockOnList(state);
    if (!state.TestFlags(kBattleModeFlag)) {
        // Outside battle mode no lock is kept; the swap leaves the shared list empty.
        if (!locks.empty()) LockOnList{}.swap(locks);
        return;
    }
    const ObjectDataManager* objects = state.objectDataManager;
    // Lock_On has to be held and the object manager's state word zero; a missing manager does not
    // block the choice.
    if (!Held(A::Lock_On) || (objects && !objects->IsStateWordZero())) return;
    const bool hand = HandWeaponReady(player);
    for (LockOnEntry& entry : locks) {
        const LockOnCheck check = CheckLockOnTarget(entry);
        const bool underCursor =
            (check == kLockable || check == kOutOfRange) && CheckTargetUnderCursor(entry) == kLockable;
        // A target out of range is accepted for the hand weapon alone, because FollowTheAttack can
        // rush at it; the ranged weapon needs it lockable already.
        if (underCursor && (check == kLockable || hand)) {
            // Must be set before the next weapon routine runs, since LockedTarget finds the target
            // by this flag.
            entry.aimFlag = 1;
            InstallWeapon(player, hand ? BfOwnHandAttack : BfOwnWeaponAim);
            return;
        }
    }
    // Reached when no listed target qualified. The search may add a lock, which the loop above can
    // then test in a later frame.
    LockOnEntry out;
    UpdateLockOn(out, hand ? 1 : 0);
}

// Raises the weapon, fires for as long as Fire is held on a valid target, then lowers it and
// returns to BfOwnWeaponIdle. The phase decides the step, aimWeight the progress of the raise and
// stateTimer the wait between shots.
void BfOwnWeaponAim() {
    PlayerObject& player = Self();
    MarkWeaponInUse(player);
    LockOnEntry* target = LockedTarget();
    // Checked every frame. Unlike in the hand attack, a target that goes out of range is lost at
    // once.
    if (target && (CheckActiveWeaponUsable() != 0 || CheckLockOnTarget(*target) != kLockable)) Unlock(target);
    const float dt = FrameTime();
    switch (WeaponPhase(player)) {
        case kPhaseStart:
            player.aimWeight = 0.0f;
            if (!target) {
                SetWeaponPhase(player, kPhaseEnd);
                break;
            }
            HoldArms(player, -1);
            PlaySlot(player, kWeaponSlot, kWeaponRest);
            player.stateTimer = GetWeaponValueFirst(&player, 0);
            EmptyShieldSlot(player);
            SetWeaponPhase(player, kPhaseRun);
            break;
        case kPhaseRun: {
            const float w = player.aimWeight + kRaiseRate * dt;
            if (w < 1.0f) {
                player.aimWeight = w;
                // Releasing Fire during the raise turns it round from the weight reached so far,
                // without a shot.
                if (!Held(A::Fire)) SetWeaponPhase(player, kPhaseEnd);
                break;
            }
            player.aimWeight = 1.0f;
            // The wait counts down only after the weapon is fully raised, so the first shot comes
            // no sooner than the raise plus the first weapon value.
            player.stateTimer -= dt;
            if (Held(A::Fire) && target) {
                if (player.stateTimer <= 0.0f) {
                    Fire(player, target);
                    const bool sent = SendAttackRequest(target, 0) != nullptr;
                    // With values 0.5 and 2 the timer restarts at 2.5. Holding Fire shoots again
                    // at 0; after a release the weapon stays up until the timer is down to 0.5,
                    // two seconds after the shot.
                    player.stateTimer = GetWeaponValueFirst(&player, 0) + GetWeaponValueSecond(&player, 0);
                    if (!sent) SetWeaponPhase(player, kPhaseEnd);
                }
            } else if (player.stateTimer <= GetWeaponValueFirst(&player, 0)) {
                SetWeaponPhase(player, kPhaseEnd);
            }
            break;
        }
        default: {
            const float w = player.aimWeight - kRaiseRate * dt;
            if (w >= 0.0f) {
                player.aimWeight = w;
                break;
            }
            // The weapon is down: the slot is cleared, the arms take the weapon back, and the
            // target is released so that idle has to choose one again.
            player.aimWeight = 0.0f;
            PlaySlot(player, kWeaponSlot, -1);
            HoldArms(player, kWeaponRest);
            Unlock(target);
            ResetAim(player);
            InstallWeapon(player, BfOwnWeaponIdle);
            break;
        }
    }
    AimUpperBody(player, target);
}

// Runs a combo of swings, of which the first one may rush and sends the one attack request; later
// swings play motions and effects. After the last swing a recovery waits out stateTimer before the
// next attack or idle.
void BfOwnHandAttack() {
    PlayerObject& player = Self();
    ModelObject* model = player.machineModel.get();
    MarkWeaponInUse(player);
    LockOnEntry* target = LockedTarget();
    if (target) {
        const LockOnCheck check = CheckLockOnTarget(*target);
        // Out of range is tolerated here, since the rush is meant to close that distance.
        if (check != kLockable && check != kOutOfRange) Unlock(target);
    }
    const float dt = FrameTime();
    player.stateTimer = std::max(player.stateTimer - dt, 0.0f);
    const std::uint32_t swing = model ? model->GetSwingIndex() : 0;
    const std::int32_t weapon = Playing(player, kWeaponSlot);
    // True until the first strike has gone over to its follow motion. It limits the rush, the
    // turning and the growth of the combo.
    const bool firstSwing = swing == 0 && (weapon == kSwingWindUp || weapon == kSwingStrike);
    switch (WeaponPhase(player)) {
        case kPhaseStart:
            if (CheckActiveWeaponUsable() != 0) {
                Unlock(target);
                player.comboCount = 0;
                InstallWeapon(player, BfOwnWeaponIdle);
                return;
            }
            if (model) model->ResetSwing();
            player.comboCount = 1;
            HoldArms(player, -1);
            PlaySlot(player, kWeaponSlot, kSwingWindUp);
            player.stateTimer = GetWeaponValueFirst(&player, 0);
            EmptyShieldSlot(player);
            SetWeaponPhase(player, kPhaseRun);
            break;
        case kPhaseRun: {
            // Each frame with Lock_On held during the first swing adds one, up to the limit: with
            // a limit of 3 the count goes 1, 2, 3. The inner max keeps a count above the limit
            // from shrinking, so a limit of 0 leaves it at 1.
            if (Held(A::Lock_On) && firstSwing)
                player.comboCount =
                    std::min(player.comboCount + 1, std::max(ComboLimit(player), player.comboCount));
            // A first swing that has used up stateAccum before its strike landed is broken off.
            bool end = firstSwing && player.stateAccum <= 0.0f;
            if (weapon == kSwingWindUp && swing == 0 && model) {
                model->SetMotionSlotSpeed(kWeaponSlot, 1.0f);
                model->SetMotionSlotSpeed(0, 1.0f);
            } else if (weapon == kSwingEnd) {
                // The swing index counts from 0, so with comboCount 3 swings 0 and 1 lead to
                // another and swing 2 ends the combo.
                if (swing + 1 < player.comboCount && model) {
                    model->NextSwing();
                    PlaySlot(player, kWeaponSlot, kSwingWindUp);
                } else {
                    end = true;
                }
            } else if (weapon == kSwingStrike && swing != 0) {
                PlayMuzzleEffects(&player, nullptr);
                PlaySlot(player, kWeaponSlot, kSwingFollow);
            } else if (weapon == kSwingStrike) {
                if (!target) {
                    end = true;
                } else if (player.stateTimer <= 0.0f && CheckLockOnTarget(*target) != kOutOfRange) {
                    Fire(player, target);
                    // The request carries the combo length minus one, so the count has to be final
                    // by now; the follow motion ends firstSwing and with it any further growth. A
                    // request that was not sent ends the attack.
                    if (SendAttackRequest(target, static_cast<std::int32_t>(player.comboCount) - 1))
                        PlaySlot(player, kWeaponSlot, kSwingFollow);
                    else
                        end = true;
                }
            }
            if (end) {
                player.stateTimer = GetWeaponValueSecond(&player, static_cast<std::int32_t>(swing));
                SetWeaponPhase(player, kPhaseRecover);
            }
            break;
        }
        case kPhaseRecover:
            // A combo that ran to its end gets the follow-through; one broken off earlier goes
            // straight to the rest motion.
            PlaySlot(player, kWeaponSlot, weapon == kSwingEnd ? kComboFollowThrough : kHandWeaponRest);
            SetWeaponPhase(player, kPhaseEnd);
            break;
        default: {
            // With a recovery of 3 seconds the weapon motion runs slowed for the first two and at
            // normal speed for the last.
            const bool slow = player.stateTimer > 1.0f;
            if (model) {
                model->SetMotionSlotSpeed(kWeaponSlot, slow ? kRecoverySlow : 1.0f);
                const bool bodySlow = slow && Landed(player) && Playing(player) == kComboFollowThrough;
                model->SetMotionSlotSpeed(0, bodySlow ? kRecoverySlow : 1.0f);
            }
            if (weapon == kHandWeaponRest && player.stateTimer <= 0.0f) {
                PlaySlot(player, kWeaponSlot, -1);
                HoldArms(player, kHandWeaponRest);
                // With Fire still held on a valid target the next attack starts without passing
                // through idle.
                if (target && Held(A::Fire)) {
                    SetWeaponPhase(player, kPhaseStart);
                } else {
                    Unlock(target);
                    InstallWeapon(player, BfOwnWeaponIdle);
                }
            }
            break;
        }
    }
    // Read again after the switch, so the frame that enters recovery no longer moves the body.
    const std::int32_t phase = WeaponPhase(player);
    if (phase > kPhaseStart && phase < kPhaseRecover) FollowTheAttack(player, target, firstSwing);
}

// The start frame announces the gesture and plays the motion picked by statusValue; later frames
// wait for kGestureDone, then put the weapon's rest motion back on the left arm slot and return to
// idle.
void BfOwnGesture() {
    PlayerObject& player = Self();
    if (WeaponPhase(player) == kPhaseStart) {
        SessionPort::Get().SendActionInfo(player.statusValue, kGestureRadius);
        PlaySlot(player, kLeftArmSlot, -1);
        PlaySlot(player, kWeaponSlot, kFirstGesture + player.statusValue);
        EmptyShieldSlot(player);
        SetWeaponPhase(player, kPhaseEnd);
    } else if (Playing(player, kWeaponSlot) == kGestureDone) {
        PlaySlot(player, kWeaponSlot, -1);
        PlaySlot(player, kLeftArmSlot, kWeaponRest);
        InstallWeapon(player, BfOwnWeaponIdle);
    }
}

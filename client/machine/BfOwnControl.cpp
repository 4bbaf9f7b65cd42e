/*
 * Sets up the control routines of the player's own machine and runs its standing state, with the
 * choices that lead out of it. BfOwnActionSlotControl calls the action slots, where the installed
 * routine acts as the current state. States call the BfOwnTry functions in order of priority: a
 * result of 1 means the next state is already installed, 0 that nothing was changed. The stance
 * and the edge move wait for the model to reach a certain motion before they go on.
 */
#include <algorithm>

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/machine/BfControl.h"
#include "client/machine/BfMotions.h"
#include "client/machine/BfOtherControl.h"
#include "client/machine/BfOwnSteps.h"
#include "client/machine/MachineMovement.h"
#include "client/model/ModelObject.h"
#include "client/player/ControlSets.h"
#include "client/player/HumanInput.h"

using namespace bfown;

namespace {

constexpr std::uint32_t kBattleFrameCameraPreset = 1;

// Row order is the priority when several edges are held. Edge_Left must stay at index 1, which
// BfOwnTrySpaceEdgeMove reads directly, and the last row is the fallback of HeldEdge.
constexpr std::array<EdgeMotions, 4> kEdgeMotions{{
    {Edge_Right, 88, 31, 150, 35},
    {Edge_Left, 89, 30, 151, 34},
    {Edge_Bottom, 90, 32, 152, 36},
    {Edge_Top, 90, 33, 152, 37},
}};

// The standing motion follows the weapon layer's motion in slot 4.
void StandWithWeapon(PlayerObject& player) {
    const std::int32_t weapon = Playing(player, kWeaponSlot);
    if (weapon == kGroundStand || weapon == kWeaponRest || weapon == -1) {
        // An aimWeight above 0 and up to 1 raises the weapon. At 0, or above 1, a raised weapon
        // gets kWeaponLower, which is then left alone until the model moves on from it.
        if (player.aimWeight > 0.0f && player.aimWeight <= 1.0f) {
            if (!PlayingIn(player, kWeaponRaised, kWeaponRaisedLast)) Request(player, kWeaponRaised);
        } else if (PlayingIn(player, kWeaponRaised, kWeaponRaisedLast)) {
            Request(player, kWeaponLower);
        } else if (!PlayingAny(player, {kWeaponLower, kGroundStand})) {
            Request(player, kGroundStand);
        }
        return;
    }
    const std::int32_t body = Playing(player);
    if (body == weapon) return;
    // A body outside the hand weapon range is not pulled into the last motion of that range; it
    // keeps what it plays.
    if (weapon == kHandWeaponLast && !PlayingIn(player, kHandWeaponFirst, kHandWeaponLast)) return;
    // Passing the weapon slot's time lets the body join that motion at the same point instead of
    // at its start.
    Request(player, weapon, 0, SlotTime(player, kWeaponSlot));
}

// Slots 1 and 2 float in space areas and play nothing elsewhere.
void FollowAreaInSlots(PlayerObject& player) {
    if (!HasFlag(player, kAreaSlots)) return;
    for (const std::uint32_t slot : {1u, 2u}) {
        if (InSpaceArea()) {
            // The checks on the playing motion keep the request from being repeated on every call.
            if (Playing(player, slot) != kSpaceStand) Request(player, kSpaceStand, 0, 0.0f, slot);
        } else if (Playing(player, slot) == kSpaceStand) {
            Request(player, -1, 0, 0.0f, slot);
        }
    }
}

}  // namespace

void RegisterBfControlSets() {
    SetControlSetInstaller(ControlBody::kBattleFrame, ControlSide::kOwn, InstallBfControlOwn);
    SetControlSetInstaller(ControlBody::kBattleFrame, ControlSide::kOther, InstallBfControlOther);
}

void InstallBfControlOwn(PlayerObject* player) {
    GameState& state = *GetGameState();
    ModelObject* model = player->machineModel.get();
    if (model) {
        const float first = static_cast<float>(model->GetCameraRangeStart());
        const float second = static_cast<float>(model->GetCameraRangeEnd());
        // The third distance is the middle of the model's camera range: 10 and 30 give 20.
        WorldViewPort::Get().SetPlayerCamera(state, first, second, first + (second - first) * 0.5f,
                                             kBattleFrameCameraPreset);
    }
    player->SetControlRoutine(PlayerObject::kMachineLayer, 0, BfOwnStatusControl);
    // This routine is what calls the action slots set below, so BfOwnStand runs through it.
    player->SetControlRoutine(PlayerObject::kMachineLayer, 2, BfOwnActionSlotControl);
    player->SetControlRoutine(PlayerObject::kMachineLayer, 3, BfOwnAttitudeControl);
    player->SetControlRoutine(PlayerObject::kMachineLayer, 4, OwnMachineApplyMotion);
    player->SetActionSlot(PlayerObject::kMachineLayer, 0, BfOwnWeaponIdle, 0);
    player->SetActionSlot(PlayerObject::kMachineLayer, 1, nullptr, 0);
    player->SetActionSlot(PlayerObject::kMachineLayer, 2, BfOwnStand, 0);
    if (model) {
        model->StartMotion(state.IsGroundArea() ? kGroundStand : kSpaceStand);
        for (const std::uint32_t entry : kExtraSlotEntries) {
            std::uint32_t motion = 0, loop = 0;
            model->GetMotionInfo(entry, motion, loop);
            model->AddMotionEntry(motion, loop);
        }
    }
    if (state.IsGroundArea()) {
        // Moves the origin's height into the pose before the origin is cleared, so the total
        // height stays the same. With an origin z of 2 and a pose z of 50, the pose becomes 2050.
        // Clearing first would lose the 2000.
        player->pose.translation.z += static_cast<float>(state.worldOrigin.z) * 1000.0f;
        state.worldOrigin.z = 0;
    }
    // The front pose is copied out because assign overwrites the history it comes from. Afterwards
    // the history has exactly one entry, a default pose if it was empty.
    const tagQN_3DRST kept = player->poseHistory.empty() ? tagQN_3DRST{} : player->poseHistory.front();
    player->poseHistory.assign(1, kept);
    player->poseHistory.shrink_to_fit();
}

void BfOwnActionSlotControl() {
    PlayerObject& player = Self();
    // Cleared before the slots run, so that a slot routine can set it to stop the gain below for
    // this call only. The gain follows frame time and ends at kAccumTop.
    player.stateAccumHold = 0;
    player.CallActionSlots(PlayerObject::kMachineLayer);
    if (player.stateAccumHold == 0)
        player.stateAccum = std::min(player.stateAccum + FrameTime() * kAccumRate, kAccumTop);
}

void BfOwnStand() {
    PlayerObject& player = Self();
    player.boostTime = 0.0f;
    // Leftover speed goes before a jump or fall, and both go before the other moves. Returning
    // here also skips the area slots for this call.
    if (BfOwnTryCoast() || BfOwnTryJumpOrFall(0)) return;
    if (!BfOwnTryEdgeMove() && !BfOwnTryStance() && !BfOwnTryDash()) {
        // Steering is checked before walking, but BfOwnGroundSteer tries to walk first of all, so
        // on the ground holding both still leads to a walk.
        if (AnyHeld(Steer_Left, Roll_Right)) {
            Install(player, InGroundArea() ? BfOwnGroundSteer : BfOwnSpaceSteer);
            Consume(Steer_Left, Roll_Right);
        } else if (!BfOwnTryWalk()) {
            StandWithWeapon(player);
        }
    }
    FollowAreaInSlots(player);
}

void BfOwnReturnToStand() { Install(Self(), BfOwnStand); }

int BfOwnTryCoast() {
    PlayerObject& player = Self();
    // Only the horizontal axes count; speed along z alone does not start a coast. The exact
    // comparison means the coast states must bring both axes to zero, or standing would send the
    // machine straight back.
    if (player.localVelocity.y == 0.0f && player.localVelocity.x == 0.0f) return 0;
    Install(player, InGroundArea() ? BfOwnGroundCoast : BfOwnSpaceCoast);
    return 1;
}

int BfOwnTryJumpOrFall(int noJump) {
    PlayerObject& player = Self();
    // Without kCanJump the fall check is skipped too, not just the jump. A nonzero noJump drops
    // only the jump, which lets the stance and the jump start still notice lost ground.
    if (InSpaceArea() || !HasFlag(player, kCanJump)) return 0;
    if (noJump == 0 && Held(Jump)) {
        Request(player, HeldJumpBase());
        Install(player, BfOwnJumpStart);
        return 1;
    }
    if (player.heightAboveGround > kFallHeight) {
        Install(player, BfOwnFall);
        return 1;
    }
    return 0;
}

namespace {

// The edge row of the first edge action held; null without Edge_Any and an edge action.
const EdgeMotions* HeldEdge() {
    if (!AnyEdgeHeld()) return nullptr;
    for (const EdgeMotions& row : kEdgeMotions)
        if (Held(row.action)) return &row;
    return &kEdgeMotions.back();
}

}  // namespace

int BfOwnTryEdgeMove() {
    const EdgeMotions* edge = HeldEdge();
    if (!edge) return 0;
    PlayerObject& player = Self();
    Request(player, InGroundArea() ? edge->ground : edge->space);
    Install(player, BfOwnEdgeMove);
    Consume(Steer_Left, Roll_Right);
    return 1;
}

int BfOwnTryWalkEdgeMove() {
    const EdgeMotions* edge = HeldEdge();
    if (!edge) return 0;
    PlayerObject& player = Self();
    Request(player, edge->walking);
    Install(player, BfOwnWalkBrake);
    Consume(Steer_Left, Steer_Down);
    return 1;
}

int BfOwnTrySpaceEdgeMove() {
    const EdgeMotions* edge = HeldEdge();
    if (!edge) return 0;
    // Here Edge_Left goes before Edge_Right.
    const std::int32_t motion = Held(Edge_Left) ? kEdgeMotions[1].spaceMove : edge->spaceMove;
    PlayerObject& player = Self();
    Request(player, motion);
    Install(player, BfOwnSpaceEdgeMove);
    Consume(Steer_Left, Roll_Right);
    return 1;
}

void BfOwnEdgeMove() {
    PlayerObject& player = Self();
    // The edge motion was requested before this state was installed; the state lasts until the
    // model is back in a standing motion.
    if (PlayingAny(player, {kGroundStand, kSpaceStand})) Install(player, BfOwnStand);
    Consume(Steer_Left, Roll_Right);
}

int BfOwnTryStance() {
    PlayerObject& player = Self();
    if (!InGroundArea() || !HasFlag(player, kHasStance) || !Held(Stance_Toggle)) return 0;
    Install(player, BfOwnStance);
    return 1;
}

void BfOwnStance() {
    PlayerObject& player = Self();
    if (BfOwnTryJumpOrFall(1)) return;
    SetStanceCode(player, kStanceHeld);
    switch (Phase(player)) {
        case kPhaseStart:
            Request(player, kStanceEnter);
            SetPhase(player, kPhaseRun);
            break;
        case kPhaseRun: {
            // The toggle is not read while kStanceEnter plays, so the press that opened the stance
            // cannot close it during that motion.
            if (Playing(player) == kStanceEnter) break;
            const tagQN_3DVECTOR steering = Steering();
            if (Held(Stance_Toggle)) {
                Request(player, kStanceLeave);
                SetPhase(player, kPhaseEnd);
            } else if (Held(Steer_Right)) {
                // Steering to the right has a negative z, hence the sign change: -0.8 asks for a
                // playback speed of 0.8. The lower bound keeps weak steering from stalling the
                // motion.
                SetSpeed(player, std::max(kSlowestPlayback, -steering.z));
                RequestIfNeeded(player, kStanceRight);
            } else if (Held(Steer_Left)) {
                SetSpeed(player, std::max(kSlowestPlayback, steering.z));
                RequestIfNeeded(player, kStanceLeft);
            } else if (PlayingAny(player, {kStanceLeft, kStanceRight})) {
                Request(player, kStanceHold);
            }
            break;
        }
        case kPhaseEnd:
            // The stance is left only once the model has reached kGroundStand, so the leaving
            // motion can play out.
            if (Playing(player) == kGroundStand) {
                Request(player, kGroundStand);
                Install(player, BfOwnStand);
            }
            break;
        default:
            break;
    }
}

int BfOwnTryDash() {
    PlayerObject& player = Self();
    if (InGroundArea()) {
        // On the ground a dash needs the flag, Move_Dash and a direction; in space a direction
        // alone is enough. The airborne states call this as well, so a dash can begin in mid-air.
        if (!HasFlag(player, kCanDash) || !Held(Move_Dash) || !AnyMoveHeld()) return 0;
        Install(player, BfOwnGroundDash);
        player.boostTime = 0.0f;
        return 1;
    }
    if (!AnyMoveHeld()) return 0;
    Install(player, BfOwnSpaceMove);
    return 1;
}

int BfOwnTryWalk() {
    PlayerObject& player = Self();
    // Left and right count only for a machine with kSideMove; front and back need no flag.
    const bool side = HasFlag(player, kSideMove) && (Held(Move_Left) || Held(Move_Right));
    if (!Held(Move_Front) && !Held(Move_Back) && !side) return 0;
    Install(player, BfOwnWalk);
    return 1;
}

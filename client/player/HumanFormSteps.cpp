/*
 * Gives both human control sets their shared steps: reading input and area, driving the motion
 * slots, and changing action states. The motion calls pass on the humanModel pointer, which may be
 * null, and the state calls fix the layer to kHumanLayer. Slot 0 carries the body while slot 1
 * carries a gesture, and two helpers keep them in step. A brake state slows the body itself and
 * then calls BrakeFrame, which keeps its progress in the action slot's state value.
 */
#include "client/player/HumanFormSteps.h"

#include <algorithm>
#include <cmath>

#include "client/core/GameState.h"
#include "client/model/HumanModel.h"
#include "client/model/objdata/ControlInput.h"
#include "client/player/ControlSets.h"
#include "client/player/HumanControl.h"
#include "client/player/HumanInput.h"
#include "client/player/MotionSlots.h"
#include "qn/QnGlobal.h"

namespace humanform {

namespace {
// The upper-body layer takes the frames of the model's motion entry 9.
constexpr std::uint32_t kUpperBodyEntry = 9;
// Motion 0 is a real motion, the stand in space; a slot that plays nothing reads -1.
constexpr std::int32_t kGroundStand = 82, kSpaceStand = 0;
}  // namespace

// Dereferences the running player without a test, so it may be called only while a player's TCB is
// running.
PlayerObject& Self() { return *RunningPlayer(); }
float FrameTime() { return QN::g_pGlobal->frameTime; }
bool InGroundArea() { return GetGameState()->IsGroundArea(); }
bool InSpaceArea() { return GetGameState()->IsSpaceArea(); }

bool Held(std::uint32_t action) {
    const ControlInput* input = FindControlInput();
    return input && input->GetActionState(action) != 0;
}

// Both ends count: Move_Front to Move_Right covers the four actions 6 to 9.
bool AnyHeld(std::uint32_t first, std::uint32_t last) {
    for (std::uint32_t action = first; action <= last; ++action)
        if (Held(action)) return true;
    return false;
}

void Consume(std::uint32_t first, std::uint32_t last) {
    if (ControlInput* input = FindControlInput())
        for (std::uint32_t action = first; action <= last; ++action) input->SetActionState(action, 0);
}

tagQN_3DVECTOR Steering() {
    const ControlInput* input = FindControlInput();
    return input ? input->SteeringVector : tagQN_3DVECTOR{};
}

void SetMotion(PlayerObject& player, std::int32_t motion, std::int32_t carry, float time,
               std::uint32_t slot) {
    motionslots::Play(player.humanModel.get(), motion, carry, time, slot);
}

void SetMotionIfNeeded(PlayerObject& player, std::int32_t motion, std::int32_t carry) {
    motionslots::PlayIfOther(player.humanModel.get(), motion, carry);
}

// Playing motion -1 empties the slot, the same value Playing gives for an empty one.
void StopMotion(PlayerObject& player, std::uint32_t slot) { SetMotion(player, -1, 0, 0.0f, slot); }

std::int32_t Playing(const PlayerObject& player, std::uint32_t slot) {
    return motionslots::Playing(player.humanModel.get(), slot);
}

bool PlayingAny(const PlayerObject& player, std::initializer_list<std::int32_t> motions) {
    return motionslots::PlayingAny(player.humanModel.get(), motions);
}

float SlotTime(const PlayerObject& player, std::uint32_t slot) {
    return motionslots::SlotTime(player.humanModel.get(), slot);
}

void SetSpeed(PlayerObject& player, float speed) { motionslots::SetSpeed(player.humanModel.get(), speed); }

void SetWeight(PlayerObject& player, float weight) {
    motionslots::SetWeight(player.humanModel.get(), weight);
}

void Blend(PlayerObject& player, std::int32_t motion, float weight) {
    motionslots::Blend(player.humanModel.get(), motion, weight);
}

void StartHumanMotions(PlayerObject& player) {
    if (!player.humanModel) return;
    HumanModel& model = *player.humanModel;
    // The area decides only the standing motion; the upper-body entry is added in both.
    model.StartMotion(InGroundArea() ? kGroundStand : kSpaceStand);
    std::uint32_t frameIdA = 0, frameIdB = 0;
    model.GetMotionInfo(kUpperBodyEntry, frameIdA, frameIdB);
    model.AddMotionEntry(frameIdA, frameIdB);
}

void Install(PlayerObject& player, PlayerRoutine state) {
    motionslots::Install(player, PlayerObject::kHumanLayer, state);
}

std::int32_t StateValue(const PlayerObject& player) {
    return motionslots::StateValue(player, PlayerObject::kHumanLayer);
}

void SetStateValue(PlayerObject& player, std::int32_t value) {
    motionslots::SetStateValue(player, PlayerObject::kHumanLayer, value);
}

void ClearGestureSlot(PlayerObject& player) {
    player.SetActionSlot(PlayerObject::kHumanLayer, 0, DoNothing, 0);
}

void StandOrFollowGesture(PlayerObject& player, std::int32_t stand) {
    const std::int32_t upper = Playing(player, 1);
    if (upper == -1)
        SetMotionIfNeeded(player, stand);
    else if (Playing(player) != upper)
        SetMotion(player, upper, 0, SlotTime(player, 1));
}

void EndGestureWhenStanding(PlayerObject& player) {
    // Slot 1 reading the ground stand is the sign that the gesture is over; any other motion
    // leaves both the slot and the routine as they are.
    if (Playing(player, 1) != kGroundStand) return;
    StopMotion(player, 1);
    ClearGestureSlot(player);
}

bool ChangeEquipmentRow(PlayerObject& player) {
    PlayerObject::SetupHumanWearModels(&player);
    // The request bit is taken off once the model is dressed, so one request dresses it once.
    player.status &= ~PlayerObject::kEquipChange;
    return false;
}

void MoveTowardZero(float& value, float step) {
    if (value > 0.0f)
        value = std::max(0.0f, value - step);
    else if (value < 0.0f)
        value = std::min(0.0f, value + step);
}

namespace {

void BlendBrake(PlayerObject& player, const BrakeBlends& blends, int (*leaveCheck)(), float weightSpeed) {
    const float vx = player.localVelocity.x, vy = player.localVelocity.y;
    std::int32_t motion = 0;
    std::uint32_t own = 0, opposite = 0, crossA = 0, crossB = 0;
    float speed = 0.0f;
    // On a tie the forward and backward axis wins. With vx 1 and vy -3 the brake blends backward,
    // Move_Back is the own action and the speed is 3.
    if (std::abs(vx) <= std::abs(vy)) {
        motion = vy > 0.0f ? blends.forward : blends.backward;
        own = vy > 0.0f ? Move_Front : Move_Back;
        opposite = vy > 0.0f ? Move_Back : Move_Front;
        crossA = Move_Left;
        crossB = Move_Right;
        speed = std::abs(vy);
    } else {
        motion = vx > 0.0f ? blends.right : blends.left;
        own = vx > 0.0f ? Move_Right : Move_Left;
        opposite = vx > 0.0f ? Move_Left : Move_Right;
        crossA = Move_Front;
        crossB = Move_Back;
        speed = std::abs(vx);
    }
    const bool ownAlone = Held(own) && !Held(opposite) && !Held(crossA) && !Held(crossB);
    // The check runs only when the own action is held alone, and it may install another state as
    // it runs. In that case the brake's blend motion is left out and only the weight is written.
    const bool setBlend = !ownAlone || leaveCheck() == 0;
    // Speed 3 at a weightSpeed of 4 gives 0.75; any speed from 4 up gives 1, and the weight fades
    // with the speed.
    const float weight = std::min(1.0f, speed / weightSpeed);
    if (setBlend)
        Blend(player, motion, weight);
    else
        SetWeight(player, weight);
}

}  // namespace

void BrakeFrame(PlayerObject& player, std::int32_t motion, bool stopped, const BrakeBlends& blends,
                int (*leaveCheck)(), float weightSpeed) {
    switch (StateValue(player)) {
        case 0:
            SetMotionIfNeeded(player, motion);
            // The first frame goes on to the stop test and the blend below, so a brake that starts
            // already stopped goes to 99 at once.
            SetStateValue(player, 10);
            break;
        case 10:
            break;
        default:
            Install(player, HumanOwnIdle);
            return;
    }
    if (stopped) {
        // 99 has no case of its own: the next frame falls to the default branch, which installs
        // HumanOwnIdle.
        SetStateValue(player, 99);
        return;
    }
    BlendBrake(player, blends, leaveCheck, weightSpeed);
}

}  // namespace humanform

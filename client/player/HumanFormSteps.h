#pragma once

#include <cstdint>
#include <initializer_list>

#include "client/player/PlayerObject.h"
#include "qn/math/QnMath.h"

// What the routines of both human control sets share: the running player, the frame time, the area, the
// input, and the calls on motion slots of the human model. Without a human model the motion calls do
// nothing and a slot reads as playing no motion; without a control input every action reads 0.
namespace humanform {

PlayerObject& Self();
float FrameTime();
bool InGroundArea();
bool InSpaceArea();

bool Held(std::uint32_t action);
bool AnyHeld(std::uint32_t first, std::uint32_t last);
// The actions first to last read 0 for the routines after this one in the frame.
void Consume(std::uint32_t first, std::uint32_t last);
tagQN_3DVECTOR Steering();

// The motion slot plays from the start time; carry keeps the clock of slot 0 running.
void SetMotion(PlayerObject& player, std::int32_t motion, std::int32_t carry = 0, float time = 0.0f,
               std::uint32_t slot = 0);
// The same, unless slot 0 plays the motion already.
void SetMotionIfNeeded(PlayerObject& player, std::int32_t motion, std::int32_t carry = 0);
void StopMotion(PlayerObject& player, std::uint32_t slot);
std::int32_t Playing(const PlayerObject& player, std::uint32_t slot = 0);
bool PlayingAny(const PlayerObject& player, std::initializer_list<std::int32_t> motions);
float SlotTime(const PlayerObject& player, std::uint32_t slot);
void SetSpeed(PlayerObject& player, float speed);
void SetWeight(PlayerObject& player, float weight);
// The blend motion of slot 0 (set only when another one is set), at the weight.
void Blend(PlayerObject& player, std::int32_t motion, float weight);
// Slot 0 standing with slot 1 added on the upper-body layer: the start of both human sets.
void StartHumanMotions(PlayerObject& player);

// Action slot 2 takes the state.
void Install(PlayerObject& player, PlayerRoutine state);
std::int32_t StateValue(const PlayerObject& player);
void SetStateValue(PlayerObject& player, std::int32_t value);
// Action slot 0 idle.
void ClearGestureSlot(PlayerObject& player);
// Slot 0 stands, or while slot 1 plays a gesture the whole body follows it in step.
void StandOrFollowGesture(PlayerObject& player, std::int32_t stand);
// A gesture that has played out into standing stops slot 1 and leaves action slot 0.
void EndGestureWhenStanding(PlayerObject& player);
// The status row of EQUIP_CHANGE: the human model dressed again.
bool ChangeEquipmentRow(PlayerObject& player);

// The value moved toward 0 by the step, never past it.
void MoveTowardZero(float& value, float step);

// The brake blends over the standing motion, by the axis the velocity runs along most: forward, backward,
// left and right. A brake whose own move action alone is held first asks the check whether that action
// takes the body out of the brake; the blend is set unless it did. The weight grows with the speed up to 1
// at weightSpeed.
struct BrakeBlends {
    std::int32_t forward, backward, left, right;
};
// A brake's frame after it slowed the body: its first frame starts the motion and goes to state 10; once
// stopped it waits a frame in state 99 and then, as from any other state, hands over to idling; moving, it
// blends.
void BrakeFrame(PlayerObject& player, std::int32_t motion, bool stopped, const BrakeBlends& blends,
                int (*leaveCheck)(), float weightSpeed);

}  // namespace humanform

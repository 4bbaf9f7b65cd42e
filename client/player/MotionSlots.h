#pragma once

#include <cstdint>
#include <initializer_list>

#include "client/player/PlayerObject.h"

class MotionModel;

// The calls on the motion slots of one of the player's models (the human model or the machine model) and
// on the state slot of one action layer, shared by the human form, the Battle Frame and the flying
// machine. Without a model the motion calls do nothing and a slot reads as playing no motion (-1).
namespace motionslots {

std::int32_t Playing(const MotionModel* model, std::uint32_t slot = 0);
bool PlayingAny(const MotionModel* model, std::initializer_list<std::int32_t> motions);
float SlotTime(const MotionModel* model, std::uint32_t slot);
// The slot cross-fades into the motion from the start time; carry keeps the clock of slot 0 running.
void Play(MotionModel* model, std::int32_t motion, std::int32_t carry = 0, float time = 0.0f,
          std::uint32_t slot = 0);
// The same, unless slot 0 plays the motion already.
void PlayIfOther(MotionModel* model, std::int32_t motion, std::int32_t carry = 0);
void SetSpeed(MotionModel* model, float speed);
void SetWeight(MotionModel* model, float weight);
// The blend motion of slot 0 (set only when another one is set), at the weight.
void Blend(MotionModel* model, std::int32_t motion, float weight);

// Action slot 2 of the layer takes the state, its value 0.
void Install(PlayerObject& player, int layer, PlayerRoutine state);
std::int32_t StateValue(const PlayerObject& player, int layer);
void SetStateValue(PlayerObject& player, int layer, std::int32_t value);

}  // namespace motionslots

/*
 * Thin null-tolerant wrappers that let the state routines drive a model's motion slots and a
 * layer's state slot without checking for a model first. Reads fall back to fixed values, and the
 * conditional calls compare with what is playing before they start anything.
 */
#include "client/player/MotionSlots.h"

#include <algorithm>

#include "client/model/MotionModel.h"

namespace motionslots {

std::int32_t Playing(const MotionModel* model, std::uint32_t slot) {
    return model ? model->GetPlayingMotion(slot) : -1;
}

bool PlayingAny(const MotionModel* model, std::initializer_list<std::int32_t> motions) {
    // Without a model the value looked for is -1, so a list that contains -1 matches.
    return std::ranges::find(motions, Playing(model)) != motions.end();
}

float SlotTime(const MotionModel* model, std::uint32_t slot) {
    return model ? model->GetMotionSlotTime(slot) : 0.0f;
}

void Play(MotionModel* model, std::int32_t motion, std::int32_t carry, float time, std::uint32_t slot) {
    if (model) model->SetMotionSlot(slot, motion, 1, carry, time);
}

void PlayIfOther(MotionModel* model, std::int32_t motion, std::int32_t carry) {
    if (Playing(model) != motion) Play(model, motion, carry);
}

void SetSpeed(MotionModel* model, float speed) {
    if (model) model->SetMotionSlotSpeed(0, speed);
}

void SetWeight(MotionModel* model, float weight) {
    if (model) model->SetMotionSlotWeight(0, weight);
}

void Blend(MotionModel* model, std::int32_t motion, float weight) {
    if (!model) return;
    // Setting the overlay only on a change lets callers adjust the weight every frame without
    // issuing the same motion again.
    if (model->GetOverlayMotion(0) != motion) model->PlayMotion(0, motion);
    model->SetMotionSlotWeight(0, weight);
}

void Install(PlayerObject& player, int layer, PlayerRoutine state) {
    player.SetActionSlot(layer, 2, state, 0);
}

std::int32_t StateValue(const PlayerObject& player, int layer) { return player.GetActionSlotValue(layer, 2); }

void SetStateValue(PlayerObject& player, int layer, std::int32_t value) {
    player.SetActionSlotValue(layer, 2, value);
}

}  // namespace motionslots

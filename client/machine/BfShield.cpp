// The shield of both Battle Frame sets in action slot 1: raised, held and lowered on slot 5 while a
// weapon motion plays on slot 4, else on slot 4 itself.
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "client/machine/BfControl.h"
#include "client/machine/BfMotions.h"
#include "client/machine/BfOwnSteps.h"
#include "client/model/ModelObject.h"

using namespace bfown;

namespace {

constexpr int kLayer = PlayerObject::kMachineLayer;
constexpr int kShieldActionSlot = 1;

// Decides the shield's slot: true while a ranged or hand weapon motion occupies slot 4.
bool WeaponMotionOnSlotFour(const PlayerObject& player) {
    return PlayingIn(player, kWeaponRest, kWeaponLower, kWeaponSlot) ||
           PlayingIn(player, kHandWeaponRest, kComboFollowThrough, kWeaponSlot);
}

// The phase lives in the action slot's value, so installing the routine anew with 0 also resets
// it.
std::int32_t ShieldPhase(const PlayerObject& player) {
    return player.GetActionSlotValue(kLayer, kShieldActionSlot);
}

void SetShieldPhase(PlayerObject& player, std::int32_t phase) {
    player.SetActionSlotValue(kLayer, kShieldActionSlot, phase);
}

}  // namespace

void BfShieldMotion() {
    PlayerObject& player = Self();
    // Chosen anew each frame, so the shield can change slots when a weapon motion begins or ends.
    const std::uint32_t slot = WeaponMotionOnSlotFour(player) ? kLeftArmSlot : kWeaponSlot;
    const auto play = [&](std::int32_t motion) { Request(player, motion, 0, 0.0f, slot); };
    switch (ShieldPhase(player)) {
        case kPhaseStart:
            // With the shield on slot 4, slot 5 is cleared so that no earlier motion stays on that
            // arm.
            if (slot == kWeaponSlot) Request(player, -1, 0, 0.0f, kLeftArmSlot);
            // If a shield motion is already playing, the raise is skipped and the hold requested
            // directly.
            play(PlayingAnyOn(player, slot, {kShieldRaise, kShieldHold, kShieldDown}) ? kShieldHold
                                                                                      : kShieldRaise);
            SetShieldPhase(player, kPhaseRun);
            break;
        case kPhaseRun:
            // Asks for the hold when no raise, hold or block plays on the chosen slot, as can
            // happen after a change of slot. Once the hold is playing, the lowering motion follows
            // and the phase ends.
            if (!PlayingAnyOn(player, slot, {kShieldRaise, kShieldHold, kShieldBlock})) play(kShieldHold);
            if (Playing(player, slot) == kShieldHold) {
                play(kShieldDown);
                SetShieldPhase(player, kPhaseEnd);
            }
            break;
        default:
            if (!PlayingAnyOn(player, slot, {kShieldDown, kShieldLower})) play(kShieldLower);
            // The action slot is emptied once the lowering motion is seen, which also stops this
            // routine.
            if (Playing(player, slot) == kShieldLower) {
                play(-1);
                EmptyShieldSlot(player);
            }
            break;
    }
}

int BfOtherCheckShield() {
    PlayerObject& player = Self();
    // No shield during a hand weapon swing or a gesture, as both need the weapon slot.
    if (PlayingIn(player, kSwingWindUp, kComboFollowThrough, kWeaponSlot) ||
        PlayingIn(player, kFirstGesture, kLastGesture, kWeaponSlot))
        return 0;
    if (!player.machineModel || !player.machineModel->CanRaiseShield()) return 0;
    player.SetActionSlot(kLayer, kShieldActionSlot, BfShieldMotion, 0);
    return 1;
}

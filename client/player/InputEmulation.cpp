/*
 * Works on the control input for the own player: it turns a wanted heading into the action states
 * and steering vector a pilot would produce, turns the first active gesture action into a status,
 * and picks the routine for one control slot. The steering part writes action states, while the
 * gesture part only reads them. Game state and control input are looked up on each call, and the
 * work that needs one is skipped when it is null.
 */
#include "client/player/InputEmulation.h"

#include <algorithm>

#include "client/core/GameState.h"
#include "client/model/objdata/ControlInput.h"
#include "client/player/BattleMusic.h"
#include "client/player/ControlSets.h"
#include "client/player/PlayerObject.h"

namespace {

constexpr float kOneDegree = 0.017453292f;
constexpr float kQuarterTurn = 1.5707964f;
// 157.5 degrees: nearly behind.
constexpr float kNearlyBehind = 2.7488937f;
// 2 / pi: a quarter turn gives full deflection.
constexpr float kDeflectionPerRadian = 0.63661975f;

using A = ControlInput::Action;

// Raises the general edge flag together with the particular one, so a reader may test either.
void SetEdge(ControlInput& input, int32_t edge) {
    input.SetActionState(A::Edge_Any, 1);
    input.SetActionState(edge, 1);
}

}  // namespace

void EmulateSteeringInput(const tagQN_3DVECTOR& axis, const tagQN_3DVECTOR& direction) {
    const GameState* state = FindGameState();
    const PlayerObject* own = state ? state->GetOwnPlayer() : nullptr;
    ControlInput* input = FindControlInput();
    if (!own || !input) return;
    tagQN_QUATERNION turn;
    turn.Vector(axis, direction);
    // Multiplying by the conjugate of the own rotation leaves the turn still to make from the
    // current attitude, as Euler angles in radians like the limits above.
    const tagQN_3DVECTOR a = (own->pose.rotation.Conjugate() * turn).ToEuler();
    input->SetActionState(A::Move_Front, 1);
    input->SetActionState(A::Accel, 1);
    tagQN_3DVECTOR& steering = input->SteeringVector;
    if (a.z < -kOneDegree || a.z > kOneDegree) {
        input->SetActionState(A::Mouse_Steer, 1);
        if (a.z > 0.0f) {
            input->SetActionState(A::Steer_Left, 1);
            // A 45 degree turn, 0.785 rad, gives a deflection of 0.5; 2.0 rad would give 1.27 and
            // is capped at 1.
            steering.z = std::min(a.z * kDeflectionPerRadian, 1.0f);
        } else {
            input->SetActionState(A::Steer_Right, 1);
            steering.z = std::max(a.z * kDeflectionPerRadian, -1.0f);
        }
        // Nearly behind is tested first because such an angle also exceeds a quarter turn: 3.0 rad
        // gives Edge_Bottom, 2.0 Edge_Left, -2.0 Edge_Right, and 1.0 gives -1, which sets no edge.
        const int edge = a.z < -kNearlyBehind || a.z > kNearlyBehind ? A::Edge_Bottom
                         : a.z > kQuarterTurn                        ? A::Edge_Left
                         : a.z < -kQuarterTurn                       ? A::Edge_Right
                                                                     : -1;
        if (edge >= 0) SetEdge(*input, edge);
    }
    if (a.x < -kOneDegree || a.x > kOneDegree) {
        input->SetActionState(A::Mouse_Steer, 1);
        if (a.x > 0.0f) {
            input->SetActionState(A::Steer_Up, 1);
            steering.x = std::min(a.x * kDeflectionPerRadian, 1.0f);
        } else {
            input->SetActionState(A::Steer_Down, 1);
            steering.x = std::max(a.x * kDeflectionPerRadian, -1.0f);
        }
        if (a.x < -kNearlyBehind || a.x > kNearlyBehind) SetEdge(*input, A::Edge_Top);
    }
}

void CheckGestureInput(PlayerObject* player) {
    const ControlInput* input = FindControlInput();
    if (!input) return;
    for (int i = 0; i < 10; ++i) {
        // The ten gesture actions must have consecutive values; when several are active the lowest
        // wins, because the call returns at once.
        if (input->GetActionState(A::Gesture_1 + i) != 0)
            return PlayerObject::AddStatusWithValue(player, 1, PlayerObject::kGesture, i);
    }
}

void SelectBattleModeRoutine() {
    const GameState* state = FindGameState();
    if (!state || state->gameLoginFlag == 0) {
        if (ControlInput* input = FindControlInput()) input->ClearUnlatchedActions();
        return;
    }
    PlayerObject& player = *RunningPlayer();
    // With no body requested the slot is left as it is, so the choice stays open until a form is
    // known.
    if (player.requestedForm == PlayerObject::kNoBody) return;
    const bool human = player.requestedForm == PlayerObject::kHumanForm;
    player.SetControlRoutine(PlayerObject::kHumanLayer, 1, human ? DoNothing : BattleMusicToggle);
}

/*
 * Carries a jump from its start through take-off, rise, fall and landing, with an air brake on the
 * way. Motions are laid out as a jump's base plus a stage offset, and several states wait until
 * slot 0 plays the stage they need. BfOwnAirborne and the later states offer a dash that breaks
 * the jump off, and BfOwnFall gives way to space movement in space areas.
 */
#include <array>
#include <cmath>

#include "client/machine/BfControl.h"
#include "client/machine/BfMotions.h"
#include "client/machine/BfOwnSteps.h"
#include "client/player/BodyParameters.h"
#include "client/player/HumanInput.h"
#include "client/player/MachineDust.h"
#include "client/world/coords/CollisionQueries.h"

using namespace bfown;

namespace {

constexpr std::int32_t kDashBody = 0, kWalkingBody = 1;

// The jump directions: their base motion, the share of the take-off they get, the axis and sense they
// kick, and the air brake against them with the move action that brakes.
struct JumpDirection {
    std::int32_t base;
    float share;
    bool forwardAxis;
    float sign;
    std::uint32_t brakeAction;
    std::int32_t brakeMotion;
};
constexpr std::array<JumpDirection, 4> kJumps{{
    {kJumpLeft, kSideJumpShare, false, -1.0f, Move_Right, kBrakeLeft},
    {kJumpRight, kSideJumpShare, false, 1.0f, Move_Left, kBrakeRight},
    {kJumpBack, kSideJumpShare, true, -1.0f, Move_Front, kBrakeBack},
    {kJumpForward, 1.0f, true, 1.0f, Move_Back, kBrakeForward},
}};

// The jump whose motion at the offset slot 0 plays; null for none.
const JumpDirection* PlayingJump(const PlayerObject& player, std::int32_t offset) {
    // A forward jump in its rise plays kJumpForward + kRise, so looking for that sum gives both
    // the direction and the stage.
    for (const JumpDirection& jump : kJumps)
        if (Playing(player) == jump.base + offset) return &jump;
    return nullptr;
}

std::int32_t DominantJumpMotion(const PlayerObject& player, std::int32_t offset) {
    return ByDominantDirection(player.localVelocity, kJumpForward + offset, kJumpBack + offset,
                               kJumpRight + offset, kJumpLeft + offset);
}

void Brake(PlayerObject& player, float rate) {
    DecayVectorTowardZero(player.localVelocity, rate * FrameTime(), 0);
}

}  // namespace

void BfOwnJumpStart() {
    PlayerObject& player = Self();
    if (BfOwnTryJumpOrFall(1)) return;
    player.localVelocity.z = 0.0f;
    Brake(player, kJumpBrake);
    EmitMachineDust(&player);
    // Jump must still be held when the take-off motion begins; letting go earlier returns the
    // machine to standing.
    if (PlayingJump(player, kTakeOff)) Install(player, Held(Jump) ? BfOwnJumpRise : BfOwnStand);
}

void BfOwnJumpRise() {
    PlayerObject& player = Self();
    const JumpDirection* jump = PlayingJump(player, kRise);
    if (!jump) return;
    const float speed = GetBodyCruiseSpeed(kDashBody) * GetBodyParam(kWalkingBody);
    const float limit = GetBodySpeedParam(kDashBody) * GetBodyParam(kWalkingBody);
    // Splits the take-off speed by its angle: with a speed of 100, a share of 1, a cosine of 0.6
    // and a sine of 0.8, 60 goes along the ground and 80 upwards. Installing BfOwnAirborne below
    // makes this a single kick; staying here would add it again on each call.
    const float along = jump->share * std::cos(kTakeOffAngle) * speed;
    float& v = jump->forwardAxis ? player.localVelocity.y : player.localVelocity.x;
    if (jump->sign > 0.0f)
        ClampedAdd(v, along, jump->share * limit);
    else
        ClampedSubtract(v, along, -jump->share * limit);
    player.localVelocity.z += jump->share * std::sin(kTakeOffAngle) * speed;
    Install(player, BfOwnAirborne);
}

void BfOwnAirborne() {
    PlayerObject& player = Self();
    if (BfOwnTryDash()) return;
    if (player.localVelocity.z < kRiseEnds) {
        Install(player, BfOwnFall);
        return;
    }
    // Only the key against the jump brakes it, as Move_Back does for a forward jump, and only
    // while its rise motion plays. BfOwnTryDash has already had the first say on the held keys.
    for (const JumpDirection& jump : kJumps)
        if (Held(jump.brakeAction) && Playing(player) == jump.base + kRise) {
            Request(player, jump.brakeMotion);
            Install(player, BfOwnAirBrake);
            return;
        }
    RequestIfNeeded(player, DominantJumpMotion(player, kRise));
}

void BfOwnAirBrake() {
    PlayerObject& player = Self();
    if (BfOwnTryDash()) return;
    Brake(player, kAirBrake);
    const tagQN_3DVECTOR& v = player.localVelocity;
    // The range test relies on the brake motions being numbered from kBrakeForward to kBrakeRight
    // without others between. Upward speed is cleared so that the fall starts from rest.
    if (v.x == 0.0f && v.y == 0.0f && PlayingIn(player, kBrakeForward, kBrakeRight)) {
        player.localVelocity.z = 0.0f;
        Install(player, BfOwnFall);
    }
    Consume(Steer_Left, Steer_Down);
}

void BfOwnFall() {
    PlayerObject& player = Self();
    if (InSpaceArea()) {
        Install(player, BfOwnSpaceMove);
        return;
    }
    if (BfOwnTryDash()) return;
    // The touchdown follows the direction of travel at this moment, which may differ from that of
    // the jump.
    if (player.heightAboveGround <= kLandedHeight) {
        Request(player, DominantJumpMotion(player, kTouchdown));
        Install(player, BfOwnLand);
        return;
    }
    RequestIfNeeded(player, DominantJumpMotion(player, kFallOffset));
}

void BfOwnLand() {
    PlayerObject& player = Self();
    // Ground can drop away during the landing, for instance at a ledge, and the machine then falls
    // again.
    if (player.heightAboveGround > kFallHeight) {
        Install(player, BfOwnFall);
        return;
    }
    if (BfOwnTryDash()) return;
    EmitMachineDust(&player);
    Brake(player, kJumpBrake);
    if (!PlayingJump(player, kRecovery)) return;
    if (Held(Jump)) {
        // Holding Jump through the recovery chains the next jump: it starts at the take-off motion
        // and skips BfOwnJumpStart with its braking.
        Request(player, HeldJumpBase() + kTakeOff);
        Install(player, BfOwnJumpRise);
    } else {
        Install(player, BfOwnStand);
    }
}

// The own player's human form on foot: standing, turning on the spot, walking, running and walking
// backward, the running turn, braking, and the jump with its fall and landing. The standing state and the
// brake and edge-turn checks serve space areas too.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "client/player/BodyParameters.h"
#include "client/player/HumanControl.h"
#include "client/player/HumanFormSteps.h"
#include "client/player/HumanInput.h"

using namespace humanform;

namespace {

// The jump and turn states read their progress from the motion now playing. A motion such as 100
// has to run on into 101 before the next state takes over, so changing a number here also changes
// when states switch.
constexpr std::int32_t kSpaceStand = 0, kGroundStand = 82;
constexpr std::int32_t kWalk = 84, kRun = 85, kWalkBack = 94, kWalkBackAlt = 95;
constexpr std::int32_t kTurnRight = 91, kTurnLeft = 92;
constexpr std::int32_t kJumpCrouch = 100, kJumpCrouched = 101, kJumpTakeOff = 102, kJumpFall = 104;
constexpr std::int32_t kJumpLand = 105, kJumpLanded = 106;
constexpr std::int32_t kBackCrouch = 108, kBackCrouched = 109, kBackTakeOff = 110, kBackFall = 112;
constexpr std::int32_t kBackLand = 113, kBackLanded = 114;
constexpr BrakeBlends kGroundBrakeBlends{96, 97, 98, 99};

// Walking speeds (units per second): the walk motion's own speed, the run's, and walking backward.
constexpr float kWalkSpeed = 1.13f, kRunSpeed = 2.84f, kBackSpeed = 0.96f, kBackAccelSpeed = 1.92f;
constexpr float kMinTurnSpeed = 0.3f;
// The gap between the two heights keeps small bumps from flickering between states. At 0.5 above
// the ground a walking body doesn't start to fall, and a falling one hasn't landed yet.
constexpr float kFallHeight = 1.0f, kLandHeight = 0.1f;
constexpr float kStopRate = 5.0f;
// The jump leaves at 80 degrees above the body's forward axis at 4 units per second.
constexpr float kJumpForward = static_cast<float>(4.0 * 0.17364817766693033);
constexpr float kJumpUp = static_cast<float>(4.0 * 0.98480775301220802);
constexpr float kRiseEnd = 2.0f;

std::int32_t Stand() { return InGroundArea() ? kGroundStand : kSpaceStand; }

bool EdgeHeld() {
    return Held(Edge_Any) && (Held(Edge_Left) || Held(Edge_Right) || Held(Edge_Bottom) || Held(Edge_Top));
}

bool OffTheGround(const PlayerObject& player) { return player.heightAboveGround > kFallHeight; }

// The forward speed of a walking frame from the move keys.
float WalkSpeed(float vy, float dt) {
    // With both move keys held neither branch below applies, and the speed decays as if no key
    // were held.
    const float l = GetBodyParamLimited(1), s = GetBodySpeedParam(1), t = GetBodyCruiseSpeed(1);
    const bool front = Held(Move_Front), back = Held(Move_Back), accel = Held(Accel);
    if (front && !back) {
        if (vy < 0.0f) {
            // A reversal first brakes at the full rate and passes through zero. With l = 2 and dt
            // = 0.1, a speed of -1.0 becomes -0.8, which is slower than the least backward speed
            // of 0.96, so it snaps to 0. The next frame starts forward at 1.13.
            vy += l * dt;
            return vy > -kBackSpeed ? 0.0f : vy;
        }
        float v = vy - 0.5f * l * dt;
        // With Accel the speed climbs to s but is at least the cruise speed t at once. Above s it
        // decays at half rate instead of being cut. With l = 2, dt = 0.1, s = 4 and t = 3, a speed
        // of 0 gives 3, 3.9 gives 4, and 5 gives 4.9.
        if (accel) v = std::max(vy > s ? v : std::min(vy + l * dt, s), t);
        return std::max(v, kWalkSpeed);
    }
    if (back && !front) {
        if (vy > 0.0f) {
            vy -= l * dt;
            return vy < kWalkSpeed ? 0.0f : vy;
        }
        // Backward speeds are negative, so max caps the acceleration at 1.92 and the min below
        // enforces at least 0.96. The cap is fixed here and doesn't come from the body parameters.
        const float v = accel ? std::max(vy - l * dt, -kBackAccelSpeed) : vy + 0.5f * l * dt;
        return std::min(v, -kBackSpeed);
    }
    if (vy > 0.0f) {
        const float v = vy - 0.5f * l * dt;
        return v < kWalkSpeed ? 0.0f : v;
    }
    if (vy < 0.0f) {
        const float v = vy + 0.5f * l * dt;
        return v > -kBackSpeed ? 0.0f : v;
    }
    return 0.0f;
}

// The walk, run or walk-back motion for the speed; the clock carries over between them.
void WalkMotion(PlayerObject& player) {
    // The factors are the reciprocals of the motions' own speeds, so the feet keep pace with the
    // ground: walking back at 1.92 plays at twice the normal rate. Between 1.13 and 2.84 the run
    // is blended over the walk by the share of that span, so 1.985 gives a weight of 0.5.
    const float vy = player.localVelocity.y;
    const std::int32_t carry = PlayingAny(player, {kWalk, kRun, kWalkBack}) ? 1 : 0;
    if (player.localVelocity.x == 0.0f && vy == 0.0f) {
        SetMotion(player, kGroundStand);
        Install(player, HumanOwnIdle);
    } else if (vy < 0.0f) {
        SetMotionIfNeeded(player, kWalkBack, carry);
        SetSpeed(player, -vy * 1.0416667f);
    } else if (vy < kWalkSpeed) {
        SetMotionIfNeeded(player, kWalk, carry);
        SetSpeed(player, vy * 0.88495576f);
    } else if (vy < kRunSpeed) {
        SetMotionIfNeeded(player, kWalk, carry);
        Blend(player, kRun, (vy - kWalkSpeed) * 0.58479536f);
    } else {
        SetMotionIfNeeded(player, kRun, carry);
        SetSpeed(player, vy * 0.35211268f);
    }
}

// Sideways and forward speed shrink separately by the same amount, and the vertical speed is left
// alone.
void SlowDown(PlayerObject& player, float rate) {
    MoveTowardZero(player.localVelocity.y, rate * FrameTime());
    MoveTowardZero(player.localVelocity.x, rate * FrameTime());
}

}  // namespace

void HumanOwnIdle() {
    PlayerObject& player = Self();
    player.boostTime = 0.0f;
    // The order of the checks is their priority. Remaining horizontal speed goes to the brake
    // first, so the ones below start from a body without it.
    if (HumanOwnCheckBrake()) return;
    if (InGroundArea() && OffTheGround(player)) {
        Install(player, HumanOwnFallStart);
        return;
    }
    if (HumanOwnCheckEdgeTurn() || HumanOwnCheckSpaceDash()) return;
    if (AnyHeld(Steer_Left, Roll_Right)) {
        Install(player, InGroundArea() ? HumanOwnSteerTurn : HumanOwnSpaceSteer);
        Consume(Steer_Left, Roll_Right);
        return;
    }
    if (HumanOwnCheckMove() || HumanOwnCheckJump()) return;
    StandOrFollowGesture(player, Stand());
}

int HumanOwnCheckBrake() {
    PlayerObject& player = Self();
    if (player.localVelocity.x == 0.0f && player.localVelocity.y == 0.0f) return 0;
    Install(player, InGroundArea() ? HumanOwnGroundBrake : HumanOwnSpaceBrake);
    return 1;
}

int HumanOwnCheckEdgeTurn() {
    if (!EdgeHeld()) return 0;
    PlayerObject& player = Self();
    struct EdgeTurn {
        std::uint32_t edge;
        std::int32_t ground, space;
    };
    // The first held edge in table order wins, so right beats left, and both beat bottom and top.
    // EdgeHeld has made sure that one row matches.
    static constexpr EdgeTurn kTurns[] = {
        {Edge_Right, 88, 31}, {Edge_Left, 89, 30}, {Edge_Bottom, 90, 32}, {Edge_Top, 90, 33}};
    const bool ground = InGroundArea();
    // Only the ground turn stops the body. In space the velocity is kept through the turn, and the
    // idle state then hands what is left of it to the brake.
    if (ground) player.localVelocity.x = player.localVelocity.y = 0.0f;
    for (const EdgeTurn& turn : kTurns) {
        if (!Held(turn.edge)) continue;
        SetMotion(player, ground ? turn.ground : turn.space);
        break;
    }
    Install(player, HumanOwnEdgeTurn);
    Consume(Steer_Left, Roll_Right);
    return 1;
}

void HumanOwnEdgeTurn() {
    PlayerObject& player = Self();
    // The turn has no timer; it is over when its motion has given way to either standing motion.
    if (PlayingAny(player, {kGroundStand, kSpaceStand})) Install(player, HumanOwnIdle);
    Consume(Steer_Left, Roll_Right);
}

int HumanOwnCheckMove() {
    if (!Held(Move_Front) && !Held(Move_Back)) return 0;
    Install(Self(), HumanOwnWalk);
    return 1;
}

int HumanOwnCheckJump() {
    if (!InGroundArea() || !Held(Jump)) return 0;
    PlayerObject& player = Self();
    SetMotion(player, Held(Move_Back) ? kBackCrouch : kJumpCrouch);
    Install(player, HumanOwnJumpCrouch);
    Consume(Steer_Left, Steer_Down);
    return 1;
}

void HumanOwnSteerTurn() {
    PlayerObject& player = Self();
    player.localVelocity.x = player.localVelocity.y = 0.0f;
    if (HumanOwnCheckMove()) return;
    const float z = Steering().z;
    // Right wins when both are held; near the dead zone the turn still plays at the least speed.
    if (Held(Steer_Right)) {
        SetSpeed(player, z >= -kMinTurnSpeed ? kMinTurnSpeed : -z);
        SetMotionIfNeeded(player, kTurnRight);
    } else if (Held(Steer_Left)) {
        SetSpeed(player, std::max(kMinTurnSpeed, z));
        SetMotionIfNeeded(player, kTurnLeft);
    } else {
        SetMotion(player, kGroundStand);
        Install(player, HumanOwnIdle);
    }
}

void HumanOwnWalk() {
    PlayerObject& player = Self();
    if (OffTheGround(player)) {
        Install(player, HumanOwnFallStart);
        return;
    }
    if (HumanOwnCheckJump()) return;
    if (EdgeHeld()) {
        const bool walking = PlayingAny(player, {kWalk, kWalkBack, kWalkBackAlt});
        // The edge turn on the ground drops the speed at once, so it is used only from the walking
        // motions. From a run the running turn sheds the speed gradually.
        if (walking ? HumanOwnCheckEdgeTurn() : HumanOwnCheckRunningTurn()) return;
    }
    player.localVelocity.x = 0.0f;
    player.localVelocity.y = WalkSpeed(player.localVelocity.y, FrameTime());
    WalkMotion(player);
    // While walking the body moves by its velocity alone; the motions' own root motion is not applied.
    player.SetControlRoutine(PlayerObject::kHumanLayer, 3, HumanOwnDirectTurnStep);
    // Each direct step puts the ordinary step back after one run, so both must be installed again
    // in every walking frame. A frame that returns early above gets the ordinary steps with root
    // motion.
    player.SetControlRoutine(PlayerObject::kHumanLayer, 4, HumanOwnDirectMoveStep);
}

int HumanOwnCheckRunningTurn() {
    if (!EdgeHeld()) return 0;
    PlayerObject& player = Self();
    SetMotion(player, Held(Edge_Right) ? 150 : Held(Edge_Left) ? 151 : 152);
    Install(player, HumanOwnRunningTurn);
    Consume(Steer_Left, Steer_Down);
    return 1;
}

void HumanOwnRunningTurn() {
    PlayerObject& player = Self();
    SlowDown(player, GetBodyParamLimited(1));
    // Speed may remain when the turn's motion ends, so the brake takes over rather than the idle
    // state.
    if (Playing(player) == kGroundStand) Install(player, HumanOwnGroundBrake);
    Consume(Steer_Left, Steer_Down);
}

void HumanOwnGroundBrake() {
    if (HumanOwnCheckJump()) return;
    PlayerObject& player = Self();
    SlowDown(player, kStopRate);
    const bool stopped = player.localVelocity.x == 0.0f && player.localVelocity.y == 0.0f;
    BrakeFrame(player, kGroundStand, stopped, kGroundBrakeBlends, HumanOwnCheckMove,
               2.0f * GetBodyCruiseSpeed(1));
}

void HumanOwnJumpCrouch() {
    PlayerObject& player = Self();
    player.localVelocity.z = 0.0f;
    SlowDown(player, kStopRate);
    if (!Held(Jump)) {
        // Released before the crouch has run its course: no jump.
        SetMotion(player, kGroundStand);
        Install(player, HumanOwnIdle);
    } else if (PlayingAny(player, {kJumpCrouched, kBackCrouched})) {
        Install(player, HumanOwnJumpTakeOff);
    }
    Consume(Steer_Left, Steer_Down);
}

void HumanOwnJumpTakeOff() {
    PlayerObject& player = Self();
    const std::int32_t motion = Playing(player);
    // The kick waits for the take-off motion itself, and the motion's number tells a backward jump
    // from a forward one. The state is left in the same frame, so the kick is applied once.
    if (motion == kBackTakeOff || motion == kJumpTakeOff) {
        const float s = GetBodySpeedParam(1);
        float& vy = player.localVelocity.y;
        // The result is held within s either way: with s = 3, a forward speed of 2.84 plus about
        // 0.69 becomes 3.
        vy = motion == kBackTakeOff ? std::max(vy - kJumpForward, -s) : std::min(vy + kJumpForward, s);
        player.localVelocity.z += kJumpUp;
        Install(player, HumanOwnJumpRise);
    }
    Consume(Steer_Left, Steer_Down);
}

void HumanOwnJumpRise() {
    PlayerObject& player = Self();
    // The rise lasts until the upward speed, about 3.94 after a crouch, has dropped below 2. The
    // fall motion thus begins before the top of the jump.
    if (player.localVelocity.z >= kRiseEnd) return;
    // The playing motion is the only record of the jump's direction, so it must be read before it
    // is replaced. The same holds for the landing.
    SetMotion(player, Playing(player) == kBackTakeOff ? kBackFall : kJumpFall);
    Install(player, HumanOwnFall);
}

void HumanOwnFallStart() {
    PlayerObject& player = Self();
    // A fall without a jump uses the forward motion, and therefore the forward landing.
    SetMotion(player, kJumpFall);
    Install(player, HumanOwnFall);
    Consume(Steer_Left, Steer_Down);
}

void HumanOwnFall() {
    PlayerObject& player = Self();
    // The ground may be left behind for a space area in mid-fall, where no landing would come, so
    // the dash state takes over.
    if (InSpaceArea()) {
        Install(player, HumanOwnSpaceDash);
    } else if (player.heightAboveGround <= kLandHeight) {
        SetMotion(player, Playing(player) == kBackFall ? kBackLand : kJumpLand);
        Install(player, HumanOwnLand);
    }
}

void HumanOwnLand() {
    PlayerObject& player = Self();
    if (OffTheGround(player)) {
        Install(player, HumanOwnFallStart);
        return;
    }
    SlowDown(player, kStopRate);
    // Until the landing motion has run its course the keys have no effect but the body keeps
    // slowing down. After that a held jump wins over moving, and moving over braking.
    if (PlayingAny(player, {kBackLanded, kJumpLanded})) {
        if (Held(Jump)) {
            // Straight out of the landing, without a new crouch.
            SetMotion(player, Held(Move_Back) ? kBackCrouched : kJumpCrouched);
            Install(player, HumanOwnJumpTakeOff);
        } else if (Held(Move_Front) || Held(Move_Back)) {
            Install(player, HumanOwnWalk);
        } else if (player.localVelocity.x != 0.0f || player.localVelocity.y != 0.0f) {
            Install(player, HumanOwnGroundBrake);
        } else {
            Install(player, HumanOwnIdle);
        }
    }
    Consume(Steer_Left, Steer_Down);
}

/*
 * Scripted flight states build their frames from these helpers. A timed state calls TimedFrame
 * first, turns the clock it answers into a world point, and ToLocal brings that point into the
 * frame of the current world origin. The clock is the object data manager's frameTimer, so it runs
 * on across state changes until SetClock writes it. World points stay in double until the origin
 * is subtracted, because a float would lose the finer part of a distant position.
 */
#include "client/machine/ShuttleSteps.h"

#include <algorithm>
#include <limits>

#include "client/core/GameState.h"
#include "client/machine/FlyerMotion.h"
#include "client/machine/FlyerSteps.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/PlayerTcbs.h"
#include "client/world/coords/CollisionQueries.h"
#include "client/world/coords/WorldCoordinates.h"

namespace shuttle {

namespace {

constexpr double kMetresPerKm = 1000.0;
constexpr float kGroundSearchHeight = 1000.0f;

float* ClockValue() {
    ObjectDataManager* objects = GetGameState()->objectDataManager;
    return objects ? &objects->frameTimer : nullptr;
}

}  // namespace

void SetClock(float seconds) {
    if (float* clock = ClockValue()) *clock = seconds;
}

double TimedFrame(PlayerObject& player) {
    float* clock = ClockValue();
    if (clock) *clock += flyer::FrameTime();
    flyer::ClearUnlatchedInput();
    player.localVelocity = {};
    // Without an object data manager the clock reads 0 every frame, so a state that waits for a
    // later time stays where it is.
    return clock ? *clock : 0.0;
}

void PlayToward(PlayerObject& player, std::uint32_t target) {
    const auto m = std::uint32_t(flyer::Playing(player));
    const std::uint32_t next = SelectTransitionMotion(target, m);
    if (next != m) flyer::Play(player, std::int32_t(next));
}

void HandOver(PlayerObject& player, PlayerRoutine state) {
    flyer::Install(player, state);
    // Callers return right after the hand-over, so this call is what moves the machine in the
    // frame of the change.
    state();
}

WorldPoint Destination() {
    const AutoPilotDestination& target = GetAutoPilotDestination(*GetGameState());
    return {target.cell.x * kMetresPerKm + target.offset.x, target.cell.y * kMetresPerKm + target.offset.y,
            target.cell.z * kMetresPerKm + target.offset.z};
}

WorldPoint FromKilometres(const tagQN_3DVECTOR& km) {
    return {km.x * kMetresPerKm, km.y * kMetresPerKm, km.z * kMetresPerKm};
}

void SplitAtCell(const WorldPoint& point, tagQN_L3DVECTOR& cell, tagQN_3DVECTOR& local) {
    const auto axis = [](double metres, std::int32_t& whole, float& rest) {
        whole = TruncateToInt32(metres / kMetresPerKm);
        double left = metres - whole * kMetresPerKm;
        // Truncation rounds toward zero: -250 m gives cell 0 and rest -250, corrected here to cell
        // -1 and rest 750. At the lowest int32 the step down would overflow and is skipped.
        if (left < 0.0 && whole > std::numeric_limits<std::int32_t>::min()) {
            whole -= 1;
            left += kMetresPerKm;
        }
        rest = float(left);
    };
    axis(point.x, cell.x, local.x);
    axis(point.y, cell.y, local.y);
    axis(point.z, cell.z, local.z);
}

tagQN_3DVECTOR ToLocal(const WorldPoint& point) {
    const tagQN_L3DVECTOR& origin = GetGameState()->worldOrigin;
    return {float(point.x - origin.x * kMetresPerKm), float(point.y - origin.y * kMetresPerKm),
            float(point.z - origin.z * kMetresPerKm)};
}

void PlaceOverGround(PlayerObject& player, tagQN_3DVECTOR local, float base) {
    float ground = local.z + kGroundSearchHeight;
    // The search height goes in through ground, and the height found comes back in it.
    if (FindGroundHeightRaised(ground, local.x, local.y)) local.z = base + ground;
    player.pose.translation = local;
}

tagQN_QUATERNION Pitch(float angle) { return tagQN_QUATERNION::FromEuler({angle, 0.0f, 0.0f}); }

void Accelerate(PlayerObject& player, std::int32_t row) {
    const double a = GetScaledBodyParamLimited(row), t = GetFlyerBoostMinSpeed(row);
    const double v = GetScaledBodySpeedParam(row);
    double s = player.localVelocity.y + a * flyer::FrameTime();
    // The minimum lifts only a speed that is not negative: with t at 30, a speed of 2 becomes 30
    // while -5 stays -5. The cap comes last, so v wins over t.
    if (s >= 0.0) s = std::max(s, t);
    player.localVelocity.y = float(std::min(s, v));
}

}  // namespace shuttle

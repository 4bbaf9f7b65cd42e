#pragma once

#include <cstdint>

#include "client/player/PlayerObject.h"
#include "qn/math/QnMath.h"

// What the shuttle's scripted states share: the object data's sequence clock, the frame start that takes
// the input and the velocity away, the motion they aim for, and local positions of world points.
namespace shuttle {

// The sequence clock (seconds) set, and the start of a timed state's frame: the clock advances by the frame
// time, the input is ignored and the velocity zeroed (the state places the machine itself). Answers the
// clock.
void SetClock(float seconds);
double TimedFrame(PlayerObject& player);

// Slot 0 plays the motion on the way to the target when that differs from what it plays.
void PlayToward(PlayerObject& player, std::uint32_t target);
// Action slot 2 takes the state, which runs at once.
void HandOver(PlayerObject& player, PlayerRoutine state);

// A world point in metres, kept in double so that points far from the origin stay exact.
struct WorldPoint {
    double x = 0.0, y = 0.0, z = 0.0;
};
// The autopilot destination in world metres.
WorldPoint Destination();
// A kilometre position in world metres.
WorldPoint FromKilometres(const tagQN_3DVECTOR& km);
// The kilometre cell holding the point (truncated, one lower where the rest is negative) and the point's
// position in it, each component in [0, 1000).
void SplitAtCell(const WorldPoint& point, tagQN_L3DVECTOR& cell, tagQN_3DVECTOR& local);
// The point in the local frame of the world origin.
tagQN_3DVECTOR ToLocal(const WorldPoint& point);
// The machine at the local point, its height the ground found under it (searching from 1000 above the
// point's height) plus base; where no ground answers, at the point's height.
void PlaceOverGround(PlayerObject& player, tagQN_3DVECTOR local, float base);
// The pitch rotation of the angle about the machine's x axis.
tagQN_QUATERNION Pitch(float angle);
// The forward speed from the body parameters of the row: s + A dt, at least T when not negative, at most V.
void Accelerate(PlayerObject& player, std::int32_t row);

}  // namespace shuttle

#pragma once

class PlayerObject;

// The ground's height under the player's body frame point (GetModelGroundPoint); the point's own height
// where there is no ground.
float GetGroundHeightUnderPlayer(const PlayerObject& player);
// How high the body frame point is above the ground: the largest float outside ground areas (the ground
// is not searched) and where there is no ground.
float GetHeightAboveGround(const PlayerObject& player);

struct tagQN_3DQST;
struct tagQN_3DVECTOR;
struct tagQN_QUATERNION;

// Where the player's newest server position lies from its pose: 1 ahead, 2 behind, 4 toward the body's
// +x side, 8 toward its -x side (one value; a side only beyond half a unit of the direction).
int ClassifyTargetDirection(const PlayerObject& player);
// out = (pitch difference, 0, yaw difference) from direction from to direction to, in radians. A target
// behind is aimed at over the vertical: the yaw stays within a quarter turn, the pitch is mirrored.
tagQN_3DVECTOR& ComputeAimAngles(tagQN_3DVECTOR& out, const tagQN_3DVECTOR& from, const tagQN_3DVECTOR& to);
// from interpolated toward to by t (tagQN_QUATERNION::Lerp) the short way round: a rotation and its
// negation are the same turn, and toward the one on the far side of from the interpolation would swing
// the long way (a rotation still to go that comes negated past a heading of +-180 degrees).
tagQN_QUATERNION ShortWayLerp(const tagQN_QUATERNION& from, const tagQN_QUATERNION& to, float t);
// The angle brought into [-pi, pi]; exactly pi and -pi stay. 0 for an angle that is not finite.
float WrapAngle(float angle);
// The Hermite curve from P0 to P1 at t, its tangents (T0 - P0) and (T1 - P1) scaled by 1 - tension; the
// end points exactly at t = 0 and 1.
tagQN_3DVECTOR& HermiteInterpolate(tagQN_3DVECTOR& out, float t, float tension, const tagQN_3DVECTOR& p0,
                                   const tagQN_3DVECTOR& t0, const tagQN_3DVECTOR& p1,
                                   const tagQN_3DVECTOR& t1);
// Another player's pose between its two latest server poses at its interpolation progress: along a
// spline whose tangents follow each pose's forward axis at its speed (bent backward while reversing, when
// reverse is set) for a mainly horizontal move of at least 1.0, else on a straight line.
tagQN_3DQST& FollowSplinePath(tagQN_3DQST& out, const PlayerObject& player, int reverse);

#pragma once

#include <cstdint>

#include "client/protocol/VectorRecords.h"
#include "qn/math/QnMath.h"
#include "qn/random/QnRandom.h"

// The local frame keeps every object of the scene in metres from the world origin, a whole kilometre cell
// held in the game state. These conversions link it with absolute world metres, the kilometre positions
// of the area table and what the protocol carries: coordinates in quarter metres of the absolute world
// position, rotations in units of pi/32768 radian. Main thread only.

// A double truncated toward zero into a signed 32-bit integer, as every conversion here does: beyond the
// 32-bit range it saturates and a value that is not finite gives 0, so no input is undefined.
std::int32_t TruncateToInt32(double value);

// Per axis: trunc(4 x origin_km x 1000) + trunc(4 x local), so a local coordinate is truncated toward zero.
Vect3DB& LocalToServerCoord(const tagQN_3DVECTOR& local, Vect3DB& out);
tagQN_3DVECTOR& ServerCoordToLocal(const Vect3DB& coord, tagQN_3DVECTOR& out);
// The origin becomes the kilometre cell of the coordinate; nothing else changes.
void SetWorldOriginFromServerCoord(const Vect3DB& coord);

// The low 16 bits of trunc(angle / pi x 32768) per axis of the quaternion's angle vector.
void QuaternionToServerRot(const tagQN_QUATERNION& rotation, Vect3D& out);
void ServerRotToQuaternion(const Vect3D& rotation, tagQN_QUATERNION& out);

// One axis of a world position (metres) in the local frame, rounded once.
float WorldToLocalX(float world);
float WorldToLocalY(float world);
float WorldToLocalZ(float world);
tagQN_3DVECTOR WorldToLocalPosition(const tagQN_3DVECTOR& world);

// The own player is handed in as its position member (null: there is no own player), since the player
// objects sit above the world. Both answer 1, or 0 without an own player and then change nothing; the
// object data manager's copy of the position follows.
//
// Places the own player at the world position (metres).
std::int32_t SetOwnPlayerWorldPosition(const tagQN_3DVECTOR& world, tagQN_3DVECTOR* ownPosition);
// Moves the origin to the kilometre cell and places the own player at the local position. Objects already
// in the scene keep their local positions.
std::int32_t SetWorldOrigin(const tagQN_L3DVECTOR& origin, const tagQN_3DVECTOR& local,
                            tagQN_3DVECTOR* ownPosition);

// The pose in the frame of the reference pose; the scale of the result is 1 and the scales given are
// ignored.
tagQN_3DQST ToLocalPose(const tagQN_3DQST& reference, const tagQN_3DQST& pose);
// The centre scattered per axis by [-spread / 2, spread - 1 - spread / 2] metres (x, then y, then z
// draw one value each); spread 0 draws nothing.
tagQN_3DVECTOR RandomOffsetPosition(tagQN_RANDOM& random, const tagQN_3DVECTOR& centre, std::uint32_t spread);
// True when the spheres touch or overlap.
bool SpheresOverlap(float radius1, const tagQN_3DVECTOR& centre1, const tagQN_3DVECTOR& centre2,
                    float radius2);

// The whole kilometre a local coordinate (metres) lies in: trunc(value x 0.001), one less for a negative
// value, also at exact multiples (-1000 gives -2).
std::int32_t LocalToKmIndex(float local);
tagQN_L3DVECTOR LocalToKmCell(const tagQN_3DVECTOR& local);

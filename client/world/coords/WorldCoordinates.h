#pragma once

#include "client/protocol/VectorRecords.h"
#include "qn/math/QnMath.h"

// Conversions between the local frame (metres from the game state's world origin, a whole kilometre cell)
// and what the protocol carries: coordinates in quarter metres of the absolute world position, rotations
// in units of pi/32768 radian. Main thread only.

// Per axis: trunc(4 x origin_km x 1000) + trunc(4 x local), so a local coordinate is truncated toward zero.
Vect3DB& LocalToServerCoord(const tagQN_3DVECTOR& local, Vect3DB& out);
tagQN_3DVECTOR& ServerCoordToLocal(const Vect3DB& coord, tagQN_3DVECTOR& out);
// The low 16 bits of trunc(angle / pi x 32768) per axis of the quaternion's angle vector.
void QuaternionToServerRot(const tagQN_QUATERNION& rotation, Vect3D& out);
void ServerRotToQuaternion(const Vect3D& rotation, tagQN_QUATERNION& out);

// Moves the origin to the kilometre cell and places the own player at the local position: 1, or 0 and
// nothing changed without an own player.
std::int32_t SetWorldOrigin(const tagQN_L3DVECTOR& origin, const tagQN_3DVECTOR& local);

// Places the own player at the world position (metres): 1, or 0 without an own player.
std::int32_t SetOwnPlayerWorldPosition(const tagQN_3DVECTOR& world);

// The whole kilometre a coordinate in metres lies in: trunc(value x 0.001), one less for a negative value.
std::int32_t MetresToKmIndex(float metres);

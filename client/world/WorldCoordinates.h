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

// The whole kilometre a coordinate in metres lies in: trunc(value x 0.001), one less for a negative value.
std::int32_t MetresToKmIndex(float metres);

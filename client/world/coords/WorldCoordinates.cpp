/*
 * Converts positions and rotations between the floating-point local frame and the integer units of
 * the protocol, and moves the origin of that frame. The origin lives in the shared game state and
 * is read anew at each position conversion, so a local position only means something together with
 * the origin it was made under. Additions and subtractions of integers wrap, while conversions
 * from floating point saturate. The game state must exist before anything that reads or moves the
 * origin is called.
 */
#include "client/world/coords/WorldCoordinates.h"

#include <cmath>
#include <limits>

#include "client/core/GameState.h"
#include "client/model/objdata/ObjectDataManager.h"

namespace {

// Single-precision constants; the products are formed in double from them.
constexpr float kInversePi = 0.31830987f;
constexpr float kPi = 3.14159265f;
constexpr float kRotationUnits = 32768.0f;
constexpr float kUnitsPerMetre = 4.0f;
constexpr float kMetresPerUnit = 0.25f;
constexpr float kKmPerMetre = 0.001f;

// 32-bit integer arithmetic as the protocol's counterparts do it: wrapping, never undefined.
std::int32_t Add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t Subtract(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
// The origin of one axis in metres: a 32-bit integer product.
std::int32_t OriginMetres(std::int32_t originKm) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(originKm) * 1000u);
}
std::int32_t OriginUnits(std::int32_t originKm) {
    // An origin of 16597 km is 16597000 metres and 66388000 units.
    return TruncateToInt32(double{kUnitsPerMetre} * OriginMetres(originKm));
}

std::int32_t ToServerAxis(std::int32_t originKm, float local) {
    // The two parts are truncated separately, not as a sum. Origin -1 km and local 0.3 give -4000
    // + 1 = -3999, where truncating the sum -3998.8 would give -3998.
    return Add(OriginUnits(originKm), TruncateToInt32(double{kUnitsPerMetre} * local));
}

float ToLocalAxis(std::int32_t originKm, std::int32_t value) {
    // The origin is subtracted as an integer, before the value becomes a float. Near 66388000
    // floats lie 4 apart and would lose single units; here 66388005 under origin 16597 leaves 5
    // units, exactly 1.25 metres.
    return static_cast<float>(Subtract(value, OriginUnits(originKm)) * double{kMetresPerUnit});
}

std::int32_t ToOriginAxis(std::int32_t value) {
    // The floor puts negative coordinates into the cell below: -1 unit gives -1, where truncation
    // would give 0 and merge the cells on both sides of zero.
    return TruncateToInt32(std::floor(value * double{kKmPerMetre} * double{kMetresPerUnit}));
}

std::int16_t ToServerAngle(float angle) {
    const std::int32_t units = TruncateToInt32(double{angle} * kInversePi * kRotationUnits);
    // Dropping the upper bits takes off whole turns of 65536 units, so 40000 becomes -25536, the
    // same direction.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(units)));
}

float ToLocalAngle(std::int16_t value) {
    return static_cast<float>(value * double{1.0f / kRotationUnits} * kPi);
}

float ToLocalFromWorld(float world, std::int32_t originKm) {
    return static_cast<float>(double{world} - OriginMetres(originKm));
}

void PlaceOwnPlayer(GameState& state, tagQN_3DVECTOR& ownPosition, const tagQN_3DVECTOR& local) {
    // The manager's copy is written only if there is a manager; the position passed in is written
    // either way.
    ownPosition = local;
    if (state.objectDataManager) state.objectDataManager->SetPlayerPosition(local);
}

const tagQN_L3DVECTOR& Origin() { return GetGameState()->worldOrigin; }

}  // namespace

std::int32_t TruncateToInt32(double value) {
    // This must come first: NaN fails both range tests below and would reach the cast, which is
    // undefined for it. Infinities give 0 as well, not a limit.
    if (!std::isfinite(value)) return 0;
    if (value >= 2147483648.0) return std::numeric_limits<std::int32_t>::max();
    // The bound lies one below the smallest integer because values such as -2147483648.5 still
    // truncate into range.
    if (value <= -2147483649.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

Vect3DB& LocalToServerCoord(const tagQN_3DVECTOR& local, Vect3DB& out) {
    const tagQN_L3DVECTOR& origin = Origin();
    out.x = ToServerAxis(origin.x, local.x);
    out.y = ToServerAxis(origin.y, local.y);
    out.z = ToServerAxis(origin.z, local.z);
    return out;
}

tagQN_3DVECTOR& ServerCoordToLocal(const Vect3DB& coord, tagQN_3DVECTOR& out) {
    const tagQN_L3DVECTOR& origin = Origin();
    out = {ToLocalAxis(origin.x, coord.x), ToLocalAxis(origin.y, coord.y), ToLocalAxis(origin.z, coord.z)};
    return out;
}

void SetWorldOriginFromServerCoord(const Vect3DB& coord) {
    GetGameState()->worldOrigin = {ToOriginAxis(coord.x), ToOriginAxis(coord.y), ToOriginAxis(coord.z)};
}

void QuaternionToServerRot(const tagQN_QUATERNION& rotation, Vect3D& out) {
    const tagQN_3DVECTOR angles = rotation.ToEuler();
    out.x = ToServerAngle(angles.x);
    out.y = ToServerAngle(angles.y);
    out.z = ToServerAngle(angles.z);
}

void ServerRotToQuaternion(const Vect3D& rotation, tagQN_QUATERNION& out) {
    out = tagQN_QUATERNION::FromEuler(
        {ToLocalAngle(rotation.x), ToLocalAngle(rotation.y), ToLocalAngle(rotation.z)});
}

float WorldToLocalX(float world) { return ToLocalFromWorld(world, Origin().x); }
float WorldToLocalY(float world) { return ToLocalFromWorld(world, Origin().y); }
float WorldToLocalZ(float world) { return ToLocalFromWorld(world, Origin().z); }

tagQN_3DVECTOR WorldToLocalPosition(const tagQN_3DVECTOR& world) {
    return {WorldToLocalX(world.x), WorldToLocalY(world.y), WorldToLocalZ(world.z)};
}

std::int32_t SetOwnPlayerWorldPosition(const tagQN_3DVECTOR& world, tagQN_3DVECTOR* ownPosition) {
    if (!ownPosition) return 0;
    PlaceOwnPlayer(*GetGameState(), *ownPosition, WorldToLocalPosition(world));
    return 1;
}

std::int32_t SetWorldOrigin(const tagQN_L3DVECTOR& origin, const tagQN_3DVECTOR& local,
                            tagQN_3DVECTOR* ownPosition) {
    if (!ownPosition) return 0;
    GameState& state = *GetGameState();
    tagQN_L3DVECTOR& current = state.worldOrigin;
    // The difference goes through floats and back, as the engine's vector conversions do.
    const auto moved = [](std::int32_t to, std::int32_t from) {
        // A float holds every integer up to 16777216 exactly, so a move of up to that many
        // kilometres lands on the requested cell; a longer one may be rounded.
        return TruncateToInt32(static_cast<float>(Subtract(to, from)));
    };
    current = {Add(current.x, moved(origin.x, current.x)), Add(current.y, moved(origin.y, current.y)),
               Add(current.z, moved(origin.z, current.z))};
    PlaceOwnPlayer(state, *ownPosition, local);
    return 1;
}

tagQN_3DQST ToLocalPose(const tagQN_3DQST& reference, const tagQN_3DQST& pose) {
    // The conjugate is the inverse only for a rotation of unit length, so the reference must be
    // normalized.
    const tagQN_QUATERNION inverse = reference.rotation.Conjugate();
    const tagQN_3DVECTOR v = pose.translation - reference.translation;
    // The offset goes in as a quaternion with w 0 and comes out expressed in the reference's axes.
    const tagQN_QUATERNION turned = inverse * tagQN_QUATERNION{v.x, v.y, v.z, 0.0f} * reference.rotation;
    tagQN_3DQST out;
    out.rotation = inverse * pose.rotation;
    out.translation = {turned.x, turned.y, turned.z};
    return out;
}

tagQN_3DVECTOR RandomOffsetPosition(tagQN_RANDOM& random, const tagQN_3DVECTOR& centre,
                                    std::uint32_t spread) {
    // Also keeps the remainder below from dividing by zero.
    if (spread == 0) return centre;
    const auto half = static_cast<float>(spread / 2);
    // The half is an integer division, so even spreads lean to the negative side: 5 scatters by -2
    // to 2, and 4 by -2 to 1.
    const auto scatter = [&](float axis) { return axis - half + static_cast<float>(random.Next() % spread); };
    const float x = scatter(centre.x);
    const float y = scatter(centre.y);
    return {x, y, scatter(centre.z)};
}

bool SpheresOverlap(float radius1, const tagQN_3DVECTOR& centre1, const tagQN_3DVECTOR& centre2,
                    float radius2) {
    const tagQN_3DVECTOR d = centre1 - centre2;
    const float reach = radius1 + radius2;
    return d.Dot(d) <= reach * reach;
}

std::int32_t LocalToKmIndex(float local) {
    const std::int32_t km = TruncateToInt32(double{local} * kKmPerMetre);
    // Truncation alone would put -250 and 250 both into cell 0; the extra step gives -1 and 0. The
    // smallest integer is left alone because one less would overflow.
    return local < 0.0f && km != std::numeric_limits<std::int32_t>::min() ? km - 1 : km;
}

tagQN_L3DVECTOR LocalToKmCell(const tagQN_3DVECTOR& local) {
    return {LocalToKmIndex(local.x), LocalToKmIndex(local.y), LocalToKmIndex(local.z)};
}

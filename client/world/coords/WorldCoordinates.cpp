#include "client/world/WorldCoordinates.h"

#include <cstdint>

#include "client/core/GameState.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/PlayerObject.h"

namespace {

constexpr float kInversePi = 0.31830987f;
constexpr float kPi = 3.14159265f;
constexpr float kRotationUnits = 32768.0f;
constexpr float kUnitsPerMetre = 4.0f;

// Products are formed in double precision from the single-precision constants.

// The origin of one axis in quarter metres: the kilometre product is a 32-bit integer product.
std::int32_t OriginUnits(std::int32_t originKm) {
    const auto metres = static_cast<std::int32_t>(static_cast<std::uint32_t>(originKm) * 1000u);
    return static_cast<std::int32_t>(double{kUnitsPerMetre} * metres);
}

std::int32_t ToServerAxis(std::int32_t originKm, float local) {
    const auto offset = static_cast<std::int32_t>(double{kUnitsPerMetre} * local);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(OriginUnits(originKm)) +
                                     static_cast<std::uint32_t>(offset));
}

float ToLocalAxis(std::int32_t originKm, std::int32_t value) {
    const auto units = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) -
                                                 static_cast<std::uint32_t>(OriginUnits(originKm)));
    return static_cast<float>(units * 0.25);
}

std::int16_t ToServerAngle(float angle) {
    const double scaled = double{angle} * kInversePi * kRotationUnits;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::int32_t>(scaled)));
}

float ToLocalAngle(std::int16_t value) {
    return static_cast<float>(static_cast<double>(value) * (1.0f / kRotationUnits) * kPi);
}

const tagQN_L3DVECTOR& Origin() { return GetGameState()->worldOrigin; }

}  // namespace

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

std::int32_t SetWorldOrigin(const tagQN_L3DVECTOR& origin, const tagQN_3DVECTOR& local) {
    GameState& state = *GetGameState();
    PlayerObject* own = state.GetOwnPlayer();
    if (!own) return 0;
    // The difference goes through floats and back, as the engine's vector conversions do.
    const tagQN_L3DVECTOR difference{origin.x - state.worldOrigin.x, origin.y - state.worldOrigin.y,
                                     origin.z - state.worldOrigin.z};
    const tagQN_L3DVECTOR moved = tagQN_L3DVECTOR::From(difference.ToFloat());
    state.worldOrigin = {state.worldOrigin.x + moved.x, state.worldOrigin.y + moved.y,
                         state.worldOrigin.z + moved.z};
    own->pose.translation = local;
    if (state.objectDataManager) state.objectDataManager->SetPlayerPosition(local);
    return 1;
}

std::int32_t SetOwnPlayerWorldPosition(const tagQN_3DVECTOR& world) {
    GameState& state = *GetGameState();
    PlayerObject* own = state.GetOwnPlayer();
    if (!own) return 0;
    // Each axis formed exactly from the float and the 32-bit integer product, rounded once.
    const auto local = [&](float w, std::int32_t originKm) {
        const auto metres = static_cast<std::int32_t>(static_cast<std::uint32_t>(originKm) * 1000u);
        return static_cast<float>(double{w} - metres);
    };
    own->pose.translation = {local(world.x, state.worldOrigin.x), local(world.y, state.worldOrigin.y),
                             local(world.z, state.worldOrigin.z)};
    if (state.objectDataManager) state.objectDataManager->SetPlayerPosition(own->pose.translation);
    return 1;
}

std::int32_t MetresToKmIndex(float metres) {
    const auto km = static_cast<std::int32_t>(metres * 0.001f);
    return metres < 0.0f ? km - 1 : km;
}

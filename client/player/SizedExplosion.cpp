/*
 * Picks the place and size of a player's explosions and passes them to the world view port. A
 * destroyed machine is classed by its bounding radius and set on the ground when that is near,
 * while broken equipment bursts at the machine's sphere. A chain explosion is only requested from
 * the session, after tests of nationality and distance.
 */
#include "client/player/SizedExplosion.h"

#include "client/core/GameState.h"
#include "client/core/SessionPort.h"
#include "client/core/WorldViewPort.h"
#include "client/model/ModelObject.h"
#include "client/player/MotionGeometry.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/OwnPlayerData.h"

namespace {

// Each limit belongs to the class above it: 4.4 gives 0, 4.5 gives 1, 15 gives 2 and 30 gives 3.
std::int32_t SizeClass(float radius) {
    if (radius < 4.5f) return 0;
    if (radius < 15.0f) return 1;
    if (radius < 30.0f) return 2;
    return 3;
}

}  // namespace

ExplosionPlacement PlaceSizedExplosion(const tagQN_3DQST& pose, float radius, const tagQN_3DVECTOR* ground) {
    ExplosionPlacement placement;
    placement.transform.translation = pose.translation;
    // The ground counts as near when it is less than two radii below the pose. With radius 5 and
    // height 20, ground at 12 sets the explosion at 13.5, while ground at 10 leaves it at 20 with
    // the default airborne value.
    if (ground && ground->z > pose.translation.z - 2.0f * radius) {
        placement.airborne = 0;
        placement.transform.translation.z = ground->z + 1.5f;
    }
    placement.sizeClass = SizeClass(radius);
    return placement;
}

void TriggerDestroyExplosion(const PlayerObject& player) {
    if (!player.machineModel) {
        WorldViewPort::Get().TriggerExplosion(*GetGameState(), player.pose, 0, 1);
        return;
    }
    tagQN_3DVECTOR ground = player.pose.translation;
    // Only the height of this point matters to the placement; x and y are not read.
    ground.z = GetGroundHeightUnderPlayer(player);
    TriggerSizedExplosion(player.pose, player.machineModel->GetBoundingSphereRef().radius, &ground);
}

void TriggerSizedExplosion(const tagQN_3DQST& pose, float radius, const tagQN_3DVECTOR* ground) {
    const ExplosionPlacement placement = PlaceSizedExplosion(pose, radius, ground);
    WorldViewPort::Get().TriggerExplosion(*GetGameState(), placement.transform, placement.airborne,
                                          placement.sizeClass);
}

void ShowEquipBreakExplosion(const PlayerObject* player, std::int32_t) {
    if (!player) return;
    tagQN_3DSPHERE sphere{player->pose.translation, 1.0f};
    if (tagQN_3DSPHERE own; player->machineModel && player->machineModel->GetCurrentBoundingSphere(own)) {
        // The sphere's centre is relative to the model, so it is turned with the player before the
        // position is added. A radius of 8 is shown as 6.
        sphere.centre = player->pose.translation + player->pose.rotation.Rotate(own.centre);
        sphere.radius = own.radius * 0.75f;
    }
    WorldViewPort::Get().TriggerNormalExplosion(*GetGameState(), sphere.centre, sphere.radius, 1);
}

bool IsWithinChainReach(float distanceSq, std::uint32_t reach) {
    // Comparing squares avoids a root. The product is taken in 64 bits because a reach of 70000
    // already gives 4,900,000,000, more than 32 bits hold.
    const std::uint64_t reachSq = std::uint64_t{reach} * reach;
    return distanceSq <= static_cast<float>(reachSq);
}

void StartChainExplosion(const PlayerObject& player) {
    const PlayerObject* own = GetGameState()->GetOwnPlayer();
    if (!own ||
        own->TestFlags(PlayerObject::kNationalityMask) != player.TestFlags(PlayerObject::kNationalityMask))
        return;
    const VehicleTemplate* vehicle =
        OwnPlayerData().Registry().GetVehicleTemplate(static_cast<std::uint32_t>(player.installedForm));
    // An unknown vehicle has reach 0, which only a distance of exactly 0 satisfies.
    const std::uint32_t reach = vehicle ? vehicle->chainExplosionReach : 0;
    // A player off the list has no distance to the own player.
    if (player.tcbLink && IsWithinChainReach(player.tcbLink->distanceSq, reach))
        SessionPort::Get().RequestChainExplosion(static_cast<std::uint32_t>(player.installedForm));
}

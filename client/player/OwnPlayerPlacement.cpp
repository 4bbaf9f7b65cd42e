/*
 * Places the own player either by moving the world origin under it or by converting a world
 * position into the current origin's frame. Both ways also update the object data manager's player
 * position.
 */
#include "client/player/OwnPlayerPlacement.h"

#include "client/core/GameState.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/PlayerObject.h"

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
    // The collision jobs take this as the position at the start of the frame; left at the old
    // value, the jump would count as a movement step and be swept for collisions.
    if (state.objectDataManager) state.objectDataManager->SetPlayerPosition(local);
    return 1;
}

std::int32_t SetOwnPlayerWorldPosition(const tagQN_3DVECTOR& world) {
    GameState& state = *GetGameState();
    PlayerObject* own = state.GetOwnPlayer();
    if (!own) return 0;
    // Each axis formed exactly from the float and the 32-bit integer product, rounded once.
    const auto local = [&](float w, std::int32_t originKm) {
        // The unsigned product wraps instead of overflowing. With an origin of 12, a world
        // coordinate of 12345.5 becomes 345.5.
        const auto metres = static_cast<std::int32_t>(static_cast<std::uint32_t>(originKm) * 1000u);
        return static_cast<float>(double{w} - metres);
    };
    own->pose.translation = {local(world.x, state.worldOrigin.x), local(world.y, state.worldOrigin.y),
                             local(world.z, state.worldOrigin.z)};
    if (state.objectDataManager) state.objectDataManager->SetPlayerPosition(own->pose.translation);
    return 1;
}

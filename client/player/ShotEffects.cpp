#include "client/player/ShotEffects.h"

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/model/ModelObject.h"
#include "client/player/PlayerCollisionJobs.h"
#include "client/player/PlayerObject.h"
#include "client/world/coords/CollisionQueries.h"

namespace {

constexpr float kBurstSize = 30.0f;
constexpr std::uint32_t kCannonRow = 2;
constexpr std::uint32_t kSandPillarRow = 0;
constexpr float kOffGround = 0.1f;

bool HasMachine(const PlayerObject* player) { return player && player->machineModel; }

}  // namespace

void PlayerObject::FireWeaponEffect(const PlayerObject* shooter, const tagQN_3DQST& target, float b,
                                    std::int32_t guard) {
    if (HasMachine(shooter)) return;
    GameState& state = *GetGameState();
    const tagQN_3DVECTOR p = target.translation + target.rotation.Rotate({0.0f, b, 0.0f});
    WorldViewPort::Get().TriggerHitBurst(state, p, kBurstSize, kCannonRow, 1, 0.0f);
    if (guard) WorldViewPort::Get().SpawnGuardDust(state, p, kBurstSize);
}

void PlayMissEffect(const PlayerObject* target, const PlayerObject* shooter) {
    if (!target) return;
    GameState& state = *GetGameState();
    tagQN_3DQST q;
    q.translation = GetModelGroundPoint(*target);
    float r = 1.0f;
    if (target->machineModel) {
        r = target->machineModel->GetBoundingSphereRef().radius;
        q.rotation = target->pose.rotation;
    }
    if (!state.IsGroundArea()) return;
    const float k = 4.0f * r;
    float ground = q.translation.z;
    FindGroundHeightRaised(ground, q.translation.x, q.translation.y);
    if (q.translation.z - ground > kOffGround) return;
    if (HasMachine(shooter)) return;
    const tagQN_3DVECTOR back = q.rotation.Rotate({0.0f, -k, 0.0f});
    const tagQN_3DVECTOR p{q.translation.x + back.x, q.translation.y + back.y, ground};
    WorldViewPort::Get().TriggerSandPillar(state, p, kBurstSize, kSandPillarRow, 1, 0.0f);
}

#include "client/machine/FlyerCombat.h"

namespace {

int AcceptTarget(const LockOnEntry&) { return 0; }
void SearchNothing(std::int32_t) {}
float NoTime(const PlayerObject&, std::int32_t) { return 0.0f; }
int WeaponUsable(const PlayerObject&) { return 0; }
bool NoAimPoint(const LockOnEntry&, tagQN_3DQST&) { return false; }
void NoMuzzleEffect(const PlayerObject&, const tagQN_3DQST*) {}

constexpr FlyerCombatCalls kFirstVersions{AcceptTarget, AcceptTarget, SearchNothing, NoTime,
                                          NoTime,       WeaponUsable, NoAimPoint,    NoMuzzleEffect};

}  // namespace

FlyerCombatCalls& GetFlyerCombatCalls() {
    static FlyerCombatCalls calls = kFirstVersions;
    return calls;
}

void ResetFlyerCombatCalls() { GetFlyerCombatCalls() = kFirstVersions; }

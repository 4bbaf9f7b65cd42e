#pragma once
// Game-information handlers of combat: what each attack outcome does to the player objects, the journal,
// the HUD and the windows, and the release of the one attack in flight. Each answers whether it took its
// message.
#include <cstdint>

bool OnGameInfoAttackResult();
bool OnGameInfoAttackAroundResult();
bool OnGameInfoAttackItem();
bool OnGameInfoLockOnPlayerPacket();
bool OnGameInfoChainExplosion();

// The attacker starts its attack motion on the target.
void ApplyAttackStarter(std::uint32_t attackerId, std::uint32_t targetId, std::uint32_t weaponTemplateId,
                        std::uint16_t specialAttackId);
// The target shows the outcome: an evasion, a shield hit or break, damage or its machine going down.
void ApplyAttackOutcome(std::uint32_t attackerId, std::uint32_t targetId, bool hit, bool critical,
                        bool shieldInvolved, std::uint8_t blockerState);

#pragma once

#include "client/core/SessionPort.h"

// The session's side of the client hub's session port: it answers from the running client's session
// object, which GetClientSession makes on the first question.
class ClientSessionPort final : public SessionPort {
  public:
    const KQC_PlayerUtility* OwnPlayerData() override;
    std::uint32_t OwnPlayerId() override;
    std::uint32_t OwnUserId() override;
    std::uint16_t OwnNationality() override;
    void RequestChainExplosion(std::uint32_t templateId) override;
    void RequestLockOnPlayer(std::uint32_t playerId) override;
    void RequestSimplePlayerInfo(std::uint32_t playerId) override;
    void RequestGetOffVehicle() override;
    SessionServerNames ServerNames() override;
    tagQN_TCB* RequestAttack(std::uint32_t targetPlayerId, std::int32_t specialAttack) override;
    tagQN_TCB* RequestAttackItem(std::uint64_t itemId, std::int32_t specialAttack) override;
    bool SendActionInfo(std::int32_t action, float radius) override;
};

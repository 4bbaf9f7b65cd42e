#pragma once

#include <cstdint>
#include <string>

#include "client/protocol/VectorRecords.h"
#include "qn/math/QnMath.h"

struct tagQN_TCB;
struct PlayerLink;

// One player character in the world, the own one or another that the server reports: its identity, its
// flag word and its current pose in the local frame. The player's TCB holds it as its work object.
class PlayerObject {
  public:
    PlayerObject() = default;
    virtual ~PlayerObject() = default;
    PlayerObject(const PlayerObject&) = delete;
    PlayerObject& operator=(const PlayerObject&) = delete;

    void SetName(const char16_t* text) { name = text ? text : u""; }
    std::uint32_t TestFlags(std::uint32_t mask) const { return flags & mask; }
    std::uint32_t SetFlags(std::uint32_t mask, std::uint32_t value) {
        flags = (flags & ~mask) | (mask & value);
        return mask;
    }
    // The flag word's bits 24-31: the player's nationality code, 1 or 2.
    std::uint32_t NationalityCode() const { return flags >> 24; }

    // The pose as the protocol carries it: world coordinates and server rotation.
    void GetServerCoord(Vect3DB& position, Vect3D& rotation) const;

    std::int32_t userId = -1;
    std::u16string name;
    std::int32_t playerId = -1;
    std::uint32_t flags = 0;
    tagQN_3DQST pose;
    // 15 marks a server-driven character, 18 a boss.
    std::int32_t playerClass = 1;
    // Bits 0-2 movement, 3-5 stance, 6-7 weapon: what the own player did this frame.
    std::uint8_t frameFlags = 0;
    // The machine the player shows: its template (-1 none) and item.
    std::int32_t vehicleTemplateId = -1;
    std::uint64_t vehicleItemId = 0;
    // The player's entry in the game state's player list; null for the own player.
    PlayerLink* tcbLink = nullptr;
};

// What the game state's player list holds of a player: its id, its TCB (whose work object is the
// PlayerObject) and its squared distance to the own player.
struct PlayerLink {
    std::int32_t playerId = -1;
    tagQN_TCB* tcb = nullptr;
    float distanceSq = 0.0f;
};

#pragma once

#include <cstdint>
#include <vector>

class GameState;
struct PlayerLink;

// One target the own player's weapons are locked on: another player's machine (kind 0, by its entry in
// the game state's player list) or an object in the world (kind 1, by its instance id).
struct LockOnEntry {
    static constexpr std::int32_t kPlayer = 0;
    static constexpr std::int32_t kObject = 1;

    std::int32_t kind = kPlayer;
    PlayerLink* player = nullptr;
    std::uint64_t objectId = 0;
    // An object's template; -1 when it is looked up by the instance id.
    std::int32_t templateId = -1;
    // Set by the fire routines on the entry they shoot at.
    std::int32_t aimFlag = 0;
};

// The newest lock last.
using LockOnList = std::vector<LockOnEntry>;

// The own player's locks, kept in the game state.
LockOnList& GetLockOnList(GameState& state);
// The locks of GetGameState().
LockOnList& GetLockOnList();

// The one-shot check the own player posts into "2DObjectTask" each frame: locks whose target left the
// firing arc or range go. The arc and range come with the lock-on; until then no lock is dropped.
void LockOnReleaseCheckTcb();

// Takes out every lock on the object.
void RemoveObjectLockOns(LockOnList& list, std::uint64_t objectId);
// Takes out the first lock on the player; nothing when there is none.
void RemovePlayerLockOn(LockOnList& list, std::int32_t playerId);

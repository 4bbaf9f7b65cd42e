#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "qn/math/QnMath.h"

class GameState;
struct PlayerLink;

// One target the own player's weapons are locked on: another player's machine, by its entry in the game
// state's player list, or an object lying in the world, by its 64-bit instance id.
struct LockOnEntry {
    std::variant<PlayerLink*, std::uint64_t> target;
    // An object's template; -1 when it is looked up by the instance id.
    std::int32_t templateId = -1;
    // Set by the fire routines on the entry they shoot at.
    std::int32_t aimFlag = 0;

    static LockOnEntry OnPlayer(PlayerLink* link) { return {link}; }
    static LockOnEntry OnObject(std::uint64_t id, std::int32_t templateId) { return {id, templateId}; }
    // The locked player's entry, or null for an object.
    PlayerLink* Player() const {
        const auto* link = std::get_if<PlayerLink*>(&target);
        return link ? *link : nullptr;
    }
    // The locked object's id, or null for a player.
    const std::uint64_t* ObjectId() const { return std::get_if<std::uint64_t>(&target); }
    // Both lock the same player (by its id) or the same object.
    bool SameTarget(const LockOnEntry& other) const;
};

// The newest lock last.
using LockOnList = std::vector<LockOnEntry>;

// The own player's locks, kept in the game state.
LockOnList& GetLockOnList(GameState& state);
// The locks of GetGameState().
LockOnList& GetLockOnList();

// Why a target can or cannot be locked.
enum LockOnCheck : std::int32_t {
    kLockable = 0,
    kTargetInHumanForm = 1,
    kOutsideArc = 2,
    kOutOfRange = 3,
    kNotUnderCursor = 4,
    kInvalidTarget = 6,
};
LockOnCheck CheckLockOnTarget(const LockOnEntry& entry);
// The target's aim point projects within 25 pixels of the game state's cursor point.
LockOnCheck CheckTargetUnderCursor(const LockOnEntry& entry);
// Camps (33, 34), machines (40 to 46, 100 to 106) by the template id's kind.
bool IsLockableObjectKind(std::uint32_t templateId);

// Where a lock is aimed: an object's frame "chest", else "mainbody", else its root; a player's machine
// at its attach point 1, else the player's pose. False when the target cannot be found.
bool GetTargetAimPoint(const LockOnEntry& entry, tagQN_3DQST& out);

// A target the click could lock, with its squared distance from the own player.
struct LockOnCandidate {
    LockOnEntry entry;
    float distanceSq = 0.0f;
};
// Of the players' candidate, then the objects' of scale classes 1 and 2, the first unless a later one is
// nearer (on a tie the earlier stays); null when there is none.
const LockOnCandidate* ChooseLockOnCandidate(const std::array<std::optional<LockOnCandidate>, 3>& slots);

// The pilot clicked: of the players and the objects of scale classes 1 and 2 under the cursor that can be
// locked (out of range too, when allowOutOfRange is not 0), the nearest is locked and moved to the end of
// the list; a new lock plays its sound and tells the server. Without a weapon it posts
// "武器を装備してください" and locks nothing. True, with the lock in out, when a target was locked.
bool UpdateLockOn(LockOnEntry& out, std::int32_t allowOutOfRange);

// The one-shot check the own player posts into "2DObjectTask" each frame: locks whose target left the
// firing arc or range go (the range is not checked while a hand weapon is held), and every lock goes while
// battle mode is off.
void LockOnReleaseCheckTcb();

// Takes out every lock on the object.
void RemoveObjectLockOns(LockOnList& list, std::uint64_t objectId);
// Takes out the first lock on the player; nothing when there is none.
void RemovePlayerLockOn(LockOnList& list, std::int32_t playerId);

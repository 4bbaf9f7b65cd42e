#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "client/protocol/VectorRecords.h"
#include "qn/math/QnMath.h"

struct tagQN_TCB;
struct tagQNF_DRAWELEMENT;
struct tagQN_CONTROLTIMER;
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
    // Takes the pose the server reports. The mode (1 at once, 2 moving there) is the control state's to
    // follow; the pose is the one reached.
    void ApplyCoordData(const Vect3DB& position, const Vect3D& rotation, std::int32_t mode);

    // The flag word's marker bytes.
    static constexpr std::uint32_t kNationalityMask = 0xFF000000;
    static constexpr std::uint32_t kSexMask = 0xFF0000;
    void SetNationalityMarker(std::uint32_t nationality) {
        SetFlags(kNationalityMask, nationality == 1 ? 0x1000000 : 0x2000000);
    }
    void SetSexMarker(std::uint32_t sex) { SetFlags(kSexMask, sex == 1 ? 0x10000 : 0x20000); }

    // Status bits the notification handlers and control routines raise for the control sets to consume.
    enum Status : std::uint32_t {
        kChangeVehicle = 0x2,
        kWaitCancel = 0x4,
        kEquipChange = 0x8,
        kEquipBroken = 0x10,
        kDeath = 0x100,
        kDeathDown = 0x200,
        kRide = 0x400,
        kRideOk = 0x800,
        kGetOff = 0x1000,
        kGetOffOk = 0x2000,
        kRescue = 0x4000,
        kRescueOk = 0x8000,
        kTransport = 0x10000,
        kTransportOk = 0x20000,
        kAutoCruiseOk = 0x40000,
        kAutoCruiseMain = 0x80000,
        kChangeArea = 0x100000,
        kAttack = 0x1000000,
        kDamage = 0x2000000,
        kDamageCritical = 0x4000000,
        kEvade = 0x8000000,
        kShield = 0x10000000,
        kGesture = 0x40000000,
    };
    static constexpr int kStatusHistoryLines = 10;
    // Records the bit (one of the named ones; any other value is recorded as "?" and sets nothing) in the
    // status word and its history; internal marks a change the client made itself.
    static void AddStatus(PlayerObject* player, std::int32_t internal, std::uint32_t bit);
    // The same, with the value the bit's consumer reads (a gesture's action id).
    static void AddStatusWithValue(PlayerObject* player, std::int32_t internal, std::uint32_t bit,
                                   std::int32_t value);

    std::array<std::u16string, kStatusHistoryLines> statusHistory;
    std::int32_t statusHistoryNext = 0;
    std::int32_t statusHistoryCount = 0;
    std::int32_t userId = -1;
    std::u16string name;
    std::int32_t playerId = -1;
    std::uint32_t status = 0;
    std::uint32_t flags = 0;
    // The player's own timer, when its TCB made one.
    tagQN_CONTROLTIMER* controlTimer = nullptr;
    tagQN_3DQST pose;
    // 15 marks a server-driven character, 18 a boss.
    std::int32_t playerClass = 1;
    // Bits 0-2 movement, 3-5 stance, 6-7 weapon: what the own player did this frame.
    std::uint8_t frameFlags = 0;
    // The form the server reports and the form whose control set is installed.
    std::int32_t requestedForm = 0;
    std::int32_t installedForm = 0;
    // The machine the player shows: its template (-1 none) and item; and the machine whose model is
    // loaded.
    std::int32_t vehicleTemplateId = -1;
    std::uint64_t vehicleItemId = 0;
    std::int32_t loadedVehicleTemplateId = -1;
    std::uint8_t kindOfPlayer = 0;
    std::uint8_t actionState = 0;
    // Combat: the motion of the attack the player makes (1 a plain attack, 2 on the special attacks by
    // their slot in the weapon), whom it attacks and who attacked it last.
    std::int32_t attackMotion = 0;
    std::uint32_t attackTarget = 0xFFFFFFFF;
    // The world item the player attacks; 0 none.
    std::uint64_t attackTargetItem = 0;
    std::uint32_t lastAttacker = 0xFFFFFFFF;
    std::int32_t statusValue = 0;
    std::int32_t rank = 0;
    // The player's entry in the game state's player list; null for the own player.
    PlayerLink* tcbLink = nullptr;
    // The draw element the player shows now (its model's current level of detail), or null.
    tagQNF_DRAWELEMENT* drawElement = nullptr;
    tagQNF_DRAWELEMENT* GetCurrentDET() const { return drawElement; }
    const tagQN_3DQST& GetWorldTransform() const { return pose; }
};

// What the game state's player list holds of a player: its id, its TCB (whose work object is the
// PlayerObject) and its squared distance to the own player.
struct PlayerLink {
    std::int32_t playerId = -1;
    tagQN_TCB* tcb = nullptr;
    float distanceSq = 0.0f;
};

// A new player object, and a new entry of the player list left for the caller to fill (the player's id and
// TCB); each null when the memory cannot be had.
std::unique_ptr<PlayerObject> NewPlayerObject();
std::unique_ptr<PlayerLink> AllocSmallRecord();

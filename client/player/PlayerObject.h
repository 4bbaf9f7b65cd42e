#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "client/core/HudOverlay.h"
#include "client/protocol/VectorRecords.h"
#include "qn/math/QnMath.h"
#include "qn/time/QnControlTimer.h"

struct tagQN_TCB;
struct tagQNF_DRAWELEMENT;
struct PlayerLink;

class HumanModel;
class ModelObject;
class CXmObjectData;
class CXm3DObject;
struct IdLinkRecord;

// A control routine or an action-slot routine: it finds its player through RunningPlayer.
using PlayerRoutine = void (*)();

// One slot of a player's action-slot table: a routine, a state word (-1 after clearing) and the routine's
// own value (its step counter: 0 on entry, 10 while running, 99 when waiting or done).
struct PlayerActionSlot {
    PlayerRoutine routine = nullptr;
    std::int32_t state = -1;
    std::int32_t value = 0;
};

// One player character in the world, the own one or another that the server reports: its identity, its
// status bits with their history, the form it is in (0 no body, -1 human form, else the machine's
// template id) with that form's models, its pose and the poses the server reported, and the two routine
// tables the installed control set drives it through. Its TCB on the Player task owns it.
class alignas(64) PlayerObject {
  public:
    static constexpr std::int32_t kNoBody = 0;
    static constexpr std::int32_t kHumanForm = -1;
    static constexpr int kLayers = 2;
    static constexpr int kControlSlots = 5;
    static constexpr int kActionSlots = 3;
    // Layer 0 runs the human form, layer 1 a machine or no body.
    static constexpr int kHumanLayer = 0;
    static constexpr int kMachineLayer = 1;

    PlayerObject();
    virtual ~PlayerObject();
    PlayerObject(const PlayerObject&) = delete;
    PlayerObject& operator=(const PlayerObject&) = delete;

    // Player objects lie side by side in blocks of their own, in the order they were made, and a freed
    // one's place is the next one made: a frame walks every player in that order, and a fixed stride is
    // what the processor's prefetching follows (heap blocks of other sizes between them break it).
    static void* operator new(std::size_t bytes);
    static void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept;
    static void operator delete(void* memory, std::size_t bytes) noexcept;
    static void operator delete(void* memory, const std::nothrow_t&) noexcept;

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
    // Takes a server report: mode 0 places the player first (the own player moves the world origin to
    // it), 1 places it where the origin is, any other value is the next report of a running sequence.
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
    // Bits 24-31: events of one frame.
    static constexpr std::uint32_t kFrameEventBits = 0xFF000000;
    // Bits 1-19: the sequence events.
    static constexpr std::uint32_t kSequenceBits = 0x000FFFFE;
    static constexpr int kStatusHistoryLines = 10;
    // Records the bit (one of the named ones; any other value is recorded as "?" and sets nothing) in the
    // status word and its history; internal marks a change the client made itself.
    static void AddStatus(PlayerObject* player, std::int32_t internal, std::uint32_t bit);
    // The same, with the value the bit's consumer reads (a gesture's action id).
    static void AddStatusWithValue(PlayerObject* player, std::int32_t internal, std::uint32_t bit,
                                   std::int32_t value);
    static void AddStatusWithValue64(PlayerObject* player, std::int32_t internal, std::uint32_t bit,
                                     std::uint64_t value);

    // Forms.
    // The installed form when it is the requested one, else 0.
    std::int32_t GetSettledForm() const { return installedForm == requestedForm ? installedForm : kNoBody; }
    // What the player cache knows of the player: a settled human form, or none of it cached and no
    // machine in its cached coordinates.
    bool IsInHumanForm() const;
    bool IsInMachine() const;
    void ReleaseHumanModel();
    void ReleaseMachineModel();
    // Loads the models of the form unless another player's load holds the lock; the outcome is
    // loadedForm (0 when nothing was loaded).
    static void LoadFormModel(PlayerObject* player, std::int32_t form);
    // Counts a fresh load's settle frames down, then frees the load lock.
    static void StepFormSettle(PlayerObject* player);
    // Dresses the human model in the player's looks; in space in the faction's suit.
    static void SetupHumanWearModels(PlayerObject* player);

    // The shot of the shooter's weapon reaching the target pose: b ahead of it, with the dust of a guarded
    // hit when guard is 1. Without a shooter, or one without a machine model, a cannon hit shows there.
    // The shots of the shooters' weapons join when the weapon values are built.
    static void FireWeaponEffect(const PlayerObject* shooter, const tagQN_3DQST& target, float b,
                                 std::int32_t guard);

    // Control tables: layer 0 or 1, control slot 0-4, action slot 0-2.
    void SetControlRoutine(int layer, int slot, PlayerRoutine routine) {
        controlRoutines[layer][slot] = routine;
    }
    void CallControlRoutine(int layer, int slot) const {
        if (PlayerRoutine routine = controlRoutines[layer][slot]) routine();
    }
    void ClearControlRoutines();
    void SetActionSlot(int layer, int slot, PlayerRoutine routine, std::int32_t value);
    void SetActionSlotValue(int layer, int slot, std::int32_t value) {
        actionSlots_[layer][slot].value = value;
    }
    std::int32_t GetActionSlotValue(int layer, int slot) const { return actionSlots_[layer][slot].value; }
    const PlayerActionSlot& GetActionSlot(int layer, int slot) const { return actionSlots_[layer][slot]; }
    // Calls the layer's action slots in order; the empty routine is not called.
    void CallActionSlots(int layer) const {
        if (liveActionSlots_[layer] != 0) CallLiveActionSlots(layer);
    }
    void ClearActionSlots();

    // Motion support.
    void SetAcceleration(const tagQN_3DVECTOR& direction, float magnitude);
    void SetAccelerationVector(const tagQN_3DVECTOR& vector) { acceleration = vector; }
    tagQN_3DVECTOR GetAcceleration() const { return acceleration; }
    void ClearAcceleration() { acceleration = {}; }

    // Most of what every frame of a player reads and writes comes first, in the object's first four cache
    // lines (the object starts on one): its status, forms, interpolation, routine tables and poses. The
    // action slots, which most frames skip in one test, come after them.
    std::uint32_t status = 0;
    // Bit 0: a control sequence runs; bits 1-19: the status bits that may interrupt it.
    std::uint32_t sequenceMask = 0;
    // The form the server reports, the form whose control set is installed, 1 while a fresh load settles,
    // and the form whose models are loaded (0 none).
    std::int32_t requestedForm = kNoBody;
    std::int32_t installedForm = kNoBody;
    std::int32_t formSettling = 0;
    std::int32_t loadedForm = kNoBody;
    std::int32_t machineLayerActive = 0;
    std::int32_t formSettleFrames = 0;
    // Seconds between the two latest server poses; 0 means no interpolation.
    float interpDuration = 0.0f;
    float interpProgress = 0.0f;
    // The player's own timer, when its TCB made one; it measures the time between server reports.
    std::unique_ptr<tagQN_CONTROLTIMER> controlTimer;
    PlayerRoutine controlRoutines[kLayers][kControlSlots] = {};

  private:
    // Out of line, so that the callers' frames stay short when no slot is live.
    [[gnu::noinline]] void CallLiveActionSlots(int layer) const;

    // Per layer, a bit for each action slot whose routine is set and not the empty routine: a frame whose
    // slots are all empty skips them in one test.
    std::uint8_t liveActionSlots_[kLayers] = {};

  public:
    // Accumulated during a frame, used by control slot 4 and cleared. The rotation starts on 16 bytes: the
    // follow routine stores it in one piece that stays within a cache line, and the turn routine's read of
    // it is served straight from that store.
    alignas(16) tagQN_QUATERNION rotationDelta;
    tagQN_3DVECTOR displacement;
    tagQN_3DQST pose;
    tagQN_3DQST serverPose;

  private:
    PlayerActionSlot actionSlots_[kLayers][kActionSlots];

  public:
    std::array<std::u16string, kStatusHistoryLines> statusHistory;
    std::int32_t statusHistoryNext = 0;
    std::int32_t statusHistoryCount = 0;
    std::int32_t userId = -1;
    // The account's user type; 15 refuses every trade request.
    std::int32_t userType = 0;
    std::u16string name;
    std::int32_t playerId = -1;
    std::uint32_t flags = 0;
    // The player's entry of the game state's player list; made with the TCB, freed at its end.
    PlayerLink* tcbLink = nullptr;
    // The picking registration of the installed form's draw element; null without a body.
    CXmObjectData* pickEntry = nullptr;
    // The IDLink entry of the machine; null in human form.
    const IdLinkRecord* machineRecord = nullptr;
    std::unique_ptr<HumanModel> humanModel;
    float humanLoadSeconds = 0.0f;
    std::unique_ptr<ModelObject> machineModel;
    float machineLoadSeconds = 0.0f;
    // The draw element the player shows now (its model's current level of detail), or null.
    tagQNF_DRAWELEMENT* drawElement = nullptr;
    // The installed model's 3D object: the frame's draw and collision jobs run only while it is set.
    CXm3DObject* model3D = nullptr;
    float tcbStartTime = 0.0f;
    float stateTimer = 0.0f;
    // From the older to the newer server pose: rotation, unit scale, translation.
    tagQN_3DQST serverDelta;
    tagQN_3DVECTOR checkpointPosition;
    tagQN_L3DVECTOR checkpointOrigin{};
    tagQN_3DQST prevServerPose;
    // The serverDelta translation in the axes of the older server rotation.
    tagQN_3DVECTOR serverLocalVelocity;
    tagQN_3DQST targetPose;
    float speed = 0.0f;
    float prevSpeed = 0.0f;
    // Body axes: x sideways, y forward, z up.
    tagQN_3DVECTOR localVelocity;
    tagQN_3DVECTOR acceleration;
    float heightAboveGround = 0.0f;
    float aimWeight = 0.0f;
    std::uint32_t comboCount = 0;
    std::int32_t stateAccumHold = 0;
    float stateAccum = 0.0f;
    float boostTime = 0.0f;
    // The machine control's transform records; emptied at every form change.
    std::vector<tagQN_3DRST> poseHistory;
    // Who hit this player last, -1 none.
    std::int32_t attackerId = -1;
    std::uint32_t machineFlags = 0;
    std::uint32_t controlBits = 0;
    // 1 after a transport, 2 after a rescue, 3 after an arrival at a landing point, 0 otherwise.
    std::int32_t rideMode = 0;
    std::int32_t statusValue = 0;
    std::int32_t statusValueHigh = 0;
    std::int32_t rank = 0;
    // 15 marks a server-driven character, 18 a boss.
    std::int32_t playerClass = 1;
    // Bits 0-2 movement, 3-5 stance, 6-7 weapon: what the own player did this frame, or what the server
    // reported of another.
    std::uint8_t frameFlags = 0;
    // The id of the player's machine item: all ones until known.
    std::uint64_t objectId = ~std::uint64_t{0};
    std::uint8_t kindOfPlayer = 0;
    std::uint8_t actionState = 0;
    // Combat: the motion of the attack the player makes (1 a plain attack, 2 on the special attacks by
    // their slot in the weapon) and whom it attacks.
    std::int32_t attackMotion = 0;
    std::uint32_t attackTarget = 0xFFFFFFFF;
    // The world item the player attacks; 0 none.
    std::uint64_t attackTargetItem = 0;
    // The HUD's overlays over the player (made by the HUD on first use), released at the TCB's end.
    std::unique_ptr<HudOverlay> hudOverlay;

    tagQNF_DRAWELEMENT* GetCurrentDET() const { return drawElement; }
    const tagQN_3DQST& GetWorldTransform() const { return pose; }
    bool IsMachineLoaded() const { return loadedForm != kNoBody && loadedForm != kHumanForm; }
};

// The player whose TCB is running: the one a control routine works on.
PlayerObject* RunningPlayer();

// What the game state's player list holds of a player: its id, its TCB (whose work object is the
// PlayerObject) and its squared distance to the own player.
struct PlayerLink {
    std::int32_t playerId = -1;
    tagQN_TCB* tcb = nullptr;
    float distanceSq = 0.0f;

    // The player-list sort's two partition tests: farther and nearer by distanceSq, false when equal.
    bool IsFartherThan(const PlayerLink& other) const { return distanceSq > other.distanceSq; }
    bool IsNearerThan(const PlayerLink& other) const { return distanceSq < other.distanceSq; }
};

// A new player object, and a new entry of the player list left for the caller to fill (the player's id and
// TCB); each null when the memory cannot be had.
std::unique_ptr<PlayerObject> NewPlayerObject();
std::unique_ptr<PlayerLink> AllocSmallRecord();

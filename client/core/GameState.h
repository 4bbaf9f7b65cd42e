#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "client/core/GameClock.h"
#include "client/core/LogFile.h"
#include "client/core/TaskPair.h"
#include "qn/math/QnMath.h"
#include "qn/random/QnRandom.h"
#include "qn/time/QnControlTimer.h"

struct tagQN_TASK;
struct tagQN_TCB;
struct tagQN_STATEBLOCK;
class ObjectDataManager;
struct tagQN_RESTORECALLBACK;
class AreaTable;
class PlayerObject;
struct GameSceneObject;
struct PlayerLink;

// A loaded background set piece (a parked ship or vehicle, a terrain object): its serial and the TCB whose
// work it is.
struct BackObjectListEntry {
    int32_t serial = 0;
    tagQN_TCB* tcb = nullptr;
};

// The client's one central object: the scene machine's scene and result, the top-level tasks, the flag
// word, the current area, the clocks, the random source and the journal log, and the parts the higher
// layers keep here. Built by the first GetGameState, destroyed once by DestroyGameState at the end of the
// Main task.
class GameState {
  public:
    // Task slots, in their order.
    enum TaskSlot : int32_t {
        SlotMain,
        SlotSpare1,
        SlotLogon,
        SlotCom,
        SlotControl,
        SlotPlayer,
        SlotCamera,
        SlotLight,
        SlotRend3DBs,
        SlotRend3DGbs,
        SlotRend3DGs,
        SlotRend3DRadar,
        SlotRendWin,
        SlotRendDbg,
        SlotPresent,
        SlotSpare2,
        SlotRendTown,
        SlotCommunication,
        SlotRend3DFx,
        SlotCollision,
        SlotItemObject,
        SlotSound,
        SlotRequest,
        SlotRend2D,
        SlotRendClear,
        Slot2DObjectTask,
        TaskSlotCount
    };

    // Area numbers below this one are ground areas; from it to kLastSpaceArea space areas.
    static constexpr uint32_t kFirstSpaceArea = 42;
    static constexpr uint32_t kLastSpaceArea = 50;
    static constexpr uint32_t kNoArea = 0xFFFFFFFF;

    GameState();
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    bool TestFlags(uint32_t mask) const { return (flags & mask) == mask; }
    // on = 1 sets the bits, any other value clears them.
    void SetFlags(uint32_t mask, int32_t on);

    PlayerObject* GetOwnPlayer() const { return ownPlayer; }
    void SetOwnPlayer(PlayerObject* player) { ownPlayer = player; }

    uint32_t GetAreaNumber() const { return areaNumber; }
    bool IsGroundArea() const { return areaNumber < kFirstSpaceArea; }
    bool IsSpaceArea() const { return areaNumber >= kFirstSpaceArea && areaNumber <= kLastSpaceArea; }

    void OpenJournalLog();
    void CloseJournalLog();

    // The part of type T that a higher layer keeps in the game state (render's view state, the lock-on
    // list, the object directory): made on first use, destroyed with the game state in the reverse order of
    // making. Each owning folder reaches its parts through an accessor of its own.
    template <class T>
    T& Part();
    // The part when it is made and not yet destroyed; null otherwise (nothing is made). What only undoes
    // work on a part (a removal, a deletion) asks this, so that a teardown never makes a part anew.
    template <class T>
    T* FindPart();

    // Scene machine: 0 title, 1 logon, 2 game, 9999 quit; the result 0 while the scene runs.
    int32_t sceneNumber = 0;
    int32_t sceneResult = 0;
    int32_t thirdWord = 0;
    float firstFloat = 0.0f;
    tagQN_TASK* tasks[TaskSlotCount] = {};
    // "EarthScreenSpace" (0) and "ScreenSpace" (1), made by the back-scene render task.
    TaskPair* screenSpacePair = nullptr;
    void* secondPointer = nullptr;
    uint32_t wordAfterCameras = 0;
    uint32_t flags = 0;
    uint32_t wordAfterFlags = 0;
    // Kilometres; set by the area transfers.
    tagQN_L3DVECTOR worldOrigin{};
    ObjectDataManager* objectDataManager = nullptr;
    AreaTable* areaTable = nullptr;
    tagQN_CONTROLTIMER controlTimer;
    tagQN_RANDOM random;
    // 1 while the frame-rate overlay is shown.
    int32_t frameRateDisplay = 0;
    // Run by the engine when it has restored the graphics device.
    tagQN_RESTORECALLBACK* deviceRestore = nullptr;
    PlayerObject* ownPlayer = nullptr;
    // Every other player in the area, nearest first.
    std::vector<PlayerLink*> playerList;
    uint32_t wordAfterOwnPlayer = 0;
    GameClock gameClock;
    uint32_t areaNumber = kNoArea;
    LogFile journalLog;
    // 1 after the player left a game: the next logon scene skips the guideline panel.
    int32_t skipGuideline = 0;
    // 1 once the game server accepted the login.
    int32_t gameLoginFlag = 0;
    // The cursor in client pixels as of the Control TCB's last poll; picking and the lock-on read it.
    int32_t cursorPoint[2] = {};
    // "default.rss", "font_window.rss", "font_ime.rss", "globalmappnt.rss".
    tagQN_STATEBLOCK* stateBlocks[4] = {};
    uint32_t sixteenWords[16] = {};
    // 0 no session, 2 in session, 3 leaving.
    int32_t GameSessionPhase = 0;
    // The running game scene's object; null outside the game scene.
    GameSceneObject* currentScene = nullptr;
    // The background set pieces while loaded, in loading order.
    std::vector<BackObjectListEntry> backObjectList;

  private:
    // One made part: its type's key, the object and how it is deleted.
    struct PartSlot {
        const void* key;
        void* object;
        void (*destroy)(void*);
    };
    // A type's key is the address of its own instance of this variable: no type information needed. Not
    // const, so that no linker folds two of them into one.
    template <class T>
    static inline char partKey_ = 0;

    void DestroyParts();

    std::vector<PartSlot> parts_;
};

template <class T>
T* GameState::FindPart() {
    for (const PartSlot& slot : parts_) {
        if (slot.key == &partKey_<T>) return static_cast<T*>(slot.object);
    }
    return nullptr;
}

template <class T>
T& GameState::Part() {
    if (T* made = FindPart<T>()) return *made;
    // Listed once made: a part that T's constructor makes is listed before T and so outlives it.
    auto part = std::make_unique<T>();
    parts_.push_back({&partKey_<T>, part.get(), [](void* object) { delete static_cast<T*>(object); }});
    return *part.release();
}

GameState* GetGameState();
// The game state when it exists; null otherwise (nothing is created).
GameState* FindGameState();
// The game state's task in the slot; null without a game state or task.
tagQN_TASK* FindGameTask(GameState::TaskSlot slot);
void DestroyGameState();

// The scene number and result, through the accessors shared with the scene code.
// The game server has accepted the player: the session is in the game (mode 2) and the game scene goes on.
void SetGameModeInGame();

int32_t GetLeadingInt(const GameState* state);
void SetLeadingInt(GameState* state, int32_t value);
int32_t GetSecondMember(const GameState* state);
void SetSecondWord(GameState* state, int32_t value);

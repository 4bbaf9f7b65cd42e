#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "client/core/GameClock.h"
#include "client/core/LogFile.h"
#include "client/core/TaskPair.h"
#include "client/player/LockOnList.h"
#include "client/render/Backgrounds.h"
#include "client/render/CameraControl.h"
#include "client/render/Cameras.h"
#include "client/render/EffectManager.h"
#include "client/render/sound/BgmAreaMap.h"
#include "client/render/sound/BgmPlayer.h"
#include "client/render/sound/SoundEffectTable.h"
#include "qn/math/QnMath.h"
#include "qn/random/QnRandom.h"
#include "qn/time/QnControlTimer.h"

struct tagQN_TASK;
struct tagQN_STATEBLOCK;
class ObjectDataManager;
class ObjectDirectory;
struct tagQN_RESTORECALLBACK;
class AreaTable;
class PlayerObject;
struct GameSceneObject;
struct PlayerLink;

// The client's one central object: the scene machine's scene and result, the top-level tasks, the flag
// word, the current area, the clocks, the random source and the journal log. Built by the first
// GetGameState, destroyed once by DestroyGameState at the end of the Main task.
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
    // The own player's pose; the identity when there is no own player.
    tagQN_3DQST GetOwnPlayerTransform() const;
    // The player with the id: from 0 the own player is checked first, from 1 only the player list.
    PlayerObject* FindPlayer(int32_t playerId, int32_t start) const;

    uint32_t GetAreaNumber() const { return areaNumber; }
    bool IsGroundArea() const { return areaNumber < kFirstSpaceArea; }
    bool IsSpaceArea() const { return areaNumber >= kFirstSpaceArea && areaNumber <= kLastSpaceArea; }

    void OpenJournalLog();
    void CloseJournalLog();

    // Scene machine: 0 title, 1 logon, 2 game, 9999 quit; the result 0 while the scene runs.
    int32_t sceneNumber = 0;
    int32_t sceneResult = 0;
    int32_t thirdWord = 0;
    float firstFloat = 0.0f;
    tagQN_TASK* tasks[TaskSlotCount] = {};
    // "EarthScreenSpace" (0) and "ScreenSpace" (1), made by the back-scene render task.
    TaskPair* screenSpacePair = nullptr;
    void* secondPointer = nullptr;
    CameraRecord cameras[kCameraCount];
    CameraControl cameraControl;
    uint32_t wordAfterCameras = 0;
    BackgroundSlots backgrounds;
    uint32_t flags = 0;
    uint32_t wordAfterFlags = 0;
    // Kilometres; set by the area transfers.
    tagQN_L3DVECTOR worldOrigin{};
    ObjectDataManager* objectDataManager = nullptr;
    // The world's objects other than players; none before the world is loaded.
    std::unique_ptr<ObjectDirectory> objectDirectory;
    AreaTable* areaTable = nullptr;
    EffectManager effectManager;
    tagQN_CONTROLTIMER controlTimer;
    tagQN_RANDOM random;
    // 1 while the frame-rate overlay is shown.
    int32_t frameRateDisplay = 0;
    // Run by the engine when it has restored the graphics device.
    tagQN_RESTORECALLBACK* deviceRestore = nullptr;
    PlayerObject* ownPlayer = nullptr;
    // Every other player in the area, nearest first.
    std::vector<PlayerLink*> playerList;
    LockOnList lockOnList;
    uint32_t wordAfterOwnPlayer = 0;
    GameClock gameClock;
    uint32_t areaNumber = kNoArea;
    LogFile journalLog;
    // Replaceable, so a test can listen to what is played.
    std::unique_ptr<SoundEffectTable> soundEffects;
    std::unique_ptr<BgmPlayer> bgmPlayer;
    std::unique_ptr<BgmAreaMap> bgmAreas;
    // 1 once the game server accepted the login.
    int32_t gameLoginFlag = 0;
    // "default.rss", "font_window.rss", "font_ime.rss", "globalmappnt.rss".
    tagQN_STATEBLOCK* stateBlocks[4] = {};
    uint32_t sixteenWords[16] = {};
    // 0 no session, 2 in session, 3 leaving.
    int32_t GameSessionPhase = 0;
    // The running game scene's object; null outside the game scene.
    GameSceneObject* currentScene = nullptr;
};

GameState* GetGameState();
// The game state when it exists; null otherwise (nothing is created).
GameState* FindGameState();
void DestroyGameState();

// The scene number and result, through the accessors shared with the scene code.
// The game server has accepted the player: the session is in the game (mode 2) and the game scene goes on.
void SetGameModeInGame();

int32_t GetLeadingInt(const GameState* state);
void SetLeadingInt(GameState* state, int32_t value);
int32_t GetSecondMember(const GameState* state);
void SetSecondWord(GameState* state, int32_t value);

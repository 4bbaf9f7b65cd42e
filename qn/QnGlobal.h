#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/WindowMessages.h"
#include "qn/math/QnMath.h"

// The engine's settings block: start-up values written by the application, the engine's objects, and the
// values of the running frame. One block lives for the whole program; QN::g_pGlobal points at it.

namespace platform {
class AppWindow;
}

class CQnTask;
class CQnPath;
class CQnFile;
class CQnObject;
class QnFileSystem;
struct tagQN_TASK;
struct tagQN_TCB;
struct tagQN_CONTROLTIMER;
// Objects of the graphics, 2D, audio and input services; the block only carries their pointers.
class CQnGraphics;
class CQnfHierarchy;
class CQnDraw2D;
class tagQN_SPRITESET;
class tagQN_FONTSET;
class CQnAudio;
class CQnInput;
class CQnMsgProc;

// The routine of one frame returns the routine of the next one. The wrapper breaks the recursion in the
// type; a plain function pointer converts to it.
struct QnFrameRoutine;
using QnFrameFunction = QnFrameRoutine (*)();
struct QnFrameRoutine {
    QnFrameFunction function = nullptr;
    QnFrameRoutine(QnFrameFunction f = nullptr) : function(f) {}
};

// The flag word.
constexpr uint32_t EngineFlagActive = 0x1;
constexpr uint32_t EngineFlagSizing = 0x2;
constexpr uint32_t EngineFlagReady = 0x4;
constexpr uint32_t EngineFlagWindowed = 0x8;
constexpr uint32_t EngineFlagMultiInstance = 0x80;
constexpr uint32_t EngineFlagNoCursorHide = 0x100;
constexpr uint32_t EngineFlagMathError = 0x10000;
// Toggles every 0.5 s of frame time.
constexpr uint32_t EngineFlagBlink = 0x20000;

// Bit 0 of the block's style word: the dimmer of two colour sets (the radar's). The application sets it;
// the engine never does.
constexpr uint32_t EngineStyleDim = 0x1;

struct tagQN_DISPLAYMODE {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t refreshRate = 0;
    uint32_t format = 0;
};

// One of the shell's loop timers: the engine gives the interval, the shell the id.
struct tagQN_LOOPTIMER {
    uint32_t intervalMs = 0;
    uintptr_t id = 0;
};

struct tagQN_GLOBAL {
    // Window and display, written by the application at start-up.
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    int32_t displayValues[3] = {};
    uint32_t extraWords[2] = {};
    float extraFactor = 0.0f;
    int32_t extraCount = 0;
    // Far and near view distances and a third distance; the world scales the first two around previews.
    float viewDistances[3] = {};
    uint32_t windowStyle = 0;
    std::u16string windowTitle;
    std::u16string mutexName;
    uint16_t iconId = 0;
    int32_t savedDrive = 0;
    char16_t savedDirectory[260] = {};
    platform::Rect windowRect;
    platform::Rect clientRect;
    std::vector<uint16_t> removedMenuCommands;
    // The loops' frame intervals: a minimised client runs ten frames a second, one in a menu or a size
    // loop sixty.
    tagQN_LOOPTIMER minimizedTimer{100};
    tagQN_LOOPTIMER inactiveTimer{16};
    tagQN_LOOPTIMER menuTimer{16};
    uint8_t lastAcLineStatus = 255;
    uint32_t lastBatteryLifeTime = 0xFFFFFFFF;
    uint32_t lastBatteryFullLifeTime = 0xFFFFFFFF;
    platform::AppWindow* pWindow = nullptr;
    uint32_t screenWidth = 0;
    uint32_t screenHeight = 0;
    uint32_t backBufferWidth = 0;
    uint32_t backBufferHeight = 0;
    bool windowed = true;
    tagQN_DISPLAYMODE displayMode;

    uint32_t flags = 0;
    // Display style bits, apart from the state flags: EngineStyleDim asks for the dimmer colour sets.
    uint32_t styleFlags = 0;

    // Hooks. The app-init callback runs on the first frame and returns the first per-frame routine.
    QnFrameFunction pAppInit = nullptr;
    // Consulted by the application on a close request; 0 refuses. The engine only stores it.
    int (*pCloseQuery)() = nullptr;
    // Bits 1 left, 2 right, 4 middle: double clicks since the last input refresh.
    uint32_t doubleClickWord = 0;

    // Engine objects. QnInitialize fills the ones it makes; a file system set before it is used as is.
    CQnTask* pTask = nullptr;
    CQnPath* pPath = nullptr;
    CQnFile* pFile = nullptr;
    QnFileSystem* pFileSystem = nullptr;
    CQnObject* pObject = nullptr;
    tagQN_CONTROLTIMER* pTimer = nullptr;
    CQnGraphics* pGraphics = nullptr;
    CQnfHierarchy* pHierarchy = nullptr;
    CQnDraw2D* pDraw2D = nullptr;
    tagQN_SPRITESET* pSpriteSet = nullptr;
    tagQN_FONTSET* pFontSet = nullptr;
    CQnAudio* pAudio = nullptr;
    CQnInput* pInput = nullptr;
    CQnMsgProc* pMsgProc = nullptr;

    // The running frame: its length, rate and the audio clock (QnGetAudioTime) as it began. A routine that
    // reads many timers in a frame reads them at that clock (tagQN_CONTROLTIMER::ReadAt), so they agree.
    float frameTime = 0.0f;
    float frameRate = 0.0f;
    uint64_t frameClock100ns = 0;
    tagQN_TASK* pCurrentTask = nullptr;
    tagQN_TCB* pCurrentTcb = nullptr;
    void* pCurrentWork = nullptr;
    tagQN_3DVECTOR cameraPosition;
    tagQN_3DVECTOR cameraReference[2];
};

namespace QN {
extern tagQN_GLOBAL* g_pGlobal;
}
// The spelling some callers use.
inline tagQN_GLOBAL*& QN_g_pGlobal = QN::g_pGlobal;

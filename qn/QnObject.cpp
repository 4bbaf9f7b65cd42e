#include "qn/QnObject.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/text/Utf8.h"
#include "platform/window/AppWindow.h"
#include "qn/QnDebug.h"
#include "qn/audio/QnAudio.h"
#include "qn/audio/QnRecordingAudioDevice.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/file/QnDiskFileSystem.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnPath.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/gl/GlBackEnd.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/input/QnInput.h"
#include "qn/input/QnMsgProc.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"
#include "qn/time/QnControlTimer.h"

namespace {

constexpr float kBlinkHalfPeriod = 0.5f;
// Weight of the newest frame in the smoothed frame time behind the frame rate.
constexpr float kRateSmoothing = 0.1f;

// What QnInitialize made, released by QnTerminate.
struct EngineObjects {
    std::unique_ptr<CQnTask> task;
    std::unique_ptr<CQnPath> path;
    std::unique_ptr<QnFileSystem> fileSystem;
    std::unique_ptr<CQnFile> file;
    std::unique_ptr<CQnObject> object;
    std::unique_ptr<tagQN_CONTROLTIMER> timer;
    std::unique_ptr<CQnInput> input;
    std::unique_ptr<CQnMsgProc> msgProc;
    std::unique_ptr<CQnAudio> audio;
    std::unique_ptr<CQnGraphics> graphics;
    std::unique_ptr<CQnDraw2D> draw2D;
    std::unique_ptr<tagQN_SPRITESET> spriteSet;
    std::unique_ptr<tagQN_FONTSET> fontSet;
    std::unique_ptr<CQnfHierarchy> hierarchy;
};

// Never destroyed by the program's exit: QnTerminate releases the objects, and a process that ends without
// it (a library ending it on a lost display) must not run the game's teardown after the game's own
// objects are gone.
EngineObjects& Engine() {
    static EngineObjects* const objects = new EngineObjects;
    return *objects;
}

}  // namespace

CQnObject::CQnObject(tagQN_GLOBAL* block) : block_(block) {}

int CQnObject::MainLoop() {
    tagQN_GLOBAL& block = block_ ? *block_ : *QN::g_pGlobal;
    MeasureFrame(block);
    if (block.pInput) {
        block.pInput->Refresh(block.pWindow, block.doubleClickWord);
        block.doubleClickWord = 0;
    }
    if (!started_) {
        started_ = true;
        if (!block.pAppInit) return 0;
        routine_ = block.pAppInit();
    }
    if (!routine_.function) return 0;
    routine_ = routine_.function();
    ++frameCount_;
    return routine_.function ? 1 : 0;
}

void CQnObject::Reset() { *this = CQnObject(block_); }

void CQnObject::MeasureFrame(tagQN_GLOBAL& block) {
    const uint64_t now = QnGetAudioTime();
    // The first frame has no previous one to measure from.
    const float seconds =
        started_ ? static_cast<float>(now > lastFrame100ns_ ? now - lastFrame100ns_ : 0) / 1e7f : 0.0f;
    lastFrame100ns_ = now;
    block.frameClock100ns = now;
    block.frameTime = seconds;
    if (seconds > 0.0f) {
        smoothedFrameTime_ = smoothedFrameTime_ == 0.0f
                                 ? seconds
                                 : smoothedFrameTime_ + (seconds - smoothedFrameTime_) * kRateSmoothing;
        block.frameRate = 1.0f / smoothedFrameTime_;
    }
    blinkSeconds_ += seconds;
    while (blinkSeconds_ >= kBlinkHalfPeriod) {
        blinkSeconds_ -= kBlinkHalfPeriod;
        block.flags ^= EngineFlagBlink;
    }
}

int QnInitialize(platform::AppWindow* window) {
    tagQN_GLOBAL& block = *QN::g_pGlobal;
    EngineObjects& engine = Engine();
    QnClearLastError();
    if (window) block.pWindow = window;
    if (!block.pFileSystem) {
        std::error_code error;
        const std::filesystem::path root = std::filesystem::current_path(error);
        if (error) {
            QnSetLastError("the working folder cannot be read");
            return 0;
        }
        engine.fileSystem = std::make_unique<QnDiskFileSystem>(root);
        block.pFileSystem = engine.fileSystem.get();
    }
    if (!block.pTask) block.pTask = (engine.task = std::make_unique<CQnTask>(&block)).get();
    if (!block.pPath) block.pPath = (engine.path = std::make_unique<CQnPath>()).get();
    if (!block.pFile) block.pFile = (engine.file = std::make_unique<CQnFile>(*block.pFileSystem)).get();
    if (!block.pObject) block.pObject = (engine.object = std::make_unique<CQnObject>(&block)).get();
    // The engine's timer runs from the start: the animations read their time from it.
    if (!block.pTimer) {
        block.pTimer = (engine.timer = std::make_unique<tagQN_CONTROLTIMER>()).get();
        block.pTimer->Control(tagQN_CONTROLTIMER::kRestart);
    }
    if (!block.pInput) block.pInput = (engine.input = std::make_unique<CQnInput>()).get();
    if (!block.pMsgProc) block.pMsgProc = (engine.msgProc = std::make_unique<CQnMsgProc>()).get();
    // A window on a display is heard through OpenAL; a headless one keeps what it would have played.
    if (!block.pAudio) {
        const bool audible = block.pWindow && block.pWindow->HasDisplay();
        engine.audio = std::make_unique<CQnAudio>(audible ? CreateOpenAlAudioDevice()
                                                          : std::make_unique<QnRecordingAudioDevice>());
        block.pAudio = engine.audio.get();
    }
    if (!block.pGraphics) {
        const uint32_t width = block.clientWidth > 0 ? uint32_t(block.clientWidth) : 800;
        const uint32_t height = block.clientHeight > 0 ? uint32_t(block.clientHeight) : 600;
        // A window on a display is drawn through OpenGL; a headless one records what it would have drawn.
        std::unique_ptr<QnDeviceBackEnd> backEnd;
        if (block.pWindow && block.pWindow->HasDisplay()) {
            std::string reason;
            backEnd = CreateOpenGlBackEnd(block.pWindow->CreateGlSurface(), &reason);
            if (!backEnd) {
                QnSetLastError("no 3D device: " + reason);
                return 0;
            }
        } else {
            // A display-less run keeps no calls; tests that read them switch keepCalls on.
            auto recording = std::make_unique<QnRecordingBackEnd>();
            recording->keepCalls = false;
            backEnd = std::move(recording);
        }
        engine.graphics = std::make_unique<CQnGraphics>(std::move(backEnd), width, height);
        block.pGraphics = engine.graphics.get();
    }
    if (!block.pDraw2D) block.pDraw2D = (engine.draw2D = std::make_unique<CQnDraw2D>(*block.pGraphics)).get();
    if (!block.pHierarchy)
        block.pHierarchy = (engine.hierarchy = std::make_unique<CQnfHierarchy>(*block.pGraphics)).get();
    if (!block.pFontSet) {
        // Display-less runs measure with the fixed metrics and draw no glyphs.
        const bool drawn = block.pWindow && block.pWindow->HasDisplay();
        engine.fontSet = std::make_unique<tagQN_FONTSET>(
            *block.pGraphics, *block.pDraw2D,
            drawn ? tagQN_FONTSET::Metrics::Faces : tagQN_FONTSET::Metrics::Fixed);
        block.pFontSet = engine.fontSet.get();
    }
    if (!block.pSpriteSet) {
        block.pSpriteSet =
            (engine.spriteSet = std::make_unique<tagQN_SPRITESET>(*block.pGraphics, *block.pDraw2D)).get();
    }
    block.flags |= EngineFlagReady;
    return 1;
}

void QnTerminate() {
    tagQN_GLOBAL& block = *QN::g_pGlobal;
    EngineObjects& engine = Engine();
    if (block.pTask) block.pTask->DeleteAllTask();
    block.flags &= ~EngineFlagReady;
    // Only what the engine made is released; objects the application set stay its own.
    auto release = [](auto*& slot, auto& owned) {
        if (owned && slot == owned.get()) slot = nullptr;
        owned.reset();
    };
    release(block.pHierarchy, engine.hierarchy);
    release(block.pFontSet, engine.fontSet);
    release(block.pSpriteSet, engine.spriteSet);
    release(block.pDraw2D, engine.draw2D);
    release(block.pGraphics, engine.graphics);
    release(block.pAudio, engine.audio);
    release(block.pMsgProc, engine.msgProc);
    release(block.pInput, engine.input);
    release(block.pTimer, engine.timer);
    release(block.pObject, engine.object);
    release(block.pFile, engine.file);
    release(block.pPath, engine.path);
    release(block.pTask, engine.task);
    release(block.pFileSystem, engine.fileSystem);
}

void QnOutputErrorMessage() {
    const std::string_view text = QnGetLastError();
    if (text.empty()) return;
    const std::u16string line = u"qn: " + platform::Utf8ToUtf16(text) + u"\n";
    QnOutputDebugString(line.c_str());
}

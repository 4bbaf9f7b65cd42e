#pragma once

#include <cstdint>

#include "qn/QnGlobal.h"
#include "qn/QnLastError.h"

// The frame loop. The application calls MainLoop once per frame; the first call runs the settings block's
// app-init callback, which returns the per-frame routine, and then that routine in the same call. Each
// later call runs the current per-frame routine and keeps its result as the next one. Before the routine
// the engine measures the frame time on the engine clock and updates the frame rate and the blink flag.
class CQnObject {
  public:
    // Null: whichever block QN::g_pGlobal points at when a frame runs.
    explicit CQnObject(tagQN_GLOBAL* block = nullptr);

    // Runs one frame; 0 when the program must close (no callback, or a routine returned none).
    int MainLoop();
    // Back to the state before the first frame.
    void Reset();
    uint64_t FrameCount() const { return frameCount_; }

  private:
    void MeasureFrame(tagQN_GLOBAL& block);

    tagQN_GLOBAL* block_;
    QnFrameRoutine routine_;
    bool started_ = false;
    uint64_t frameCount_ = 0;
    uint64_t lastFrame100ns_ = 0;
    float smoothedFrameTime_ = 0.0f;
    float blinkSeconds_ = 0.0f;
};

// Makes the engine's objects with the block's values (those already set, such as a file system, are kept)
// and sets EngineFlagReady. The window may be null for headless runs. Non-zero on success.
int QnInitialize(platform::AppWindow* window);
// Deletes every task (running their end routines) and releases the engine's objects; safe after a failed
// or missing QnInitialize.
void QnTerminate();
// Reports the engine's last error on the debug channel.
void QnOutputErrorMessage();

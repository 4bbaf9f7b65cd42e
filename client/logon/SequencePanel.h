#pragma once

#include <cstdint>

#include "client/gamewindow/GameWindow.h"
#include "client/ui/widgets/UiKeyTrack.h"

class LogonScene;

// A logon panel run by the scene's "Animation TCB" while its request code is current, through five
// phases: 0 idle, 1 opening (sliding in), 2 active (the panel's own logic, which posts a code and closes),
// 3 closing (sliding out), 4 taking (waiting for a pending code it knows). The scene's draw TCBs call its
// three draw steps.
class SequencePanel : public GameWindow {
  public:
    enum Phase : std::int32_t { Idle = 0, Opening, Active, Closing, Taking };

    SequencePanel(std::int32_t id, LogonScene& scene);

    void OpenForward();
    void OpenBack();
    void CloseForward();
    void CloseBack();
    // The step of the current phase.
    void Update();

    virtual void DrawAnimations() {}
    virtual void DrawButtons() {}
    virtual void DrawSpriteSheet() {}

    std::int32_t GetPhase() const { return phase_; }
    std::int16_t X() const { return x_; }
    std::int16_t Y() const { return y_; }
    LogonScene& Scene() const { return scene_; }

  protected:
    // The buttons into their opening states; forward: in from the right.
    virtual void OnOpen(bool /*forward*/) {}
    // Phase 2.
    virtual void ActiveStep() {}
    // Phase 4 with the pending code: false keeps the panel waiting; true when it has opened what comes
    // next (when that is a sequence panel) and the code may be taken.
    virtual bool TakeStep(std::int32_t pending) = 0;
    // After the code has been taken.
    virtual void OnTaken(std::int32_t /*code*/) {}
    // From the taking phase back to idle, the pending code left where it is.
    void ReturnToIdle() { phase_ = Idle; }

  private:
    void Open(bool forward);
    void Close(bool forward);

    LogonScene& scene_;
    CUiKeyTrack slide_;
    std::int16_t x_ = 0, y_ = 0;
    std::int32_t phase_ = Idle;
};
